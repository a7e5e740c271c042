#pragma once
// The engine's one log function with levels. Everything the library reports goes through it; a
// test or the host can install a sink to capture or print the lines.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

using LogSink = std::function<void(LogLevel, const std::string&)>;

// Writes one line at the given level (no trailing line feed needed).
void log(LogLevel level, const std::string& text);
// printf-style convenience; the text is formatted with bounds.
void logf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Installs a sink (replacing the previous one) and returns the previous one. The sink gets the lines
// at or above `minimum` (every line by default). An empty sink restores the default, which writes
// lines at or above the minimum level to stderr.
LogSink setLogSink(LogSink sink, LogLevel minimum = LogLevel::Debug);
// True when a line at this level would reach the sink (or, without one, stderr): a caller whose line
// is costly to build asks first.
bool logEnabled(LogLevel level);
void setLogLevel(LogLevel minimum);
LogLevel logLevel();
const char* logLevelName(LogLevel level);

}  // namespace engine
