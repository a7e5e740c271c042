#pragma once
// The client's key/value store (table config of the cache). Integers are stored as decimal text,
// booleans as "1" or "0", texts and JSON documents unchanged. Rows come back as values.
#include <optional>
#include <string>

#include "data/Config.h"

class ConfigDao {
public:
    // Inserts the record (a borrowed pointer; null does nothing) as a new row.
    static bool saveConfig(const Config* config);
    // The first row of the key, or none.
    static std::optional<Config> getConfigForKey(std::string key);
    // Updates every row of the key, or inserts one when there is none.
    static bool updateConfig(const Config* config);

    static std::string getStringForKey(std::string key);
    // The leading decimal integer of the value; 0 when missing, not a number or out of range.
    static int getIntForKey(std::string key);
    static bool getBoolForKey(std::string key);

    static void setString(std::string key, std::string value);
    static void setInt(std::string key, int value);
    static void setBool(std::string key, bool value);

    // Drops every key.
    static void deleteAll();
};
