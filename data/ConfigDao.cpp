#include "data/ConfigDao.h"

#include "data/Dao.h"
#include "data/NumberText.h"

bool ConfigDao::saveConfig(Config* config) {
    if (!config) return false;
    return db::write("ConfigDao::saveConfig", "INSERT INTO config (key, value) VALUES (@key, @value)",
                     [config](db::Statement& st) {
                         st.bind(1, config->key);
                         st.bind(2, config->value);
                     });
}

Config* ConfigDao::getConfigForKey(std::string key) {
    Config* found = nullptr;
    db::read(
        "ConfigDao::getConfigForKey", "SELECT * FROM config WHERE key = @key",
        [&key](db::Statement& st) { st.bind(1, key); },
        [&found](const db::Statement& st) {
            found = new Config(st.columnText(0), st.columnText(1));
            return false;
        });
    return found;
}

bool ConfigDao::updateConfig(Config* config) {
    if (!config) return false;
    std::unique_ptr<Config> existing(getConfigForKey(config->key));
    if (!existing) return saveConfig(config);
    return db::write("ConfigDao::updateConfig", "UPDATE config SET value = @value WHERE key = @key ",
                     [config](db::Statement& st) {
                         st.bind(1, config->value);
                         st.bind(2, config->key);
                     });
}

std::string ConfigDao::getStringForKey(std::string key) {
    std::unique_ptr<Config> config(getConfigForKey(std::move(key)));
    return config ? config->value : std::string();
}

int ConfigDao::getIntForKey(std::string key) { return leadingInt(getStringForKey(std::move(key))); }

bool ConfigDao::getBoolForKey(std::string key) { return getIntForKey(std::move(key)) > 0; }

void ConfigDao::setString(std::string key, std::string value) {
    Config config(std::move(key), std::move(value));
    updateConfig(&config);
}

void ConfigDao::setInt(std::string key, int value) { setString(std::move(key), std::to_string(value)); }

void ConfigDao::setBool(std::string key, bool value) { setString(std::move(key), value ? "1" : "0"); }

void ConfigDao::deleteAll() { db::write("ConfigDao::deleteAll", "delete from config"); }
