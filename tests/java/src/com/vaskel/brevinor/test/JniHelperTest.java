package com.vaskel.brevinor.test;

import com.vaskel.brevinor.brevinor;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Drives the library's JNI helpers and activity bridge from a real JVM. Every check that fails prints
 * a line starting with "FAILED:"; the exit status is 1 when any check failed.
 */
public class JniHelperTest {
    static native boolean hasVM();
    static native boolean findMethod(boolean isStatic, String cls, String name, String signature);
    static native byte[] toUtf8(String text);
    static native String fromUtf8(byte[] bytes);
    static native Object toHashMap(String[] pairs);
    static native Object largeHashMap(int entries);
    static native String bridgeStaticString(String method, String signature);
    static native boolean bridgeCall(boolean isStatic, String method, String signature, Object[] args);
    static native boolean bridgeCallFromNativeThread(String url);
    static native void setActivityClass(String name);

    private static final String ACTIVITY = "com/vaskel/brevinor/brevinor";
    // Chinese text, an emoji outside the BMP, a NUL character and a Latin letter with an accent.
    private static final String[] TEXTS = {
        "", "plain ascii", "最近在玩一个超酷的游戏，快来下载一起玩吧！", "进球⚽😀🏆", "a\u0000b", "é|ü|中", "\uD83D\uDE00",
    };

    private static int failures = 0;
    private static int checks = 0;

