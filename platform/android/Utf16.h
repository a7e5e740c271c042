#pragma once
// Conversion between UTF-8 and UTF-16, the encoding of java.lang.String. JNI's own "UTF" functions
// use Java's modified UTF-8 (characters outside the BMP as two 3-byte surrogates, NUL as C0 80),
// which is not what the rest of the library stores, so Java strings go through UTF-16 instead.
// Malformed input never stops the conversion: each bad sequence becomes U+FFFD.
#include <string>

namespace android {

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const char16_t* text, size_t length);
inline std::string utf16ToUtf8(const std::u16string& text) { return utf16ToUtf8(text.data(), text.size()); }

}  // namespace android
