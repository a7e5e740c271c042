// The two reports that depend on the clock and on random draws: the "t010" pair of starters and
// the secretary's greeting.
#include <ctime>
#include <map>
#include <regex>

#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "tests/support/Fixture.h"

namespace {

class CardDrawTest : public testsupport::DbTest {
protected:
    // The base fixture is set up first, then the scripted source takes over, so a test can queue
    // its draws in values and later read back the draw count and the seeds.
    void SetUp() override {
        DbTest::SetUp();
        random = std::make_shared<testsupport::ScriptedRandom>();
        Random::setSource(random);
    }
    static std::string crewOf(const std::vector<std::string>& slots) {
        Json::Value crew(Json::objectValue);
        for (size_t i = 0; i < slots.size(); ++i) crew[std::to_string(i + 1)] = slots[i];
        return json::write(crew);
    }
    static void save(const std::string& id, int clz, int position, float sportLife, int strength = 50) {
        Card c;
        c.playerID = id;
        c.playerName = "名" + id;
        c.playerClass = clz;
        c.position = position;
        c.sportLife = sportLife;
        c.offense = strength;
        c.defense = strength;
        CardDao::saveCard(&c);
    }
    // Sets the virtual clock to today's local hh:mm, plus some microseconds.
    static void setLocalTime(int hour, int minute, int micros = 0) {
        time_t now = time(nullptr);
        struct tm local {};
        localtime_r(&now, &local);
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = 0;
        // The flag copied from the current moment may not fit the requested hour on a day when the
        // clocks change; -1 makes mktime work it out, so the hour stays as asked.
        local.tm_isdst = -1;
        engine::Clock::setMicros(static_cast<int64_t>(mktime(&local)) * 1000000 + micros);
    }
    std::shared_ptr<testsupport::ScriptedRandom> random;
};

TEST_F(CardDrawTest, ElevenCallsReportEveryStarterTwice) {
    std::vector<std::string> starters;
    for (int i = 1; i <= 11; ++i) starters.push_back("id" + std::to_string(i));
    ConfigDao::setString("crew", crewOf(starters));
    // Values such as 99 exceed the pool of eleven names, so the index has to be reduced to the
    // pool's current size. Eleven calls of two draws use up the 22 values, which makes two full
    // passes and hence two reports per starter.
    random->values = {5, 17, 0, 3, 99, 2, 8, 1, 4, 4, 6, 0, 13, 2, 7, 7, 1, 3, 0, 0, 9, 5};
    std::map<std::string, int> reported;
    const std::regex form("\\['([^',]+)','([^',]+)'\\]");
    for (int call = 0; call < 11; ++call) {
        std::string body = CardDao::getCardsUpdate();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(body, m, form)) << body;
        ++reported[m[1]];
        ++reported[m[2]];
        if (call != 5) {  // only the pair across the refill (draws 11 and 12) may repeat
            EXPECT_NE(m[1], m[2]) << body;
        }
    }
    ASSERT_EQ(reported.size(), 11u);
    for (const auto& entry : reported) EXPECT_EQ(entry.second, 2) << entry.first;
    EXPECT_EQ(random->draws, 22);
}

