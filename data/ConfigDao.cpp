#include "data/ConfigDao.h"

#include "data/KompexSQLiteManage.h"
#include "data/NumberText.h"

bool ConfigDao::saveConfig(Config* config) {
    if (!config) return false;
    try {
        auto st = db::cacheStatement();
        st->prepare("INSERT INTO config (key, value) VALUES (@key, @value)");
        st->bind(1, config->key);
        st->bind(2, config->value);
        st->execute();
        return true;
    } catch (const std::exception& e) {
        db::logError("ConfigDao::saveConfig", e);
        return false;
    }
}

Config* ConfigDao::getConfigForKey(std::string key) {
    try {
        auto st = db::cacheStatement();
        st->prepare("SELECT * FROM config WHERE key = @key");
        st->bind(1, key);
        if (!st->step()) return nullptr;
        return new Config(st->columnText(0), st->columnText(1));
    } catch (const std::exception& e) {
        db::logError("ConfigDao::getConfigForKey", e);
        return nullptr;
    }
}

bool ConfigDao::updateConfig(Config* config) {
    if (!config) return false;
    std::unique_ptr<Config> existing(getConfigForKey(config->key));
    if (!existing) return saveConfig(config);
    try {
        auto st = db::cacheStatement();
        st->prepare("UPDATE config SET value = @value WHERE key = @key ");
        st->bind(1, config->value);
        st->bind(2, config->key);
        st->execute();
        return true;
    } catch (const std::exception& e) {
        db::logError("ConfigDao::updateConfig", e);
        return false;
    }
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

void ConfigDao::deleteAll() {
    try {
        auto st = db::cacheStatement();
        st->prepare("delete from config");
        st->execute();
    } catch (const std::exception& e) {
        db::logError("ConfigDao::deleteAll", e);
    }
}
