#pragma once
// Runs a callback at an engine boundary: an exception is logged with what was running and dropped.
#include <exception>

#include "platform/engine/Log.h"

namespace engine {

template <typename Fn>
bool guardedCall(const char* what, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        logf(LogLevel::Error, "%s: exception dropped: %s", what, e.what());
    } catch (...) {
        logf(LogLevel::Error, "%s: unknown exception dropped", what);
    }
    return false;
}

}  // namespace engine