TEST_F(CardDrawTest, FirstDrawsFollowTheRandomIndexAndTheChangedLineUpWaitsForARefill) {
    ConfigDao::setString("crew", crewOf({"a", "b", "c"}));
    // Index 1 of a, b, c takes b; index 1 of the remaining a, c takes c. That leaves a in
    // waitList, while getList holds what this round has drawn.
    random->values = {1, 1};
    EXPECT_EQ(CardDao::getCardsUpdate(), "['b','c']");
    EXPECT_EQ(CardDao::getList, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(CardDao::waitList, std::vector<std::string>{"a"});
    ConfigDao::setString("crew", crewOf({"x", "y"}));
    // Index 0 takes a, the last name waiting from the old line-up. The second draw finds the pool
    // empty and refills it from the crew now stored, x and y, so index 1 gives y; getList starts
    // over with that refill.
    random->values = {0, 1};
    EXPECT_EQ(CardDao::getCardsUpdate(), "['a','y']");
    EXPECT_EQ(CardDao::getList, std::vector<std::string>{"y"});
}

TEST_F(CardDrawTest, NoUsableStarterNeverDrawsFromAnEmptyPool) {
    for (const char* crew : {"", "not json", "{}", R"({"1":7})"}) {
        ConfigDao::setString("crew", crew);
        EXPECT_EQ(CardDao::getCardsUpdate(), "[]") << crew;
    }
    // An empty pool has to be noticed before a random index is computed, since a modulo by zero is
    // undefined; the untouched draw count shows that it was.
    EXPECT_EQ(random->draws, 0);
    ConfigDao::setString("crew", crewOf({"only"}));
    EXPECT_EQ(CardDao::getCardsUpdate(), "['only','only']");
}

TEST_F(CardDrawTest, IdsThatCouldSplitTheListAreLeftOut) {
    ConfigDao::setString("crew",
                         crewOf({"x','y", "back\\slash", "line\nfeed", "quote\"d", "ctl\x01", "good"}));
    // Five of the six ids hold a quote, a backslash or a control character that would break the
    // quoted list. The pool is therefore good alone, and the refill between the two draws hands it
    // out twice.
    EXPECT_EQ(CardDao::getCardsUpdate(), "['good','good']");
    EXPECT_EQ(random->draws, 2);
}

TEST_F(CardDrawTest, GreetingByHourOfTheServerClock) {
    clubInfo["nickName"] = "老王";
    clubInfo["gameLevel"] = 3;
    struct Case {
        int hour, minute;
        const char* greeting;
    };
    // The rows sit on both sides of each change of greeting, at 6:00, 12:00, 15:00 and 19:00, plus
    // both ends of the day, which share the evening text.
    const Case cases[] = {{0, 0, "晚上好"},  {5, 59, "晚上好"},  {6, 0, "早上好"},  {11, 59, "早上好"},
                          {12, 0, "中午好"}, {14, 59, "中午好"}, {15, 0, "下午好"}, {18, 59, "下午好"},
                          {19, 0, "晚上好"}, {23, 59, "晚上好"}};
    for (const auto& c : cases) {
        setLocalTime(c.hour, c.minute);
        EXPECT_EQ(CardDao::getClubInfoTips(), std::string(c.greeting) + "老王，俱乐部现在处于地区联赛")
            << c.hour << ":" << c.minute;
    }
    // The server runs an hour behind: local 06:30 is 05:30 on its clock.
    timestampFix = 3600;
    setLocalTime(6, 30);
    EXPECT_EQ(CardDao::getClubInfoTips().rfind("晚上好", 0), 0u);
    setLocalTime(7, 0);
    EXPECT_EQ(CardDao::getClubInfoTips().rfind("早上好", 0), 0u);
}

TEST_F(CardDrawTest, GreetingNamesAStarterInHisGoldenOrDecliningYears) {
    clubInfo["nickName"] = "Kim";
    clubInfo["gameLevel"] = 12;  // no such level: an empty name
    save("gold", 3, 2, 0.5f);
    save("old", 4, 1, 1.3f);
    save("mature", 5, 1, 0.9f);
    save("edge", 5, 2, 0.8f);  // stored widened, just above 0.8: not in the golden band of the query
    save("bench", 5, 1, 0.5f);
    ConfigDao::setString("crew", crewOf({"gold", "old", "mature", "edge"}));
    // The microsecond part is what the greeting seeds the random source with, so it is fixed here
    // and compared with seeds below.
    setLocalTime(9, 0, 654321);

    // Ordered by class descending: old (4), gold (3).
    random->values = {0};
    EXPECT_EQ(CardDao::getClubInfoTips(), "早上好Kim，俱乐部现在处于，先发队员中名old处于衰退期");
    EXPECT_EQ(random->seeds, std::vector<long>{654321});
    random->values = {3};  // 3 mod 2
    EXPECT_EQ(CardDao::getClubInfoTips(), "早上好Kim，俱乐部现在处于，先发队员中名gold处于黄金期");

    // The card mature, at 0.9, lies between the two bands and the other id has no stored card, so
    // no candidate is left and the text ends after the club.
    ConfigDao::setString("crew", crewOf({"mature", "bench-not-starter"}));
    EXPECT_EQ(CardDao::getClubInfoTips(), "早上好Kim，俱乐部现在处于");
}

TEST_F(CardDrawTest, GreetingStopsAtTheClubWhenDataIsMissingOrBroken) {
    setLocalTime(13, 0);
    EXPECT_EQ(CardDao::getClubInfoTips(), "中午好，俱乐部现在处于");
    clubInfo["nickName"] = 5;  // the wrong type ends the greeting early
    EXPECT_EQ(CardDao::getClubInfoTips(), "中午好");
}

}  // namespace
