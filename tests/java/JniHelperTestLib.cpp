// The JNI library of the JVM tests: JNI_OnLoad hands the VM to the library's JNI support, and each
// native method of com.vaskel.brevinor.test.JniHelperTest runs one JNI helper or activity-bridge call
// so that the Java side can check the outcome against Java's own view.
#include <jni.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/ActivityBridge.h"
#include "platform/android/JniHelper.h"

using android::ActivityBridge;
using android::JavaArg;
using android::JniHelper;
using android::JniMethodInfo;
using android::LocalRef;

namespace {

std::string toString(JNIEnv*, jstring text) { return JniHelper::jstring2string(text); }

// A String[] of key, value, key, value ... as a map.
std::map<std::string, std::string> toMap(JNIEnv* env, jobjectArray pairs) {
    std::map<std::string, std::string> map;
    const jsize m = env->GetArrayLength(pairs);
    for (jsize k = 0; k + 1 < m; k += 2) {
        LocalRef<jstring> key(env, static_cast<jstring>(env->GetObjectArrayElement(pairs, k)));
        LocalRef<jstring> value(env, static_cast<jstring>(env->GetObjectArrayElement(pairs, k + 1)));
        map[toString(env, key.get())] = toString(env, value.get());
    }
    return map;
}

// Arguments from Java: Integer becomes int, String a text, String[] of key, value ... a map.
bool toArgs(JNIEnv* env, jobjectArray array, std::vector<JavaArg>& out) {
    LocalRef<jclass> integerClass(env, env->FindClass("java/lang/Integer"));
    LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    LocalRef<jclass> stringArrayClass(env, env->FindClass("[Ljava/lang/String;"));
    jmethodID intValue = env->GetMethodID(integerClass.get(), "intValue", "()I");
    const jsize n = array ? env->GetArrayLength(array) : 0;
    for (jsize i = 0; i < n; ++i) {
        LocalRef<jobject> item(env, env->GetObjectArrayElement(array, i));
        if (env->IsInstanceOf(item.get(), integerClass.get())) {
            const jint value = env->CallIntMethod(item.get(), intValue);
            if (env->ExceptionCheck()) return false;
            out.emplace_back(static_cast<int>(value));
        } else if (env->IsInstanceOf(item.get(), stringClass.get())) {
            out.emplace_back(toString(env, static_cast<jstring>(item.get())));
        } else if (env->IsInstanceOf(item.get(), stringArrayClass.get())) {
            out.emplace_back(toMap(env, static_cast<jobjectArray>(item.get())));
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT jboolean JNICALL Java_com_vaskel_brevinor_test_JniHelperTest_hasVM(JNIEnv*, jclass) {
    return JniHelper::getJavaVM() != nullptr && JniHelper::getEnv() != nullptr;
}

// Looks a method up; the Java side sees any exception left pending when the call returns.
JNIEXPORT jboolean JNICALL Java_com_vaskel_brevinor_test_JniHelperTest_findMethod(JNIEnv* env, jclass,
                                                                                  jboolean isStatic,
                                                                                  jstring cls, jstring name,
                                                                                  jstring sig) {
    const std::string c = toString(env, cls), n = toString(env, name), s = toString(env, sig);
    JniMethodInfo info;
    const bool found = isStatic ? JniHelper::getStaticMethodInfo(info, c.c_str(), n.c_str(), s.c_str())
                                : JniHelper::getMethodInfo(info, c.c_str(), n.c_str(), s.c_str());
    return found && info.env == env && info.classID && info.methodID;
}

JNIEXPORT jbyteArray JNICALL Java_com_vaskel_brevinor_test_JniHelperTest_toUtf8(JNIEnv* env, jclass,
                                                                                jstring text) {
    const std::string bytes = JniHelper::jstring2string(text);
    jbyteArray out = env->NewByteArray(static_cast<jsize>(bytes.size()));
    env->SetByteArrayRegion(out, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<const jbyte*>(bytes.data()));
    return out;
}

JNIEXPORT jstring JNICALL Java_com_vaskel_brevinor_test_JniHelperTest_fromUtf8(JNIEnv* env, jclass,
                                                                               jbyteArray bytes) {
    std::string text(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(text.data()));
    return JniHelper::string2jstring(text);
}

JNIEXPORT jobject JNICALL Java_com_vaskel_brevinor_test_JniHelperTest_toHashMap(JNIEnv* env, jclass,
                                                                                jobjectArray pairs) {
    return JniHelper::createHashMap(toMap(env, pairs));
}

// Makes a map of n entries, which needs far more local references than a native frame holds unless
// each is released as soon as it is used.
JNIEXPORT jobject JNICALL Java_com_vaskel_brevinor_test_JniHelperTest_largeHashMap(JNIEnv*, jclass, jint n) {
    std::map<std::string, std::string> map;
    for (int i = 0; i < n; ++i) map[std::to_string(i)] = "值" + std::to_string(i);
    return JniHelper::createHashMap(map);
}

// Names the activity class the bridge calls (the application does this when the library loads).
JNIEXPORT void JNICALL Java_com_vaskel_brevinor_test_JniHelperTest_setActivityClass(JNIEnv* env, jclass,
                                                                                    jstring name) {
    ActivityBridge::setClassName(toString(env, name));
}

// The activity bridge's string call: the text, or null when the bridge reports failure.
JNIEXPORT jstring JNICALL Java_com_vaskel_brevinor_test_JniHelperTest_bridgeStaticString(JNIEnv* env, jclass,
                                                                                         jstring method,
                                                                                         jstring sig) {
    std::string result;
    if (!ActivityBridge::callStaticString(toString(env, method), toString(env, sig), result)) return nullptr;
    return JniHelper::string2jstring(result);
}

JNIEXPORT jboolean JNICALL Java_com_vaskel_brevinor_test_JniHelperTest_bridgeCall(JNIEnv* env, jclass,
                                                                                  jboolean isStatic,
                                                                                  jstring method, jstring sig,
                                                                                  jobjectArray array) {
    std::vector<JavaArg> args;
    if (!toArgs(env, array, args)) return false;
    const std::string m = toString(env, method), s = toString(env, sig);
    return isStatic ? ActivityBridge::callStaticVoid(m, s, args)
                    : ActivityBridge::callActivityVoid(m, s, args);
}

// The same activity call made from a native thread the VM does not know yet: getEnv attaches it
// (and it is detached when the thread ends).
JNIEXPORT jboolean JNICALL
Java_com_vaskel_brevinor_test_JniHelperTest_bridgeCallFromNativeThread(JNIEnv* env, jclass, jstring url) {
    const std::string text = toString(env, url);
    bool ok = false;
    std::thread worker(
        [&] { ok = ActivityBridge::callActivityVoid("loadUrl", "(Ljava/lang/String;)V", {text}); });
    worker.join();
    return ok;
}

}  // extern "C"
