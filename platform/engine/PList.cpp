/*
 * Parses XML property lists into PListValue trees and reads values out of them with lenient
 * conversions. parseString does the parsing, parseFile adds file reading and logging, and
 * sharedFile adds a cache of parsed roots keyed by full path. dictionaryFromFile and arrayFromFile
 * go through that cache and hand out copies. A failed parse gives a null value and an error text,
 * not a partial tree. FileUtils change notices drop cached entries, so a file the engine rewrites
 * is parsed again on its next use.
 */
#include "platform/engine/PList.h"

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_map>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// One shared null that the index operators can return by reference. Lookups can be chained through
// missing keys, since a null has no members and yields this same value again.
const PListValue& nullValue() {
    static const PListValue value;
    return value;
}

// The files sharedFile has parsed, by full path; each keeps the key FileUtils names it by when the
// engine writes or removes it.
struct KeptFile {
    std::string fileKey;
    // Shared ownership: a caller still holding the root keeps its tree alive after the entry is
    // dropped from the cache.
    std::shared_ptr<const PListValue> root;
};

std::unordered_map<std::string, KeptFile>& keptFiles() {
    // The change observer is registered once, together with the creation of the map, and captures
    // the map's pointer. The map is never deleted, so that pointer stays valid for as long as the
    // observer may be called.
    static std::unordered_map<std::string, KeptFile>* files = [] {
        auto* kept = new std::unordered_map<std::string, KeptFile>();
        FileUtils::getInstance()->observeChanges([kept](const std::string& fileKey) {
            // An empty key stands for a change that cannot be tied to one file, so everything is
            // dropped.
            if (fileKey.empty()) {
                kept->clear();
                return;
            }
            // The map is keyed by full path, not by file key, so all entries are scanned; several
            // paths may carry the same key.
            for (auto it = kept->begin(); it != kept->end();) {
                it = it->second.fileKey == fileKey ? kept->erase(it) : std::next(it);
            }
        });
        return kept;
    }();
    return *files;
}

bool parseNode(const pugi::xml_node& node, PListValue* out, std::string* error, int depth);

// Reads alternating key and value elements, skipping text and other non-element nodes between
// them. A repeated key keeps its first position but takes the last value, as set() replaces in
// place. On failure `out` may hold the members read so far; parseString discards them.
bool parseDict(const pugi::xml_node& node, PListValue* out, std::string* error, int depth) {
    *out = PListValue::makeDict();
    pugi::xml_node child = node.first_child();
    while (child) {
        if (child.type() != pugi::node_element) {
            child = child.next_sibling();
            continue;
        }
        if (std::strcmp(child.name(), "key") != 0) {
            *error = std::string("expected <key> in <dict>, found <") + child.name() + ">";
            return false;
        }
        std::string key = child.text().get();
        // Whatever element follows the key is taken as its value. Two keys in a row therefore fail
        // in parseNode, which does not know <key> as a value.
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) {
            *error = "key \"" + key + "\" has no value";
            return false;
        }
        PListValue parsed;
        if (!parseNode(value, &parsed, error, depth + 1)) return false;
        out->set(key, std::move(parsed));
        // Continues after the value, not after the key; otherwise the value would be read as the
        // next key.
        child = value.next_sibling();
    }
    return true;
}

// Accepts one number with blanks around it and nothing else: " 12 " gives 12, while "12px", an
// empty text, and "1.5" as an integer are refused. `out` may already be written when the result is
// false, so callers must look at the result first.
bool parseNumber(const std::string& text, bool integer, PListValue* out) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    char* end = nullptr;
    if (integer) {
        long long v = std::strtoll(begin, &end, 10);
        if (end == begin) return false;
        *out = PListValue::makeInteger(v);
    } else {
        double v = std::strtod(begin, &end);
        if (end == begin) return false;
        *out = PListValue::makeReal(v);
    }
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0';
}

