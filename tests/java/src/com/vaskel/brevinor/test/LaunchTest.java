package com.vaskel.brevinor.test;

import com.vaskel.brevinor.BrevinorRenderer;
import com.vaskel.brevinor.brevinor;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * The way into the game library from a real JVM: loading it runs JNI_OnLoad, the renderer's start
 * hook launches the game once (a second call is the GL-context branch), and the activity's two
 * native methods, called from another Java thread, change the shared state at the next frame. Every
 * check that fails prints a line starting with "FAILED:"; the exit status is 1 when any check failed.
 */
public class LaunchTest {
    static native void prepare(String writableDir);
    static native int onLoadVersion();
    static native boolean hasVM();
    static native boolean started();
    static native int foregroundPosts();
    static native void frame();
    static native String deviceFields();
    static native String statusValue(String key);
    static native int retValue(String key);

    private static final int JNI_VERSION_1_4 = 0x00010004;
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    private static long callsOf(String method) {
        List<String> calls = new ArrayList<>(brevinor.calls);
        return calls.stream().filter(c -> c.startsWith(method + "(")).count();
    }

    static void loading() {
        check(hasVM(), "JNI_OnLoad handed the VM to the JNI and plug-in support");
        checkEquals(JNI_VERSION_1_4, onLoadVersion(), "JNI_OnLoad's version");
    }

    static void startHook(Path dir) {
        prepare(dir.toString());
        // An empty density field must not move the later fields.
        brevinor.uc = "jvm-device||17|OpenJDK";
        check(!started(), "nothing is started before the renderer's start hook");
        BrevinorRenderer.nativeInit(720, 1200);
        check(started(), "the first start hook launches the game");
        checkEquals(1L, callsOf("getUC"), "getUC calls after the first start");
        checkEquals("jvm-device||17|OpenJDK", deviceFields(), "device fields");
        check(Files.exists(dir.resolve("db.sqlite")), "the launch opened the cache database in the writable directory");
        frame();

        BrevinorRenderer.nativeInit(720, 1200);
        checkEquals(1L, callsOf("getUC"), "getUC calls after the GL-context branch (no second launch)");
        checkEquals(1, foregroundPosts(), "event_come_to_foreground posts");
    }

    static void callbacksFromAnotherThread() throws InterruptedException {
        Thread ui = new Thread(() -> {
            brevinor.nativeNotificationDone();
            brevinor.nativeRemoveWebView();
        }, "activity-ui");
        ui.start();
        ui.join();
        // The login scene leaves it false (the first scene's gates); the callback sets it only at the frame.
        check(!"true".equals(statusValue("signReceived")), "signReceived not yet true before the next frame");
        checkEquals(-99, retValue("WebViewRemoved"), "WebViewRemoved before the next frame");
        frame();
        checkEquals("true", statusValue("signReceived"), "signReceived after the next frame");
        checkEquals("true", statusValue("canExit"), "canExit after the next frame");
        checkEquals(1, retValue("WebViewRemoved"), "WebViewRemoved after the next frame");
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("brevinor");
        System.loadLibrary("brevinor-launch-test");
        Path dir = Files.createTempDirectory("brevinor-launch-jvm");
        try {
            loading();
            startHook(dir);
            callbacksFromAnotherThread();
        } finally {
            try (var files = Files.walk(dir)) {
                files.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        System.out.println(failures == 0 ? "LaunchTest passed" : "LaunchTest: " + failures + " checks failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