    private static void check(boolean ok, String what) {
        ++checks;
        if (!ok) {
            ++failures;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(expected == null ? actual == null : expected.equals(actual),
              what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    private static List<String> calls() {
        return new ArrayList<>(brevinor.calls);
    }

    static void methodLookup() {
        String[][] present = {
            {"true", "getUC", "()Ljava/lang/String;"},
            {"true", "getJavaActivity", "()Ljava/lang/Object;"},
            {"false", "displayWebView", "(IIIIILjava/lang/String;)V"},
            {"false", "setNotices", "(Ljava/util/Map;)V"},
        };
        for (String[] m : present) {
            boolean isStatic = Boolean.parseBoolean(m[0]);
            check(findMethod(isStatic, ACTIVITY, m[1], m[2]), "finds " + m[1] + m[2]);
        }
        // Missing method, wrong signature, static looked up as instance and the reverse, missing class:
        // each returns false, and no exception is left pending (the JVM would throw it on return).
        String[][] missing = {
            {"true", ACTIVITY, "noSuchMethod", "()V"},
            {"true", ACTIVITY, "getUC", "()V"},
            {"false", ACTIVITY, "getUC", "()Ljava/lang/String;"},
            {"true", ACTIVITY, "loadUrl", "(Ljava/lang/String;)V"},
            {"true", "com/vaskel/brevinor/NoSuchClass", "getUC", "()Ljava/lang/String;"},
        };
        for (String[] m : missing) {
            try {
                check(!findMethod(Boolean.parseBoolean(m[0]), m[1], m[2], m[3]), "does not find " + m[1] + "." + m[2] + m[3]);
            } catch (Throwable t) {
                check(false, "looking up " + m[2] + m[3] + " left an exception pending: " + t);
            }
        }
    }

    static void strings() {
        for (String text : TEXTS) {
            check(Arrays.equals(text.getBytes(StandardCharsets.UTF_8), toUtf8(text)), "to UTF-8: " + text);
            checkEquals(text, fromUtf8(text.getBytes(StandardCharsets.UTF_8)), "from UTF-8");
        }
        check(toUtf8(null).length == 0, "a null string reads as empty");
        // Malformed UTF-8 from the library becomes U+FFFD instead of breaking the string.
        byte[] truncated = {(byte) 'a', (byte) 0xE4, (byte) 0xB8};
        checkEquals("a\uFFFD", fromUtf8(truncated), "truncated UTF-8");
        // A lone surrogate in Java becomes U+FFFD in UTF-8.
        checkEquals("x\uFFFD", new String(toUtf8("x\uD800"), StandardCharsets.UTF_8), "lone surrogate");
    }

    static void maps() {
        Object empty = toHashMap(new String[0]);
        check(empty instanceof HashMap && ((Map<?, ?>) empty).isEmpty(), "empty map is an empty HashMap");

        String[] pairs = {"0", "第一条公告,http://example.invalid/n?cid=1", "1", "赛季开始😀,http://example.invalid/n?cid=2",
                          "", "空键", "key", ""};
        Map<String, String> expected = new HashMap<>();
        for (int i = 0; i < pairs.length; i += 2) expected.put(pairs[i], pairs[i + 1]);
        Object made = toHashMap(pairs);
        check(made instanceof HashMap, "a java.util.HashMap is made");
        checkEquals(expected, made, "map entries");

        Object large = largeHashMap(5000);
        check(large instanceof HashMap && ((Map<?, ?>) large).size() == 5000, "a map of 5000 entries");
        checkEquals("值4999", ((Map<?, ?>) large).get("4999"), "an entry of the large map");
    }

    // Until the application names its activity class, every bridge call fails and reaches nothing.
    static void bridgeWithoutClass() {
        brevinor.reset();
        checkEquals(null, bridgeStaticString("getUC", "()Ljava/lang/String;"), "getUC without an activity class");
        check(!bridgeCall(true, "openURL", "(Ljava/lang/String;)V", new Object[] {"u"}), "openURL without an activity class");
        check(!bridgeCall(false, "showWebView", "()V", new Object[0]), "showWebView without an activity class");
        checkEquals(new ArrayList<String>(), calls(), "no call reached the activity");
    }

    static void bridgeStatic() {
        brevinor.reset();
        brevinor.uc = "设备码😀|320|4.4.2|小米 MI 3";
        checkEquals(brevinor.uc, bridgeStaticString("getUC", "()Ljava/lang/String;"), "getUC text");
        check(bridgeCall(true, "openURL", "(Ljava/lang/String;)V", new Object[] {"http://example.invalid/up?id=1"}),
              "openURL called");
        checkEquals(Arrays.asList("getUC()", "openURL(http://example.invalid/up?id=1)"), calls(), "static calls");

        brevinor.reset();
        checkEquals(null, bridgeStaticString("noSuchMethod", "()Ljava/lang/String;"), "missing static string method");
        check(!bridgeCall(true, "noSuchMethod", "()V", new Object[0]), "missing static void method");
        check(!bridgeCall(true, "openURL", "(Ljava/lang/String;)V", new Object[] {7}), "argument of the wrong type refused");
        check(!bridgeCall(true, "openURL", "(Ljava/lang/String;)V", new Object[0]), "missing argument refused");
        brevinor.failingMethod = "openURL";
        check(!bridgeCall(true, "openURL", "(Ljava/lang/String;)V", new Object[] {"u"}), "a throwing method reports failure");
        checkEquals(Arrays.asList("openURL(u)"), calls(), "only the call that reached Java is recorded");
    }

    static void bridgeActivity() {
        brevinor.reset();
        String url = "file:///android_asset/userguide.html";
        Object[][] cases = {
            {"displayWebView", "(IIIIILjava/lang/String;)V", new Object[] {30, 298, 660, 810, 0, url},
             "displayWebView(30,298,660,810,0," + url + ")"},
            {"hiddenWebView", "()V", new Object[0], "hiddenWebView()"},
            {"showWebView", "()V", new Object[0], "showWebView()"},
            {"loadUrl", "(Ljava/lang/String;)V", new Object[] {"http://example.invalid/页面"}, "loadUrl(http://example.invalid/页面)"},
            {"removeWebView", "()V", new Object[0], "removeWebView()"},
            {"displayNotificationWebView", "(IIII)V", new Object[] {45, 160, 990, 1600},
             "displayNotificationWebView(45,160,990,1600)"},
            {"setNotices", "(Ljava/util/Map;)V", new Object[] {new String[] {"1", "第二条😀,u2", "0", "第一条,u1"}},
             "setNotices({0=第一条,u1, 1=第二条😀,u2})"},
            {"setNotices", "(Ljava/util/Map;)V", new Object[] {new String[0]}, "setNotices({})"},
            {"showNotification", "()V", new Object[0], "showNotification()"},
            {"copyPreset", "()V", new Object[0], "copyPreset()"},
        };
        List<String> expected = new ArrayList<>();
        for (Object[] c : cases) {
            check(bridgeCall(false, (String) c[0], (String) c[1], (Object[]) c[2]), "activity call " + c[0]);
            expected.add("getJavaActivity()");
            expected.add((String) c[3]);
        }
        checkEquals(expected, calls(), "activity calls");

        brevinor.reset();
        check(!bridgeCall(false, "noSuchMethod", "()V", new Object[0]), "missing instance method");
        check(!bridgeCall(false, "getUC", "()Ljava/lang/String;", new Object[0]), "a non-void method is refused");
        brevinor.activity = null;
        check(!bridgeCall(false, "copyPreset", "()V", new Object[0]), "no activity object: nothing called");
        checkEquals(Arrays.asList("getJavaActivity()", "getJavaActivity()"), calls(), "no instance call reached Java");

        brevinor.reset();
        check(bridgeCallFromNativeThread("http://example.invalid/线程"), "call from a native thread");
        check(bridgeCallFromNativeThread("http://example.invalid/again"), "a second native thread");
        checkEquals(Arrays.asList("getJavaActivity()", "loadUrl(http://example.invalid/线程)", "getJavaActivity()",
                                  "loadUrl(http://example.invalid/again)"),
                    calls(), "calls from native threads");
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("brevinor-jni-test");
        check(hasVM(), "JNI_OnLoad handed over the VM");
        methodLookup();
        strings();
        maps();
        bridgeWithoutClass();
        setActivityClass(ACTIVITY);
        bridgeStatic();
        bridgeActivity();
        // The same helpers from a second Java thread.
        Thread other = new Thread(JniHelperTest::strings);
        other.start();
        other.join();
        System.out.println(checks + " checks, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
