/*
 * Forwards the plug-in framework's Java VM and map conversion calls to android::JniHelper, so no
 * second VM pointer is kept here.
 */
#include "platform/plugin/PluginJniHelper.h"

#include "platform/android/JniHelper.h"

namespace plugin {

void PluginJniHelper::setJavaVM(JavaVM* vm) { android::JniHelper::setJavaVM(vm); }

JavaVM* PluginJniHelper::getJavaVM() { return android::JniHelper::getJavaVM(); }

jobject PluginJniHelper::createHashMap(const std::map<std::string, std::string>& map) {
    return android::JniHelper::createHashMap(map);
}

}  // namespace plugin
