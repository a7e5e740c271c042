// The library's JNI entry points: the Java VM hand-over, the engine renderer's start hook and the
// activity's two native methods. No C++ exception leaves through any of them: each is logged and
// dropped at the boundary.
#include <jni.h>

#include "app/AppMain.h"
#include "platform/android/ActivityBridge.h"
#include "platform/android/JniHelper.h"
#include "platform/engine/Guard.h"
#include "platform/plugin/PluginJniHelper.h"

namespace {

// The game's activity class: its native methods are the two below, its static methods the ones the
// library calls through the activity bridge.
constexpr const char* kActivityClass = "com/vaskel/brevinor/brevinor";

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::guardedCall("JNI_OnLoad", [vm] {
        android::ActivityBridge::setClassName(kActivityClass);
        android::JniHelper::setJavaVM(vm);
        plugin::PluginJniHelper::setJavaVM(vm);
    });
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_vaskel_brevinor_BrevinorRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                            jint height) {
    engine::guardedCall("nativeInit", [width, height] {
        appmain::rendererStarted(static_cast<int>(width), static_cast<int>(height));
    });
}

JNIEXPORT void JNICALL Java_com_vaskel_brevinor_brevinor_nativeRemoveWebView(JNIEnv*, jclass) {
    engine::guardedCall("nativeRemoveWebView", [] { appmain::webViewRemoved(); });
}

JNIEXPORT void JNICALL Java_com_vaskel_brevinor_brevinor_nativeNotificationDone(JNIEnv*, jclass) {
    engine::guardedCall("nativeNotificationDone", [] { appmain::notificationDone(); });
}

}  // extern "C"
