#pragma once
// MD5 digest (RFC 1321). Passwords leave the device only in this form.
#include <string>

// The 32 lower-case hexadecimal digits of the MD5 digest of the bytes of `text`.
std::string md5(const std::string& text);
