/*
 * Stores settings as text in a map and mirrors the whole map to an XML file. The first access
 * loads the file; reads then come from memory, while each set or effective removal rewrites the
 * file. The typed setters turn their value into text and the getters parse it back, without
 * consulting the stored type. Everything goes through one shared instance, whose directory can be
 * redirected for tests.
 */
#include "platform/engine/UserDefault.h"

#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault();
    return instance;
}

void UserDefault::resetForTests(const std::string& directory) {
    UserDefault* u = getInstance();
    u->directory_ = directory;
    u->reload();
}

std::string UserDefault::filePath() const {
    std::string dir = directory_.empty() ? FileUtils::getInstance()->getWritablePath() : directory_;
    // An empty directory is left without a slash, so the path stays relative instead of pointing
    // at the root.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "UserDefault.xml";
}

void UserDefault::reload() {
    items_.clear();
    // Set before reading, so a missing or broken file also counts as loaded and is not tried again
    // on each access.
    loaded_ = true;
    std::string path = filePath();
    bool ok = false;
    std::string data = FileUtils::getInstance()->getFileData(path, &ok);
    if (!ok) return;  // no file yet: nothing stored
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(data.data(), data.size());
    pugi::xml_node root = doc.child("userDefault");
    // A document can parse well and still lack the root, so the log message distinguishes the two
    // cases.
    if (!result || !root) {
        logf(LogLevel::Error, "user defaults %s unreadable (%s); starting empty", path.c_str(),
             result ? "no userDefault root" : result.description());
        return;
    }
    for (pugi::xml_node item : root.children("item")) {
        std::string key = item.attribute("key").value();
        if (key.empty()) continue;
        // When a key occurs twice in the file, the later item wins.
        items_[key] = Item{item.attribute("type").value(), item.text().get()};
    }
}

void UserDefault::ensureLoaded() {
    if (!loaded_) reload();
}

// The pointer refers into the map and is valid until that item is removed or the store reloads;
// the getters convert or copy the value at once.
const std::string* UserDefault::find(const std::string& key) {
    ensureLoaded();
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : &it->second.value;
}

// The result of the write is dropped here: if it fails, the new value still stands in memory and
// goes out with the next successful flush.
void UserDefault::set(const std::string& key, const std::string& type, const std::string& value) {
    ensureLoaded();
    items_[key] = Item{type, value};
    flush();
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* v = find(key);
    // std::atoi reads leading digits and gives 0 for other text, so "3.7" becomes 3 and "true"
    // becomes 0, not the default.
    return v ? std::atoi(v->c_str()) : defaultValue;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, "integer", std::to_string(value));
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const std::string* v = find(key);
    return v ? *v : defaultValue;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, "string", value);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* v = find(key);
    if (!v) return defaultValue;
    // Numbers stored by other setters count through their integer part: "1" is true, while "0.5"
    // and "false" are false.
    return *v == "true" || std::atoi(v->c_str()) != 0;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, "bool", value ? "true" : "false");
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const std::string* v = find(key);
    return v ? std::strtof(v->c_str(), nullptr) : defaultValue;
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    std::ostringstream out;
    // Nine significant digits are enough for a float to survive the trip through text; 0.1f is
    // written as 0.100000001.
    out.precision(9);
    out << value;
    set(key, "float", out.str());
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const std::string* v = find(key);
    return v ? std::strtod(v->c_str(), nullptr) : defaultValue;
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    std::ostringstream out;
    // A double needs 17 digits for the same round trip.
    out.precision(17);
    out << value;
    set(key, "double", out.str());
}

bool UserDefault::hasKey(const std::string& key) { return find(key) != nullptr; }

void UserDefault::removeKey(const std::string& key) {
    ensureLoaded();
    // Removing an absent key does not touch the file.
    if (items_.erase(key)) flush();
}

bool UserDefault::flush() {
    // Without this load, a flush as the first call would replace the existing file with an empty
    // one.
    ensureLoaded();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("userDefault");
    // The map is ordered, so items are written in key order and equal contents give the same file.
    for (const auto& entry : items_) {
        pugi::xml_node item = root.append_child("item");
        item.append_attribute("key") = entry.first.c_str();
        item.append_attribute("type") = entry.second.type.c_str();
        item.text() = entry.second.value.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return FileUtils::getInstance()->writeFile(filePath(), out.str());
}

}  // namespace engine
