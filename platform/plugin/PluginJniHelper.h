#pragma once
// The plug-in framework's JNI support, which JNI_OnLoad hands the Java VM to. A process holds one
// Java VM, so the framework shares the library's JNI support (android::JniHelper): the VM set here
// is the one every JNI call of the library uses, and maps reach Java through the same conversion.
#include <jni.h>

#include <map>
#include <string>

namespace plugin {

class PluginJniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // A new java.util.HashMap local reference with the map's entries; null without a VM.
    static jobject createHashMap(const std::map<std::string, std::string>& map);
};

}  // namespace plugin
