#pragma once
// One key/value row of the config table.
#include <string>

class Config {
public:
    Config() = default;
    Config(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}

    std::string key;
    std::string value;

    // Name of a league level 1 (lowest) to 9; an empty text for any other level.
    static std::string getGameLevel(int level);
};
