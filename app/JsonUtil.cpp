/*
 * Parses, writes and reads JSON values with fixed rules for what does not fit. There are two
 * families of readers: the `as` and `get` functions take null or a missing member as zero, empty
 * or false but throw `TypeError` on a wrong type, while the `Of` functions turn a wrong type into
 * the default as well. Both look members up without inserting them, so reading leaves a document
 * unchanged.
 */
#include "app/JsonUtil.h"

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include "app/Numbers.h"

namespace json {
namespace {

// Nesting deeper than this (far more than any reply or stored document has) makes a text unreadable.
constexpr int kMaxDepth = 1000;

// One shared null that lives for the process, so lookups can return a reference even when there is
// no member.
const Json::Value& nullValue() {
    static const Json::Value value;
    return value;
}

const char* typeName(const Json::Value& v) {
    switch (v.type()) {
        case Json::nullValue:
            return "null";
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue:
            return "number";
        case Json::stringValue:
            return "text";
        case Json::booleanValue:
            return "bool";
        case Json::arrayValue:
            return "array";
        case Json::objectValue:
            return "object";
    }
    return "?";
}

// Never returns, which is why the readers below can end in a call to it without a return value.
[[noreturn]] void mismatch(const char* expected, const Json::Value& v) {
    throw TypeError(std::string("JSON value is ") + typeName(v) + ", expected " + expected);
}

// The member for the lenient readers: null when `obj` is not an object or has no such member.
const Json::Value& lenientMember(const Json::Value& obj, const char* key) {
    // Where `member` throws on a text or an array, this answers null.
    if (!obj.isObject()) return nullValue();
    const Json::Value* found = obj.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : nullValue();
}


const Json::Value& member(const Json::Value& obj, const char* key) {
    // Null passes through, so nested reads work over missing levels: `getInt(getObject(v, "a"),
    // "b")` is 0 when "a" is absent.
    if (obj.isNull()) return nullValue();
    if (!obj.isObject()) mismatch("object", obj);
    const Json::Value* found = obj.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : nullValue();
}

Json::StreamWriterBuilder& compactBuilder() {
    static Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        b["emitUTF8"] = true;
        b["commentStyle"] = "None";
        return b;
    }();
    return builder;
}

const Json::CharReaderBuilder& readerBuilder() {
    static const Json::CharReaderBuilder builder = [] {
        Json::CharReaderBuilder b;
        b["collectComments"] = false;
        b["allowComments"] = true;
        // Accepts a bare value such as 5 as a whole document, while `failIfExtra` below rejects
        // anything that follows it. With duplicate keys allowed, the last one wins.
        b["strictRoot"] = false;
        b["failIfExtra"] = true;
        b["rejectDupKeys"] = false;
        b["allowSpecialFloats"] = false;
        b["stackLimit"] = kMaxDepth;
        return b;
    }();
    return builder;
}

}  // namespace

bool parse(const std::string& text, Json::Value& out) {
    // One reader per thread, set up once: it keeps nothing from one text to the next.
    thread_local std::unique_ptr<Json::CharReader> reader;
    // Cleared first and filled only on success, so after a failure `out` is null, neither its old
    // content nor a half-read document.
    out = Json::Value();
    Json::Value value;
    // The reader reports some faults (nesting past the limit among them) by throwing; every one of
    // them is a text that is not JSON here.
    try {
        if (!reader) reader.reset(readerBuilder().newCharReader());
        std::string errors;
        const char* begin = text.data();
        if (!reader->parse(begin, begin + text.size(), &value, &errors)) return false;
    } catch (...) {
        reader.reset();  // the next text gets a reader that starts afresh
        return false;
    }
    out = std::move(value);
    return true;
}

std::string writeCompact(const Json::Value& value) { return Json::writeString(compactBuilder(), value); }

// Same text as `writeCompact`, ended by a newline.
std::string write(const Json::Value& value) { return writeCompact(value) + "\n"; }

