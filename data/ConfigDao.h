#pragma once
// The client's key/value store (table config of the cache). Integers are stored as decimal text,
// booleans as "1" or "0", texts and JSON documents unchanged.
#include <memory>
#include <string>

#include "data/Config.h"

class ConfigDao {
public:
    // Inserts the record as a new row.
    static bool saveConfig(Config* config);
    // The first row of the key as a new record owned by the caller; null when there is none.
    static Config* getConfigForKey(std::string key);
    // Updates every row of the key, or inserts one when there is none.
    static bool updateConfig(Config* config);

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
