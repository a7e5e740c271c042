#pragma once
// Reading the shared documents (status, clubInfo, a stored reply) on the system tab's pages, where
// a member of the wrong type counts as missing: it reads as 0 or "" (and is logged once per read)
// instead of abandoning the page.
#include <json/json.h>

#include <string>

namespace lenient {

// The member as an int (numbers only; reals truncate toward zero, beyond int the nearest end); 0
// when it is missing, of another type, or `obj` is not an object.
int intOf(const Json::Value& obj, const char* key);
// The member as a text; "" when it is missing, of another type, or `obj` is not an object.
std::string textOf(const Json::Value& obj, const char* key);
// A number, or a text that is a whole decimal integer (an optional sign and digits, beyond int the
// nearest end); 0 for anything else.
int numberOrNumericText(const Json::Value& value);

}  // namespace lenient
