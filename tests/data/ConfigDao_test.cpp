/*
 * Exercises a key-value store that keeps its values as text in the config table. Values go in
 * through typed setters or whole records and come back through typed getters, while raw queries
 * check which rows are really there. A key without a row reads as empty text, 0 or false; only
 * getConfigForKey tells it apart from a stored empty value, by giving no record.
 */
#include "data/ConfigDao.h"

#include "app/JsonUtil.h"
#include "tests/support/Fixture.h"

namespace {

class ConfigDaoTest : public testsupport::DbTest {};

TEST_F(ConfigDaoTest, IntegerAndBooleanTextForms) {
    struct Case {
        const char* stored;
        int asInt;
        bool asBool;
    };
    // The integer is the leading number after blanks and an optional sign: "12ab" gives 12, but "-
    // 4" gives 0 because a blank parts the sign from the digit. A number beyond int gives 0, not
    // the nearest limit. The boolean is true for numbers above zero, so "-1" is false.
    const Case cases[] = {
        {"5", 5, true},
        {"abc", 0, false},
        {"", 0, false},
        {"12ab", 12, true},
        {"-1", -1, false},
        {"2", 2, true},
        {"  7", 7, true},
        {"+3", 3, true},
        {"0", 0, false},
        {"99999999999", 0, false},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483648LL, false},
        {"- 4", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each pass rewrites the same key, so a stale value from the previous case would fail too.
        ConfigDao::setString("k", c.stored);
        EXPECT_EQ(ConfigDao::getIntForKey("k"), c.asInt);
        EXPECT_EQ(ConfigDao::getBoolForKey("k"), c.asBool);
    }
}

TEST_F(ConfigDaoTest, SettersWriteTheirTextForms) {
    ConfigDao::setInt("age", 5);
    EXPECT_EQ(ConfigDao::getIntForKey("age"), 5);
    EXPECT_TRUE(ConfigDao::getBoolForKey("age"));
    EXPECT_EQ(ConfigDao::getStringForKey("age"), "5");
    ConfigDao::setInt("neg", -12);
    EXPECT_EQ(ConfigDao::getStringForKey("neg"), "-12");
    ConfigDao::setBool("flag", true);
    EXPECT_EQ(ConfigDao::getStringForKey("flag"), "1");
    ConfigDao::setBool("flag", false);
    EXPECT_EQ(ConfigDao::getStringForKey("flag"), "0");
    EXPECT_FALSE(ConfigDao::getBoolForKey("flag"));
    EXPECT_FALSE(ConfigDao::getBoolForKey("never-written"));
    EXPECT_EQ(ConfigDao::getStringForKey("never-written"), "");
    EXPECT_FALSE(ConfigDao::getConfigForKey("never-written"));
}

TEST_F(ConfigDaoTest, UpdateOrInsertKeepsOneRowPerKey) {
    ConfigDao::setString("crew", "first");
    ConfigDao::setString("crew", "second");
    EXPECT_EQ(rawQuery("SELECT value FROM config WHERE key = 'crew'"), std::vector<std::string>{"second"});

    // Rows inserted directly beside it are all updated by the next write of the key.
    Config extra("crew", "third");
    // saveConfig adds a row without looking for the key, which is why the next query expects the
    // new value twice.
    ConfigDao::saveConfig(&extra);
    ConfigDao::setString("crew", "fourth");
    EXPECT_EQ(rawQuery("SELECT value FROM config WHERE key = 'crew'"),
              (std::vector<std::string>{"fourth", "fourth"}));

    Config record("other", "v");
    // No row has this key yet, so updateConfig has to insert one.
    ConfigDao::updateConfig(&record);
    std::optional<Config> read = ConfigDao::getConfigForKey("other");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->key, "other");
    EXPECT_EQ(read->value, "v");
}

TEST_F(ConfigDaoTest, DeleteAllEmptiesEveryKey) {
    ConfigDao::setString("uuid", "abc");
    ConfigDao::setInt("age", 2);
    ConfigDao::deleteAll();
    EXPECT_EQ(ConfigDao::getStringForKey("uuid"), "");
    EXPECT_EQ(ConfigDao::getIntForKey("age"), 0);
    EXPECT_EQ(rawQuery("SELECT COUNT(*) FROM config"), std::vector<std::string>{"0"});
}

TEST_F(ConfigDaoTest, JsonDocumentComesBackByteForByte) {
    Json::Value doc;
    doc["clubName"] = "北京'; DROP TABLE card; --";
    doc["money"] = 120;
    std::string text = json::write(doc);
    // Makes sure the text ends in a newline, so the comparison below would notice a trimmed
    // ending.
    ASSERT_EQ(text.back(), '\n');
    ConfigDao::setString("clubInfo", text);
    EXPECT_EQ(ConfigDao::getStringForKey("clubInfo"), text);
}

TEST_F(ConfigDaoTest, HostileKeysAndValuesAreStoredUnchanged) {
    // The last text needs its length of 10 (3 + 1 + 6), since a plain C string would end at the
    // NUL and leave "nul".
    const std::string texts[] = {"it's",     "\"quoted\"", "'; DROP TABLE card; --",      "line\nbreak\r\n",
                                 "emoji ⚽🏆", "%d %s",      std::string("nul\0inside", 10)};
    for (const auto& t : texts) {
        ConfigDao::setString(t, t);
        EXPECT_EQ(ConfigDao::getStringForKey(t), t);
    }
    EXPECT_EQ(rawQuery("SELECT COUNT(*) FROM config"), std::vector<std::string>{"7"});
    EXPECT_EQ(rawQuery("SELECT COUNT(*) FROM sqlite_master WHERE name = 'card'"),
              std::vector<std::string>{"1"});
}

TEST_F(ConfigDaoTest, GameLevelNames) {
    const char* names[] = {"",         "周日联赛", "业余联赛", "地区联赛", "丙级联赛", "乙级联赛",
                           "甲级联赛", "超级联赛", "冠军联赛", "超冠联赛", ""};
    // Levels 1 to 9 have names; their neighbours 0 and 10 must give an empty text.
    for (int level = 0; level <= 10; ++level) EXPECT_EQ(Config::getGameLevel(level), names[level]) << level;
    EXPECT_EQ(Config::getGameLevel(-1), "");
}

}  // namespace
