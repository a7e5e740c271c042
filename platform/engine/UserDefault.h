#pragma once
// Small stored settings: integers, strings, booleans, floats and doubles by key, kept in the file
// "UserDefault.xml" of the writable directory. Every set writes the file; a missing key returns the
// caller's default; a value stored under another type is converted as text. An unreadable file
// starts empty (logged) and is replaced at the next write.
#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());
    void setStringForKey(const std::string& key, const std::string& value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    void setFloatForKey(const std::string& key, float value);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    void setDoubleForKey(const std::string& key, double value);
    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);

    // Writes the file now (sets already do); false when it cannot be written.
    bool flush();
    // Path of the file.
    std::string filePath() const;
    // Reads the file again (dropping values not yet written).
    void reload();
    // Points the store at `directory` (the writable directory when empty) and reloads from there.
    static void resetForTests(const std::string& directory = std::string());

private:
    UserDefault() = default;
    void ensureLoaded();
    void set(const std::string& key, const std::string& type, const std::string& value);
    const std::string* find(const std::string& key);

    struct Item {
        std::string type, value;
    };
    std::map<std::string, Item> items_;
    std::string directory_;
    bool loaded_ = false;
};

}  // namespace engine
