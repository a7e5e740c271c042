#include "app/Global.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "tests/support/GameTest.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string text;
    int characters;  // strlenUTF8
    int width;       // strlen2UTF8
};

TEST(GlobalUtf8, LeadByteLengths) {
    struct LeadCase {
        unsigned char lead;
        int length;
    };
    const std::vector<LeadCase> cases = {
        {0x00, 1}, {0x41, 1}, {0x7F, 1},  // bit 7 clear
        {0xC3, 2}, {0xDF, 2}, {0x80, 2},  // bit 5 clear (bit 6 is not looked at)
        {0xE4, 3}, {0xEF, 3}, {0xA0, 3},  // bit 5 set, bit 4 clear
        {0xF0, 4}, {0xF7, 4}, {0xFF, 4},  // bit 4 set
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Global::getUTF8Length(static_cast<char>(c.lead)), c.length) << std::hex << int(c.lead);
    }
}

TEST(GlobalUtf8, CountsCharactersAndWidth) {
    const std::vector<Utf8Case> cases = {
        {"two letters and an ideograph", "ab中", 3, 4},
        {"empty", "", 0, 0},
        {"latin with accent", "é", 1, 1},
        {"ideographs", "球员卡", 3, 6},
        {"four-byte character", "\xF0\x9F\x98\x80", 1, 2},
        {"mixed", "VIP 15天", 7, 8},
        {"truncated ideograph at the end", "ab\xE4\xB8", 3, 4},
        {"lone lead byte of four", "\xFF", 1, 2},
        {"continuation byte as lead",
         "\x80"
         "a",
         1, 1},
        {"four-byte lead cut after one byte", "x\xF0", 2, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Global::strlenUTF8(c.text), c.characters) << c.name;
        EXPECT_EQ(Global::strlen2UTF8(c.text), c.width) << c.name;
    }
}

