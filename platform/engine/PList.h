#pragma once
// Reader of XML property lists into values: dict (keys kept in document order), array, string,
// integer, real, true, false, and date and data kept as their text. A missing or malformed file gives
// an empty value and a logged error naming the file and the fault.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PListValue {
public:
    enum class Type { Null, Dict, Array, String, Integer, Real, Boolean, Date, Data };

    PListValue() = default;
    static PListValue makeDict() { return PListValue(Type::Dict); }
    static PListValue makeArray() { return PListValue(Type::Array); }
    static PListValue makeString(const std::string& s, Type type = Type::String);
    static PListValue makeInteger(long long v);
    static PListValue makeReal(double v);
    static PListValue makeBoolean(bool v);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    // Conversions as property-list consumers use them: numbers from numeric text (0 otherwise),
    // text from numbers and booleans, booleans from numbers and "true"/"yes"/non-zero text.
    std::string asString() const;
    long long asInteger() const;
    int asInt() const { return static_cast<int>(asInteger()); }
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    bool asBool() const;

    // Dict access; a missing key gives a null value.
    const PListValue& operator[](const std::string& key) const;
    bool hasKey(const std::string& key) const;
    std::vector<std::string> keys() const;
    const std::vector<std::pair<std::string, PListValue>>& members() const { return members_; }
    // Sets a member (replacing one of the same key in place).
    void set(const std::string& key, PListValue value);

    // Array access; out of range gives a null value.
    const PListValue& operator[](size_t index) const;
    const std::vector<PListValue>& items() const { return items_; }
    void append(PListValue value) { items_.push_back(std::move(value)); }
    // Members of a dict or items of an array.
    size_t size() const;

private:
    explicit PListValue(Type type) : type_(type) {}
    Type type_ = Type::Null;
    std::string text_;
    long long integer_ = 0;
    double real_ = 0;
    bool boolean_ = false;
    std::vector<std::pair<std::string, PListValue>> members_;
    std::vector<PListValue> items_;
};

namespace plist {

// Parses a file found through FileUtils. On failure the result is null and *error says why.
PListValue parseFile(const std::string& name, std::string* error = nullptr);
PListValue parseString(const std::string& xml, std::string* error = nullptr);
// The parsed root of a file found through FileUtils, shared by all who ask for it: a file is read and
// parsed once per full path and kept until the engine writes or removes it through FileUtils, or
// FileUtils purges its cached entries. A missing or malformed file is not kept: each call tries it
// again, with parseFile's null root, logged error and *error.
std::shared_ptr<const PListValue> sharedFile(const std::string& name, std::string* error = nullptr);
// The root sharedFile keeps for a file; null when it keeps none (not parsed yet, or written or removed
// since). Reads no file.
std::shared_ptr<const PListValue> keptFile(const std::string& name);
// The root when it is a dict, else an empty dict (a logged error when the file was not a dict).
// Read through sharedFile.
PListValue dictionaryFromFile(const std::string& name);
PListValue arrayFromFile(const std::string& name);  // the same for an array

}  // namespace plist
}  // namespace engine
