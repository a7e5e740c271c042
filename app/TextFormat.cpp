/*
 * Formats in two passes: the first vsnprintf only measures, the second writes into a string of
 * that size.
 */
#include "app/TextFormat.h"

#include <cstdio>

namespace text {

std::string vformat(const char* pattern, va_list args) {
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, args);
    std::string out;
    if (length > 0) {
        out.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&out[0], out.size(), pattern, again);
        out.resize(static_cast<size_t>(length));
    }
    va_end(again);
    return out;
}

std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    std::string out = vformat(pattern, args);
    va_end(args);
    return out;
}

}  // namespace text
