package com.vaskel.brevinor;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/**
 * The activity as the library sees it: the static and instance methods the library calls through JNI,
 * and the two native methods it exports. Instead of showing anything, every method records its call
 * as one line of text ("name(arg,arg)") in {@link #calls}; maps are written with their keys in order.
 */
public class brevinor {
    /** Every call the library made, in order. */
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    /** What getUC returns: device code, density, system version and model separated by "|". */
    public static volatile String uc = "";
    /** What getJavaActivity returns; null stands for an activity that cannot be obtained. */
    public static volatile brevinor activity = new brevinor();
    /** A method named here records its call and then throws, to test how the library copes. */
    public static volatile String failingMethod = "";

    /** Forgets the calls and restores the defaults. */
    public static void reset() {
        calls.clear();
        uc = "";
        activity = new brevinor();
        failingMethod = "";
    }

    private static void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(',');
            Object arg = args[i];
            line.append(arg instanceof Map ? new TreeMap<Object, Object>((Map<?, ?>) arg).toString()
                                           : String.valueOf(arg));
        }
        calls.add(line.append(')').toString());
        if (method.equals(failingMethod)) throw new IllegalStateException(method + " failed on purpose");
    }

    public static String getUC() {
        record("getUC");
        return uc;
    }

    public static void openURL(String url) {
        record("openURL", url);
    }

    public static Object getJavaActivity() {
        record("getJavaActivity");
        return activity;
    }

    public void displayWebView(int x, int y, int width, int height, int n, String url) {
        record("displayWebView", x, y, width, height, n, url);
    }

    public void hiddenWebView() {
        record("hiddenWebView");
    }

    public void showWebView() {
        record("showWebView");
    }

    public void loadUrl(String url) {
        record("loadUrl", url);
    }

    public void removeWebView() {
        record("removeWebView");
    }

    public void displayNotificationWebView(int x, int y, int width, int height) {
        record("displayNotificationWebView", x, y, width, height);
    }

    public void setNotices(Map<String, String> notices) {
        record("setNotices", notices);
    }

    public void showNotification() {
        record("showNotification");
    }

    public void copyPreset() {
        record("copyPreset");
    }

    /** Tells the library that a web view closed. */
    public static native void nativeRemoveWebView();

    /** Tells the library that the notice panel closed. */
    public static native void nativeNotificationDone();
}