TEST(GlobalUtf8, PrefixOfCharacters) {
    struct PrefixCase {
        const char* name;
        std::string text;
        int n;
        std::string expected;
    };
    const std::vector<PrefixCase> cases = {
        {"two letters of three characters", "ab中", 2, "ab"},
        {"n above the count gives the whole text", "ab中", 5, "ab中"},
        {"n equal to the count", "ab中", 3, "ab中"},
        {"ideographs", "球员卡名", 2, "球员"},
        {"zero", "ab中", 0, ""},
        {"negative", "ab中", -3, ""},
        {"empty text", "", 4, ""},
        // A character cut off at the end is left out rather than read past the end.
        {"truncated ideograph", "ab\xE4\xB8", 3, "ab"},
        {"truncated ideograph, large n", "ab\xE4\xB8", 10, "ab"},
        {"lone four-byte lead", "\xFF", 1, ""},
        {"four-byte character whole",
         "\xF0\x9F\x98\x80"
         "a",
         1, "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Global::substrUTF8(c.text, c.n), c.expected) << c.name;
    }
}

TEST(GlobalSplit, FollowsTokenRules) {
    struct SplitCase {
        std::string text;
        std::string delimiters;
        std::vector<std::string> fields;
    };
    const std::vector<SplitCase> cases = {
        {"ab,,cd,", ",", {"ab", "cd"}},  // two fields, two delimiters between, one at the end
        {",,a", ",", {"a"}},
        {"a", ",", {"a"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"1,2,3", ",", {"1", "2", "3"}},
        {"a b;c", " ;", {"a", "b", "c"}},
        {"; a;;b ", " ;", {"a", "b"}},
        {"abc", "", {"abc"}},
        {"球员,教练", ",", {"球员", "教练"}},
        {"x|y", ",", {"x|y"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Global::split(c.text, c.delimiters), c.fields)
            << "'" << c.text << "' by '" << c.delimiters << "'";
    }
}

class GlobalFrame : public testsupport::GameTest {};

TEST_F(GlobalFrame, DesignPointsScaleOnlyY) {
    struct PointCase {
        float scale;
        engine::Point z, c;
        float x, y;
        engine::Point fromCorner, fromCentre;
    };
    const std::vector<PointCase> cases = {
        {1.0f, {0, 0}, {360, 600}, 0, 1200, {0, 1200}, {360, 1800}},  // top-left corner
        {1.0f, {0, 0}, {360, 600}, 720, 0, {720, 0}, {1080, 600}},
        {0.5f, {0, 0}, {360, 300}, 100, 200, {100, 100}, {460, 400}},
        {1.5f, {10, 20}, {360, 900}, -40, -100, {-30, -130}, {320, 750}},
    };
    for (const auto& c : cases) {
        gameScale = c.scale;
        pointZ = c.z;
        pointC = c.c;
        EXPECT_EQ(Global::bhpz(c.x, c.y), c.fromCorner) << c.x << "," << c.y << " scale " << c.scale;
        EXPECT_EQ(Global::bhpc(c.x, c.y), c.fromCentre) << c.x << "," << c.y << " scale " << c.scale;
    }
    EXPECT_EQ(Global::bhSize(engine::Size(690, 768)), engine::Size(690, 768));
}

class GlobalClock : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const char* tz = std::getenv("TZ");
        hadTz = tz != nullptr;
        if (hadTz) savedTz = tz;
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz) {
            setenv("TZ", savedTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        GameTest::TearDown();
    }
    bool hadTz = false;
    std::string savedTz;
};

constexpr int64_t kWrap = int64_t{1} << 32;  // milliseconds in one turn of the 32-bit counter

TEST_F(GlobalClock, MillisecondNowWrapsIn32Bits) {
    // The first wrap of the 32-bit millisecond counter after 2026-01-01 00:00:00 UTC.
    const int64_t turns = (int64_t{1767225600} * 1000) / kWrap + 1;
    const int64_t wrapMs = turns * kWrap;
    engine::Clock::setMicros((wrapMs - 300) * 1000 + 456);  // 300 ms before the wrap, a part-millisecond in

    const uint32_t before = Global::millisecondNow();
    EXPECT_EQ(before, 0xFFFFFFFFu - 299u);

    struct Step {
        int64_t advanceMs;
        uint32_t now;    // reading after the step
        uint32_t since;  // milliseconds since `before`
    };
    const std::vector<Step> steps = {
        {299, 0xFFFFFFFFu, 299},  // the last value before the wrap
        {1, 0u, 300},             // the wrap
        {699, 699u, 999},         // a click within 1000 ms of `before` is still within
        {1, 700u, 1000},
        {5000, 5700u, 6000},
    };
    for (const auto& s : steps) {
        engine::Clock::advanceMicros(s.advanceMs * 1000);
        EXPECT_EQ(Global::millisecondNow(), s.now) << "after " << s.advanceMs;
        EXPECT_EQ(Global::millisecondsSince(before), s.since) << "after " << s.advanceMs;
    }
}

TEST_F(GlobalClock, MillisecondNowBeforeTheEpochKeepsCounting) {
    // 1.5 ms before the epoch is millisecond -2 (rounded down), i.e. 2^32 - 2.
    engine::Clock::setMicros(-1500);
    const uint32_t before = Global::millisecondNow();
    EXPECT_EQ(before, 0xFFFFFFFEu);
    engine::Clock::advanceMicros(3000);  // 1.5 ms after the epoch: millisecond 1
    EXPECT_EQ(Global::millisecondNow(), 1u);
    EXPECT_EQ(Global::millisecondsSince(before), 3u);
}

TEST_F(GlobalClock, TimestampAndMillisecondsToday) {
    // 2023-11-14 22:13:20.250 UTC
    engine::Clock::setMicros(int64_t{1700000000} * 1000000 + 250000);
    EXPECT_EQ(Global::timestamp(), 1700000000);
    EXPECT_EQ(Global::millisecondToday(), (22 * 3600 + 13 * 60 + 20) * 1000 + 250);
}

TEST_F(GlobalClock, GetTimeIsTheServerClock) {
    // A server clock 100 s behind the local one: 22:13:20 local is 22:11:40 on the server.
    engine::Clock::setSeconds(1700000000);
    timestampFix = 100;
    const struct tm* server = Global::getTime();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->tm_year, 123);
    EXPECT_EQ(server->tm_mon, 10);
    EXPECT_EQ(server->tm_mday, 14);
    EXPECT_EQ(server->tm_hour, 22);
    EXPECT_EQ(server->tm_min, 11);
    EXPECT_EQ(server->tm_sec, 40);
    EXPECT_EQ(server->tm_wday, 2);  // Tuesday

    // Across midnight: 00:01:00 local with a fix of 100 s is 23:59:20 of the day before.
    engine::Clock::setSeconds(1700006460);  // 2023-11-15 00:01:00 UTC
    server = Global::getTime();
    EXPECT_EQ(server->tm_mday, 14);
    EXPECT_EQ(server->tm_hour, 23);
    EXPECT_EQ(server->tm_min, 59);
    EXPECT_EQ(server->tm_sec, 20);

    // A server clock ahead of the local one (negative fix).
    engine::Clock::setSeconds(1700000000);
    timestampFix = -40;
    server = Global::getTime();
    EXPECT_EQ(server->tm_hour, 22);
    EXPECT_EQ(server->tm_min, 14);
    EXPECT_EQ(server->tm_sec, 0);
}

}  // namespace
