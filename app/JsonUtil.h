#pragma once
// The one way JSON goes in and out of the game.
//
// Out: `json::write` gives the compact form the server speaks and the stores keep: no spaces, object
// members in increasing byte order of their keys, non-ASCII text as UTF-8 bytes, and a line feed at
// the end.
//
// In: `json::parse` reads a whole text (any root type, comments allowed around and inside it) and
// never throws: a text that is not one JSON value, or that nests deeper than 1000 levels, reads as
// false. The typed getters are strict. A value of
// another JSON type than the getter reads throws `json::TypeError`, which abandons the reading
// handler or page. A missing (or null) member reads as the type's empty value: 0, "", false, an
// empty object or array.
//
// The lenient readers `intOf`, `textOf` and `boolOf` are for pages that show a shared document or a stored
// reply whatever it holds: there a value of the wrong type counts as missing instead of abandoning
// the page.
#include <json/json.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace json {

struct TypeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses the whole text; false (and `out` null) when it is not one JSON value. `//` and `/* */`
// comments before, after and inside the value are skipped. Never throws.
bool parse(const std::string& text, Json::Value& out);

// Compact text of a value followed by a line feed.
std::string write(const Json::Value& value);
// Compact text without the trailing line feed (for texts embedded in other texts).
std::string writeCompact(const Json::Value& value);

// Value readers: null reads as the empty value.
int asInt(const Json::Value& v);             // numbers only; reals truncate toward zero; clamps to int
int64_t asInt64(const Json::Value& v);       // numbers only
double asDouble(const Json::Value& v);       // numbers only
std::string asString(const Json::Value& v);  // texts only
bool asBool(const Json::Value& v);           // booleans only

// Member readers of an object. `obj` null reads as an empty object; `obj` of another type throws.
int getInt(const Json::Value& obj, const char* key);
int64_t getInt64(const Json::Value& obj, const char* key);
double getDouble(const Json::Value& obj, const char* key);
// A number in single precision: beyond the range of float it reads as the nearest finite end.
float getFloat(const Json::Value& obj, const char* key);
std::string getString(const Json::Value& obj, const char* key);
bool getBool(const Json::Value& obj, const char* key);
// Object and array members: a missing member returns a null value that iterates as empty.
const Json::Value& getObject(const Json::Value& obj, const char* key);
const Json::Value& getArray(const Json::Value& obj, const char* key);
// True when the object has the member, whatever its value (null included).
bool has(const Json::Value& obj, const char* key);

// Lenient readers: never throw. A number reads as `asInt` reads it, a text as itself and a boolean
// as itself; anything else (missing, null, another type, `obj` not an object) reads as 0, "" or
// false. A flag is true only when it is the JSON `true`: 1 or "1" read as false.
int intOf(const Json::Value& v);
std::string textOf(const Json::Value& v);
bool boolOf(const Json::Value& v);
int intOf(const Json::Value& obj, const char* key);
std::string textOf(const Json::Value& obj, const char* key);
bool boolOf(const Json::Value& obj, const char* key);

// Throws unless the value is an object (null is accepted when allowNull).
void requireObject(const Json::Value& v, const char* what, bool allowNull = false);
void requireArray(const Json::Value& v, const char* what, bool allowNull = false);

}  // namespace json