// Fractions are cut toward zero (3.9 gives 3, -3.9 gives -3) and values out of range stop at the
// nearest limit instead of wrapping.
int64_t asInt64(const Json::Value& v) {
    if (v.isNull()) return 0;
    if (v.isInt64()) return v.asInt64();
    // Whole numbers that fit have returned above, so what arrives here is larger than the int64
    // maximum.
    if (v.isUInt64()) return std::numeric_limits<int64_t>::max();
    if (v.isDouble()) {
        double d = std::trunc(v.asDouble());
        // Tested before the limits, because NaN compares false with both and would reach the cast.
        if (std::isnan(d)) return 0;
        // 9.2e18 lies just inside 2^63 (about 9.223e18), so the cast below only sees values int64
        // can hold; beyond that range it would be undefined.
        if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
        if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(d);
    }
    mismatch("number", v);
}

int asInt(const Json::Value& v) {
    int64_t x = asInt64(v);
    // 3000000000 becomes 2147483647.
    if (x > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (x < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

double asDouble(const Json::Value& v) {
    if (v.isNull()) return 0.0;
    // The separate bool test keeps true from being read as 1.0, whatever `isNumeric` says of it.
    if (v.isNumeric() && !v.isBool()) return v.asDouble();
    mismatch("number", v);
}

// Numbers are not converted: 12 where a text is expected throws.
std::string asString(const Json::Value& v) {
    if (v.isNull()) return std::string();
    if (v.isString()) return v.asString();
    mismatch("text", v);
}

bool asBool(const Json::Value& v) {
    if (v.isNull()) return false;
    if (v.isBool()) return v.asBool();
    mismatch("bool", v);
}

int getInt(const Json::Value& obj, const char* key) { return asInt(member(obj, key)); }
int64_t getInt64(const Json::Value& obj, const char* key) { return asInt64(member(obj, key)); }
double getDouble(const Json::Value& obj, const char* key) { return asDouble(member(obj, key)); }
float getFloat(const Json::Value& obj, const char* key) { return numbers::toFloat(getDouble(obj, key)); }
std::string getString(const Json::Value& obj, const char* key) { return asString(member(obj, key)); }
bool getBool(const Json::Value& obj, const char* key) { return asBool(member(obj, key)); }

// The result refers into `obj` or to the shared null, so it must not outlive `obj`. A missing
// member comes back as null, not as an empty object.
const Json::Value& getObject(const Json::Value& obj, const char* key) {
    const Json::Value& v = member(obj, key);
    if (!v.isNull() && !v.isObject()) mismatch("object", v);
    return v;
}

const Json::Value& getArray(const Json::Value& obj, const char* key) {
    const Json::Value& v = member(obj, key);
    // A missing array passes as null, whose size is 0, so a loop over it makes no rounds.
    if (!v.isNull() && !v.isArray()) mismatch("array", v);
    return v;
}

// True also for a member that holds null, which the `get` readers cannot tell from a missing one.
bool has(const Json::Value& obj, const char* key) { return obj.isObject() && obj.isMember(key); }

// The type is checked before `asInt`, so this cannot throw: 3.7 gives 3, while the text "5", true
// and null give 0.
int intOf(const Json::Value& v) { return v.isNumeric() && !v.isBool() ? asInt(v) : 0; }

std::string textOf(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

bool boolOf(const Json::Value& v) { return v.isBool() && v.asBool(); }

int intOf(const Json::Value& obj, const char* key) { return intOf(lenientMember(obj, key)); }

std::string textOf(const Json::Value& obj, const char* key) { return textOf(lenientMember(obj, key)); }

bool boolOf(const Json::Value& obj, const char* key) { return boolOf(lenientMember(obj, key)); }

// The `what` text opens the error message, so it should tell the reader of a log which document
// was wrong. Null passes only when the caller allows it.
void requireObject(const Json::Value& v, const char* what, bool allowNull) {
    if (v.isObject() || (allowNull && v.isNull())) return;
    throw TypeError(std::string(what) + " is " + typeName(v) + ", expected object");
}

void requireArray(const Json::Value& v, const char* what, bool allowNull) {
    if (v.isArray() || (allowNull && v.isNull())) return;
    throw TypeError(std::string(what) + " is " + typeName(v) + ", expected array");
}

}  // namespace json
