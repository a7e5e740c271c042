#pragma once
// Plug-ins report to listeners the host supplies; what a listener throws must not unwind into the
// plug-in, so it is logged and dropped here.
#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace plugin {

template <typename Call>
void callListener(const std::string& pluginName, const char* listenerKind, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, "%s: the %s listener failed: %s", pluginName.c_str(),
                     listenerKind, e.what());
    } catch (...) {
        engine::logf(engine::LogLevel::Error, "%s: the %s listener failed", pluginName.c_str(), listenerKind);
    }
}

}  // namespace plugin
