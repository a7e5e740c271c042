/*
 * Sends log lines to one installed sink or, while none is installed, to stderr. A mutex guards the
 * sink and its minimum, which setLogSink swaps together. A formatted line is checked against the
 * minimum in force before any formatting, then handed to the plain log call, which checks again.
 */
#include "platform/engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogSink& sinkRef() {
    static LogSink sink;
    return sink;
}
LogLevel& minimumRef() {
    static LogLevel level = LogLevel::Info;
    return level;
}
LogLevel& sinkMinimumRef() {
    static LogLevel level = LogLevel::Debug;
    return level;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void log(LogLevel level, const std::string& text) {
    // The sink is copied under the lock and called after its release, so a sink that itself logs
    // or installs another sink does not deadlock on this non-recursive mutex.
    LogSink sink;
    LogLevel sinkMinimum;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        sink = sinkRef();
        sinkMinimum = sinkMinimumRef();
    }
    if (sink) {
        if (level >= sinkMinimum) sink(level, text);
        return;
    }
    if (level < minimumRef()) return;
    std::fprintf(stderr, "[%s] %s\n", logLevelName(level), text.c_str());
}

void logf(LogLevel level, const char* format, ...) {
    if (!logEnabled(level)) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // With no buffer this pass only measures, leaving out the terminator: "id 42" gives 5, so the
    // buffer gets 6. It uses up its argument list, hence the copy; args must stay fresh for the
    // second pass.
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(needed));
    }
    va_end(args);
    log(level, text);
}

LogSink setLogSink(LogSink sink, LogLevel minimum) {
    std::lock_guard<std::mutex> lock(logMutex());
    LogSink previous = std::move(sinkRef());
    sinkRef() = std::move(sink);
    sinkMinimumRef() = minimum;
    return previous;
}

bool logEnabled(LogLevel level) {
    std::lock_guard<std::mutex> lock(logMutex());
    return level >= (sinkRef() ? sinkMinimumRef() : minimumRef());
}

void setLogLevel(LogLevel minimum) { minimumRef() = minimum; }
LogLevel logLevel() { return minimumRef(); }

}  // namespace engine