bool parseNode(const pugi::xml_node& node, PListValue* out, std::string* error, int depth) {
    // Limits the recursion shared with parseDict, so a deeply nested document ends in an error
    // rather than exhausting the stack. The top value has depth 0, so depth 200 is still accepted
    // and 201 is not.
    if (depth > 200) {
        *error = "nesting too deep";
        return false;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) return parseDict(node, out, error, depth);
    if (std::strcmp(name, "array") == 0) {
        *out = PListValue::makeArray();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            PListValue item;
            if (!parseNode(child, &item, error, depth + 1)) return false;
            out->append(std::move(item));
        }
        return true;
    }
    if (std::strcmp(name, "string") == 0) {
        *out = PListValue::makeString(node.text().get());
        return true;
    }
    if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
        bool integer = name[0] == 'i';
        if (!parseNumber(node.text().get(), integer, out)) {
            *error = std::string("<") + name + "> holds \"" + node.text().get() + "\"";
            return false;
        }
        return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        *out = PListValue::makeBoolean(name[0] == 't');
        return true;
    }
    // Dates and data keep their text as written, without decoding; only the type tells them apart
    // from strings.
    if (std::strcmp(name, "date") == 0) {
        *out = PListValue::makeString(node.text().get(), PListValue::Type::Date);
        return true;
    }
    if (std::strcmp(name, "data") == 0) {
        *out = PListValue::makeString(node.text().get(), PListValue::Type::Data);
        return true;
    }
    *error = std::string("unknown element <") + name + ">";
    return false;
}

}  // namespace

PListValue PListValue::makeString(const std::string& s, Type type) {
    PListValue v(type);
    v.text_ = s;
    return v;
}

PListValue PListValue::makeInteger(long long value) {
    PListValue v(Type::Integer);
    v.integer_ = value;
    // Both numeric fields are filled, whichever type was given.
    v.real_ = static_cast<double>(value);
    return v;
}

PListValue PListValue::makeReal(double value) {
    PListValue v(Type::Real);
    v.real_ = value;
    // The fraction is dropped toward zero: 2.9 gives 2 and -2.9 gives -2.
    v.integer_ = static_cast<long long>(value);
    return v;
}

PListValue PListValue::makeBoolean(bool value) {
    PListValue v(Type::Boolean);
    v.boolean_ = value;
    return v;
}

std::string PListValue::asString() const {
    switch (type_) {
        case Type::String:
        case Type::Date:
        case Type::Data:
            return text_;
        case Type::Integer:
            return std::to_string(integer_);
        case Type::Real: {
            std::ostringstream out;
            // Fifteen digits keep 1234567.5 intact, where the stream's default of six would round
            // it, and still print 0.1 as "0.1".
            out.precision(15);
            out << real_;
            return out.str();
        }
        case Type::Boolean:
            return boolean_ ? "true" : "false";
        default:
            return std::string();
    }
}

long long PListValue::asInteger() const {
    switch (type_) {
        case Type::Integer:
            return integer_;
        case Type::Real:
            return static_cast<long long>(real_);
        case Type::Boolean:
            return boolean_ ? 1 : 0;
        case Type::String:
            // Unlike parseNumber, this takes the leading digits and ignores the rest: "12px" gives
            // 12, "3.9" gives 3 and "abc" gives 0.
            return std::strtoll(text_.c_str(), nullptr, 10);
        default:
            return 0;
    }
}

double PListValue::asDouble() const {
    switch (type_) {
        case Type::Integer:
            return static_cast<double>(integer_);
        case Type::Real:
            return real_;
        case Type::Boolean:
            return boolean_ ? 1 : 0;
        case Type::String:
            return std::strtod(text_.c_str(), nullptr);
        default:
            return 0;
    }
}

bool PListValue::asBool() const {
    switch (type_) {
        case Type::Boolean:
            return boolean_;
        case Type::Integer:
            return integer_ != 0;
        case Type::Real:
            return real_ != 0;
        case Type::String:
            // The words are matched exactly, so "Yes" is false. Other text counts as true when it
            // starts with a nonzero integer, such as "1".
            return text_ == "true" || text_ == "yes" || text_ == "YES" || std::atoi(text_.c_str()) != 0;
        default:
            return false;
    }
}

// A linear search in insertion order. A missing key, or a value that is not a dict, gives the
// shared null; hasKey tells a missing key from a stored null.
const PListValue& PListValue::operator[](const std::string& key) const {
    for (const auto& m : members_) {
        if (m.first == key) return m.second;
    }
    return nullValue();
}

bool PListValue::hasKey(const std::string& key) const {
    for (const auto& m : members_) {
        if (m.first == key) return true;
    }
    return false;
}

std::vector<std::string> PListValue::keys() const {
    std::vector<std::string> out;
    for (const auto& m : members_) out.push_back(m.first);
    return out;
}

