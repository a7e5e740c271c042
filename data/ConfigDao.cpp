/*
 * Keeps settings as text rows. The typed setters turn their value into text and end in
 * `updateConfig`, which looks the key up and then updates or inserts; the typed getters start from
 * `getConfigForKey` and convert the text back.
 */
#include "data/ConfigDao.h"

#include "data/Columns.h"
#include "data/Dao.h"
#include "data/NumberText.h"

namespace {

// The columns of a config row, as `readConfig` reads them.
const db::Columns& configColumns() {
    static const db::Columns kColumns{"key", "value"};
    return kColumns;
}

Config readConfig(const db::Statement& st) { return Config(st.columnText(0), st.columnText(1)); }

}  // namespace

// Inserts without looking for the key. Table config has no unique key, so saving a stored key adds
// a second row; `updateConfig` avoids that.
bool ConfigDao::saveConfig(const Config* config) {
    if (!config) return false;
    static const std::string kInsert = configColumns().insertInto("config");
    return db::write("ConfigDao::saveConfig", kInsert, [config](db::Statement& st) {
        st.bind(1, config->key);
        st.bind(2, config->value);
    });
}

std::optional<Config> ConfigDao::getConfigForKey(std::string key) {
    static const std::string kSelect = configColumns().selectFrom("config WHERE key = @key");
    std::optional<Config> found;
    db::read(
        "ConfigDao::getConfigForKey", kSelect, [&key](db::Statement& st) { st.bind(1, key); },
        [&found](const db::Statement& st) {
            found = readConfig(st);
            // Ends the read after the first row; returning true would let a later row of the same
            // key overwrite `found`.
            return false;
        });
    return found;
}

bool ConfigDao::updateConfig(const Config* config) {
    if (!config) return false;
    if (!getConfigForKey(config->key)) return saveConfig(config);
    return db::write("ConfigDao::updateConfig", "UPDATE config SET value = @value WHERE key = @key ",
                     [config](db::Statement& st) {
                         // SQLite numbers named parameters as they appear in the text: here @value
                         // is 1 and @key is 2, the reverse of the insert.
                         st.bind(1, config->value);
                         st.bind(2, config->key);
                     });
}

std::string ConfigDao::getStringForKey(std::string key) {
    std::optional<Config> config = getConfigForKey(std::move(key));
    return config ? config->value : std::string();
}

int ConfigDao::getIntForKey(std::string key) { return leadingInt(getStringForKey(std::move(key))); }

// Only a positive number counts as true: "1" and "2" do, while "0", "-1", "true" and a missing key
// give false.
bool ConfigDao::getBoolForKey(std::string key) { return getIntForKey(std::move(key)) > 0; }

void ConfigDao::setString(std::string key, std::string value) {
    Config config(std::move(key), std::move(value));
    updateConfig(&config);
}

void ConfigDao::setInt(std::string key, int value) { setString(std::move(key), std::to_string(value)); }

void ConfigDao::setBool(std::string key, bool value) { setString(std::move(key), value ? "1" : "0"); }

void ConfigDao::deleteAll() { db::write("ConfigDao::deleteAll", "delete from config"); }
