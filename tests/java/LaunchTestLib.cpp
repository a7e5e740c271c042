// The JNI library of the launch's JVM test: prepares the directories the launch uses, drives frames
// of the engine and reads the shared state the activity callbacks change, so that the Java side can
// check the way into the game library through JNI.
#include <dlfcn.h>
#include <jni.h>

#include <filesystem>
#include <string>

#include "app/AppMain.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Settings.h"
#include "platform/android/JniHelper.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Node.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/plugin/PluginJniHelper.h"

using android::JniHelper;

namespace {

int foregroundPosts = 0;
engine::Ref* foregroundObserver = nullptr;

}  // namespace

extern "C" {

// Writable directory (with the shipped preset copied in), resource root and a default server that
// refuses connections, before the renderer's start hook runs.
JNIEXPORT void JNICALL Java_com_vaskel_brevinor_test_LaunchTest_prepare(JNIEnv*, jclass, jstring dir) {
    std::string writable = JniHelper::jstring2string(dir);
    if (writable.empty() || writable.back() != '/') writable += '/';
    engine::FileUtils::getInstance()->setResourceRoot(std::string(BREVINOR_SOURCE_DIR) + "/assets/");
    engine::FileUtils::getInstance()->setWritablePath(writable);
    std::error_code error;
    std::filesystem::copy_file(BREVINOR_PRESET_PATH, writable + "preset.sqlite", error);
    Settings::setServerOverride("127.0.0.1", 1);
    foregroundObserver = engine::Node::create();
    foregroundObserver->retain();
    engine::NotificationCenter::getInstance()->addObserver(
        foregroundObserver, [](engine::Ref*) { ++foregroundPosts; }, "event_come_to_foreground");
}

// What JNI_OnLoad of the game library reports when the VM loads it (called again here with the same
// VM), or 0 when the library or the function cannot be found.
JNIEXPORT jint JNICALL Java_com_vaskel_brevinor_test_LaunchTest_onLoadVersion(JNIEnv*, jclass) {
    void* library = dlopen("libbrevinor.so", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return 0;
    auto onLoad = reinterpret_cast<jint (*)(JavaVM*, void*)>(dlsym(library, "JNI_OnLoad"));
    jint version = onLoad ? onLoad(JniHelper::getJavaVM(), nullptr) : 0;
    dlclose(library);
    return version;
}

JNIEXPORT jboolean JNICALL Java_com_vaskel_brevinor_test_LaunchTest_hasVM(JNIEnv*, jclass) {
    return JniHelper::getJavaVM() != nullptr && plugin::PluginJniHelper::getJavaVM() != nullptr;
}

JNIEXPORT jboolean JNICALL Java_com_vaskel_brevinor_test_LaunchTest_started(JNIEnv*, jclass) {
    return appmain::isStarted();
}

JNIEXPORT jint JNICALL Java_com_vaskel_brevinor_test_LaunchTest_foregroundPosts(JNIEnv*, jclass) {
    return foregroundPosts;
}

JNIEXPORT void JNICALL Java_com_vaskel_brevinor_test_LaunchTest_frame(JNIEnv*, jclass) {
    engine::Director::getInstance()->mainLoop();
}

// The device fields the launch read, joined by "|".
JNIEXPORT jstring JNICALL Java_com_vaskel_brevinor_test_LaunchTest_deviceFields(JNIEnv*, jclass) {
    return JniHelper::string2jstring(uniqueCode + "|" + deviceDpi + "|" + deviceSystemVersion + "|" +
                                     deviceName);
}

// The compact JSON of status[key] ("null" when absent).
JNIEXPORT jstring JNICALL Java_com_vaskel_brevinor_test_LaunchTest_statusValue(JNIEnv*, jclass, jstring key) {
    const std::string name = JniHelper::jstring2string(key);
    Json::Value value = status.isObject() && status.isMember(name) ? status[name] : Json::Value();
    return JniHelper::string2jstring(json::writeCompact(value));
}

// RET[key], or -99 when absent.
JNIEXPORT jint JNICALL Java_com_vaskel_brevinor_test_LaunchTest_retValue(JNIEnv*, jclass, jstring key) {
    auto it = RET.find(JniHelper::jstring2string(key));
    return it == RET.end() ? -99 : it->second;
}

}  // extern "C"