void PListValue::set(const std::string& key, PListValue value) {
    for (auto& m : members_) {
        if (m.first == key) {
            m.second = std::move(value);
            return;
        }
    }
    members_.emplace_back(key, std::move(value));
}

const PListValue& PListValue::operator[](size_t index) const {
    // An index past the end gives the shared null instead of failing, and so does any index on a
    // value without items.
    return index < items_.size() ? items_[index] : nullValue();
}

// Counts only containers; a string has size 0 whatever its length.
size_t PListValue::size() const {
    if (type_ == Type::Dict) return members_.size();
    if (type_ == Type::Array) return items_.size();
    return 0;
}

namespace plist {

PListValue parseString(const std::string& xml, std::string* error) {
    std::string why;
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    PListValue out;
    if (!result) {
        why = std::string("malformed XML: ") + result.description() + " at offset " +
              std::to_string(static_cast<long long>(result.offset));
    } else {
        pugi::xml_node root = doc.child("plist");
        // A document without a <plist> wrapper is accepted, its outermost element then being the
        // value itself.
        pugi::xml_node top = root ? root : doc.document_element();
        if (root) {
            // Cleared first so that an empty <plist> is reported as having no value, rather than
            // being parsed as a value itself. Only the first element inside is used.
            top = pugi::xml_node();
            for (pugi::xml_node child : root.children()) {
                if (child.type() == pugi::node_element) {
                    top = child;
                    break;
                }
            }
        }
        if (!top) {
            why = "no value in the property list";
        } else if (!parseNode(top, &out, &why, 0)) {
            // Throws away whatever was built before the error.
            out = PListValue();
        }
    }
    // Written on success too, as an empty text, so callers can test it without clearing it first.
    if (error) *error = why;
    return out;
}

PListValue parseFile(const std::string& name, std::string* error) {
    bool ok = false;
    std::string data = FileUtils::getInstance()->getFileData(name, &ok);
    // `ok` separates a missing file from an empty one; the empty one goes on to the parser and
    // fails there.
    if (!ok) {
        if (error) *error = "file not found";
        logf(LogLevel::Error, "property list %s: file not found", name.c_str());
        return PListValue();
    }
    std::string why;
    PListValue value = parseString(data, &why);
    if (!why.empty()) logf(LogLevel::Error, "property list %s: %s", name.c_str(), why.c_str());
    if (error) *error = why;
    return value;
}

// Only looks into the cache and never reads the file; null means it is not kept. Names that
// resolve to the same full path share one entry.
std::shared_ptr<const PListValue> keptFile(const std::string& name) {
    auto& kept = keptFiles();
    auto found = kept.find(FileUtils::getInstance()->fullPathForFilename(name));
    return found == kept.end() ? nullptr : found->second.root;
}

// The returned pointer is never null: on failure it points to a null value. The tree is const
// because every caller asking for this file gets the same one.
std::shared_ptr<const PListValue> sharedFile(const std::string& name, std::string* error) {
    if (auto root = keptFile(name)) {
        if (error) error->clear();
        return root;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    auto& kept = keptFiles();
    std::string why;
    auto root = std::make_shared<const PListValue>(parseFile(name, &why));
    // Failures are not kept, so a file that is missing or broken now is tried again on the next
    // call.
    if (why.empty() && !root->isNull()) kept[path] = KeptFile{FileUtils::sameFileKey(path), root};
    if (error) *error = why;
    return root;
}

PListValue dictionaryFromFile(const std::string& name) {
    std::shared_ptr<const PListValue> root = sharedFile(name);
    const PListValue& v = *root;
    // Returns a copy, so the caller can change it without touching the kept tree. The local `root`
    // keeps the source alive meanwhile.
    if (v.isDict()) return v;
    // A null root was already logged by parseFile, so only a root of the wrong type is logged
    // here.
    if (!v.isNull()) logf(LogLevel::Error, "property list %s: the root is not a dict", name.c_str());
    return PListValue::makeDict();
}

// Works like dictionaryFromFile; callers get an empty array on failure and can loop over it
// without a check.
PListValue arrayFromFile(const std::string& name) {
    std::shared_ptr<const PListValue> root = sharedFile(name);
    const PListValue& v = *root;
    if (v.isArray()) return v;
    if (!v.isNull()) logf(LogLevel::Error, "property list %s: the root is not an array", name.c_str());
    return PListValue::makeArray();
}

}  // namespace plist
}  // namespace engine
