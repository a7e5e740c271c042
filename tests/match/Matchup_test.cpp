// The match scene's set-up and its minute tick: what the screen shows before the first minute, the
// tick interval of the stored speed, the first tick, goals and their banner, the part feed, the
// clock through stoppage time, the commentary cells, and scripts that cannot be played.
#include "match/Matchup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/PageNames.h"
#include "match/MatchupParts.h"
#include "platform/android/ActivityBridge.h"
#include "tests/match/MatchupFixture.h"

namespace {

using matchtest::MatchupTest;

// Frames of 1/30 s.
constexpr int kFramesPerSecond = 30;

// A row of two counts starts as "0/0", a row of one count as "0", and possession as "50%". Both
// sides must show the same start text, so each row is checked twice.
TEST_F(MatchupTest, BeforeTheFirstMinuteTheBoardIsAtZero) {
    plainTemplates();
    Json::Value s = script(20);
    // This is the opponent's manager. Without it neither manager's name would be on the board, and
    // the search for both names below would fail.
    s["gnn"] = "客帅";
    store(MatchType::League, s);
    Matchup* m = open(MatchType::League);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->isSetUp());
    EXPECT_EQ(m->getType(), 1);
    EXPECT_EQ(m->getClockLabel()->getString(), "0");
    EXPECT_EQ(m->getScoreLabel(kSideHome)->getString(), "0");
    EXPECT_EQ(m->getScoreLabel(kSideGuest)->getString(), "0");
    const char* starts[6] = {"0/0", "0/0", "0", "0", "0/0", "50%"};
    for (int row = 0; row < 6; ++row) {
        for (int side : {kSideHome, kSideGuest})
            EXPECT_EQ(m->getStatLabel(row, side)->getString(), starts[row]);
    }
    for (const char* caption : {"射门/射正", "犯规/越位", "任意球", "角球", "黄牌/红牌", "控球时间"})
        EXPECT_NE(driver.findByText(caption), nullptr) << caption;
    for (const char* name : {"主队", "客队", "主帅", "客帅", ":"})
        EXPECT_NE(driver.findByText(name), nullptr) << name;
    EXPECT_TRUE(m->getLines().empty());
    // The panel in front is named by its tag: 10001 is the process panel, as the tag checks
    // further down confirm, and those tags are what the tabs and the end of the match switch
    // between.
    EXPECT_EQ(m->getCurrentPanel(), 10001);
    // Waiting off the screen on the right: the tab bar, the goal list, the result view, the banner.
    EXPECT_FLOAT_EQ(m->getTabBar()->getPositionX(), 720);
    EXPECT_FLOAT_EQ(m->getGoalPanel()->getPositionX(), 720);
    EXPECT_FLOAT_EQ(m->getResultPanel()->getPositionX(), 720);
    EXPECT_FLOAT_EQ(m->getGoalPanel()->getPositionY(), 89);
    EXPECT_FLOAT_EQ(m->getGoalBanner()->getPositionX(), 720);
    EXPECT_EQ(m->getProcessPanel()->getTag(), 10001);
    EXPECT_EQ(m->getGoalPanel()->getTag(), 10002);
    EXPECT_EQ(m->getResultPanel()->getTag(), 10003);
    EXPECT_FLOAT_EQ(m->getTipBar()->getPositionY(), 0);
    ASSERT_NE(m->getSkipButton(), nullptr);
    EXPECT_EQ(m->getSkipButton()->getTitleText(), "跳过");
    EXPECT_EQ(m->getSkipButton()->getZOrder(), 10);
    EXPECT_EQ(m->getTipLabel()->getString(), "");
    EXPECT_FLOAT_EQ(m->getTipLabel()->getContentSize().width, 500);
    EXPECT_EQ(m->getGoalTab()->getTitleText(), "进球");
    EXPECT_EQ(m->getResultTab()->getTitleText(), "赛果");
    EXPECT_EQ(m->getProcessTab()->getTitleText(), "赛程");
    EXPECT_EQ(m->getResultTab()->getNormalTexture(), "matchup_button_select.png");
    EXPECT_EQ(m->getGoalTab()->getNormalTexture(), "matchup_button_other.png");
    EXPECT_EQ(m->getFlag(kSideHome)->getPictureName(), "flag/3.png");
    EXPECT_EQ(m->getFlag(kSideGuest)->getPictureName(), "flag/5.png");
    EXPECT_EQ(effects("sound/matchup_start.mp3"), 1u);
    EXPECT_EQ(driver.find({Matchup::kLayerTag})->getZOrder(), 0);
}

TEST_F(MatchupTest, TheBoardBannerAndFlagsKeepTheirGeometry) {
    plainTemplates();
    store(MatchType::League, script(20));
    Matchup* m = open(MatchType::League);
    ASSERT_NE(m, nullptr);
    // The statistics rows 40 apart, from the first row's top at 1030 down.
    for (int row = 0; row < 6; ++row) {
        for (int side : {kSideHome, kSideGuest}) {
            // The expected height goes through the same placeAt conversion as the scene, so the
            // numbers are design coordinates: row 0 is at 1030 and row 5 at 1030 - 200 = 830.
            EXPECT_FLOAT_EQ(m->getStatLabel(row, side)->getPositionY(), matchparts::placeAt(0, 1030 - 40 * row).y)
                << row << " " << side;
        }
    }
    // The banner stretched over the width of the scene.
    EXPECT_FLOAT_EQ(m->getGoalBanner()->getScaleX(), 1.735f);
    EXPECT_FLOAT_EQ(m->getGoalBanner()->getScaleY(), 1.484f);
    // The flags meet at the middle of their strip, 110 up.
    for (int side : {kSideHome, kSideGuest}) {
        EXPECT_FLOAT_EQ(m->getFlag(side)->getPositionX(), matchparts::placeAt(360, 110).x) << side;
        EXPECT_FLOAT_EQ(m->getFlag(side)->getPositionY(), matchparts::placeAt(360, 110).y) << side;
    }
    // The wobble: in its first 0.075 s each flag moves 40 out (the club's right, the opponent's
    // left) and 30 up, turning 10 degrees; by 0.1 s it stands 30 up.
    const engine::Point home = m->getFlag(kSideHome)->getPosition();
    // Both start points are read before any frame runs, because the wobble is checked as a
    // distance from them and not as an absolute place.
    const engine::Point guest = m->getFlag(kSideGuest)->getPosition();
    // Two frames are 0.0667 s, still inside the first move of 0.075 s. The share done is 0.0667 /
    // 0.075 = 0.889, so the club's flag should be about 35.6 to the right, 26.7 up and turned by
    // 8.9 degrees.
    driver.frames(2);
    const float t = 2.0f / kFramesPerSecond / 0.075f;  // the share of the first move done
    EXPECT_NEAR(m->getFlag(kSideHome)->getPositionX() - home.x, 40 * t, 0.01f);
    EXPECT_NEAR(m->getFlag(kSideHome)->getPositionY() - home.y, 30 * t, 0.01f);
    EXPECT_NEAR(m->getFlag(kSideGuest)->getPositionX() - guest.x, -40 * t, 0.01f);
    EXPECT_NEAR(m->getFlag(kSideHome)->getRotation(), 10 * t, 0.01f);
    EXPECT_NEAR(m->getFlag(kSideGuest)->getRotation(), -10 * t, 0.01f);
    // The third frame brings the time to 0.1 s, past the first move. Only the height is checked
    // here, since the sideways part is already on its way to another value.
    driver.frames(1);
    EXPECT_NEAR(m->getFlag(kSideHome)->getPositionY() - home.y, 30, 0.01f);
    EXPECT_NEAR(m->getFlag(kSideGuest)->getPositionY() - guest.y, 30, 0.01f);
}

// Every 48-bit draw 20: the flags' lift of a minute is 0.
class LevelFlagsRandom : public Posix48Random {
public:
    long lrand48() override { return 20; }
    // A constant here keeps whatever is chosen through rand() the same on every run.
    int rand() override { return 0; }
};

// Checks the height that the flags move to in a minute when the random lift is zero. The random
// source has to be in place before the scene opens, so that no draw is made from the game's own
// generator.
TEST_F(MatchupTest, AMoveTakesTheFlagsTo115PlusTheLift) {
    Random::setSource(std::make_shared<LevelFlagsRandom>());
    plainTemplates();
    store(MatchType::League, script(20));
    Matchup* m = open(MatchType::League);
    ASSERT_NE(m, nullptr);
    // The wobble also changes the height, so it is stopped before the start point is read.
    // Otherwise two actions would work on the same position and the straight-line estimate below
    // would not hold.
    for (int side : {kSideHome, kSideGuest}) m->getFlag(side)->stopAllActions();  // no wobble
    const float start = m->getFlag(kSideHome)->getPositionY();
    m->doEvent();
    driver.frames(44);  // 44 of the move's 45 frames; the next tick comes at frame 45
    // The move is linear over one interval of 45 frames, so after 44 of them 44/45 of the way is
    // done. The difference is a float and is multiplied first, so no integer division cuts the
    // fraction to zero.
    const float expected = start + (matchparts::placeAt(0, 115).y - start) * 44 / 45;
    EXPECT_NEAR(m->getFlag(kSideHome)->getPositionY(), expected, 0.3f);
    EXPECT_NEAR(m->getFlag(kSideGuest)->getPositionY(), expected, 0.3f);
}

// The game's generator, recording its seeds.
class SeedLog : public Posix48Random {
public:
    // The seed is noted and then passed on, so the draws after it are those of the real generator.
    void srand48(long seed) override {
        seeds.push_back(seed);
        Posix48Random::srand48(seed);
    }
    int rand() override { return 0; }
    std::vector<long> seeds;
};

TEST_F(MatchupTest, TheGeneratorIsSeededOnceFromTheMicrosecondsOfTheSetUp) {
    plainTemplates();
    store(MatchType::League, script(40));
    // The test keeps its own shared pointer next to the one given to Random, so the recorded seeds
    // can be read after the match has run.
    auto log = std::make_shared<SeedLog>();
    Random::setSource(log);
    engine::Clock::setMicros(matchtest::kStartMicros);
    Matchup* m = open(MatchType::League);
    // Thirty minutes at 1.5 s: the ticks draw on from the one seed, whatever the clock reads then.
    driver.advance(30 * 1.5 + 0.1);
    // The advance covers 45.1 s, which holds 30 ticks of 1.5 s. The first tick plays index 0, so
    // the thirtieth stands at index 29.
    EXPECT_EQ(m->getPlay().minuteIndex(), 29);
    // The whole list is compared, not just its first entry: a second seeding during any of the
    // thirty ticks would add an element and fail here.
    EXPECT_EQ(log->seeds, std::vector<long>{250000});
}

// The two managers' names appear together or not at all. The club's own name is what is searched
// for, once with the member "gnn" absent and once with it present but null.
TEST_F(MatchupTest, WithoutTheOpponentsManagerNoNicknameShows) {
    plainTemplates();
    store(MatchType::League, script(20));
    open(MatchType::League);
    EXPECT_EQ(driver.findByText("主帅"), nullptr);
    Json::Value s = script(20);
    s["gnn"] = Json::Value();  // present but null
    store(MatchType::Ranked, s);
    open(MatchType::Ranked);
    EXPECT_EQ(driver.findByText("主帅"), nullptr);
}

// Speeds 1, 2 and 3 give 1.5, 0.9 and 0.55 s, while an empty or unknown value falls back to 1.5 s.
// Each case checks the stored interval first and then the frame at which the first line really
// appears.
TEST_F(MatchupTest, StoredSpeedGivesTheTickInterval) {
    plainTemplates();
    struct Case {
        const char* stored;  // nullptr: no key
        float seconds;
    } cases[] = {{"1", 1.5f}, {"2", 0.9f}, {"3", 0.55f}, {nullptr, 1.5f}, {"7", 1.5f}};
    for (const Case& c : cases) {
        if (c.stored) {
            ConfigDao::setString("speed_acct-1", c.stored);
        } else {
            // The cases share one config, so the value "3" of the case before must be overwritten
            // here. An empty text then has to act like an absent speed.
            ConfigDao::setString("speed_acct-1", "");
        }
        store(MatchType::League, script(20));
        Matchup* m = open(MatchType::League);
        EXPECT_FLOAT_EQ(m->getTickInterval(), c.seconds) << (c.stored ? c.stored : "none");
        // The first tick comes one interval after the set-up.
        const int frames = static_cast<int>(c.seconds * kFramesPerSecond + 0.5f);
        // For 1.5 s the interval is 45 frames: after 43 nothing may have been told, and after 46
        // exactly one line. For 0.55 s the 16.5 frames round to 17, giving checks at 15 and 18.
        // The margins absorb float rounding, and the second tick is still far off.
        driver.frames(frames - 2);
        EXPECT_TRUE(m->getLines().empty()) << c.seconds;
        driver.frames(3);
        EXPECT_EQ(m->getLines(), std::vector<std::string>{"比赛开始"}) << c.seconds;
    }
}

// Two conditions must meet for the title "下一步": the match is a league match and "sbc" is not zero.
// The values 1 and 5 give the same title, and the other types with 5 show that the member alone is
// not enough.
TEST_F(MatchupTest, CloseButtonReadsNextOnlyAfterTheSeasonsLastLeagueMatch) {
    plainTemplates();
    struct Case {
        MatchType type;
        int sbc;
        const char* title;
    } cases[] = {{MatchType::League, 0, "关闭"},    {MatchType::League, 5, "下一步"},
                 {MatchType::League, 1, "下一步"},  {MatchType::Ranked, 5, "关闭"},
                 {MatchType::Challenge, 5, "关闭"}, {MatchType::Group, 5, "关闭"},
                 {MatchType::Road, 5, "关闭"}};
    for (const Case& c : cases) {
        Json::Value s = script(20);
        s["sbc"] = c.sbc;
        store(c.type, s);
        Matchup* m = open(c.type);
        EXPECT_EQ(m->getCloseButton()->getTitleText(), c.title) << static_cast<int>(c.type) << " " << c.sbc;
    }
}

TEST_F(MatchupTest, TheTutorialsFirstMatchHasItsTipAndNoSkip) {
    plainTemplates();
    // The club's state must be set before the scene opens, since the skip button and the tip are
    // decided during set-up.
    clubInfo["statues"] = 1000;
    store(MatchType::League, script(20));
    Matchup* m = open(MatchType::League);
    EXPECT_EQ(m->getSkipButton(), nullptr);
    EXPECT_EQ(driver.findByText("跳过"), nullptr);
    EXPECT_EQ(
        m->getTipLabel()->getString(),
        "比赛开始后，您可以在此处观看比赛进程。还可以看到数据统计，最上方的是双方俱乐部名、比分和主教练名。");
    // The tip label is 700 wide here instead of the usual 500, and the long sentence needs that
    // room.
    EXPECT_FLOAT_EQ(m->getTipLabel()->getContentSize().width, 700);
}

TEST_F(MatchupTest, APresetCopiedAgainAfterADamagedOneGivesTheMatchItsCommentary) {
    // A launch on a damaged preset: the hub's version check asks for a new copy, which arrives.
    std::ofstream(dir + "damaged.sqlite") << "this is not a database, just some bytes of text........";
    std::filesystem::rename(dir + "damaged.sqlite", dir + "preset.sqlite");
    // The manager is reset after the damaged file has taken the preset's name, so that the version
    // check meets this file and not a database opened earlier.
    KompexSQLiteManage::resetForTests(dir);
    KompexSQLiteManage::getInstance()->checkPreset();
    // The request is only recorded by the activity used in the tests. The copy itself is then made
    // by the call below, as the platform would do it.
    ASSERT_EQ(android::RecordingActivity::instance().callsOf("copyPreset").size(), 1u);
    copyPreset();

    std::vector<std::string> problems;
    // The current level is kept so that both the sink and its level can be put back afterwards.
    // Without that, later tests would run with the limit of this one.
    const engine::LogLevel level = engine::logLevel();
    engine::LogSink previous = engine::setLogSink(
        [&problems](engine::LogLevel, const std::string& line) { problems.push_back(line); },
        engine::LogLevel::Warn);
    store(MatchType::League, script(20));
    Matchup* m = open(MatchType::League);
    for (int i = 0; i < 6; ++i) m->doEvent();
    // The sink holds a reference to the local list of problems, so it is replaced before the first
    // assertion that could leave the test early.
    engine::setLogSink(previous, level);
    ASSERT_GE(m->getLines().size(), 6u);
    for (size_t i = 1; i < m->getLines().size(); ++i) EXPECT_FALSE(m->getLines()[i].empty()) << i;
    // The message is evaluated only when the expectation fails, that is when the list has at least
    // one element, so front() is never called on an empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(MatchupTest, FirstTickIsTheKickOffAndMovesTheFlags) {
    plainTemplates();
    store(MatchType::League, script(20));
    Matchup* m = open(MatchType::League);
    const engine::Point before = m->getFlag(kSideHome)->getPosition();
    m->doEvent();
    EXPECT_EQ(m->getLines(), std::vector<std::string>{"比赛开始"});
    // The kick-off belongs to neither club, so its side is 0, and the cell later keeps the label's
    // own colour for it.
    EXPECT_EQ(m->getSides(), std::vector<int>{0});
    EXPECT_EQ(m->getClockLabel()->getString(), "0");
    EXPECT_EQ(m->getStatLabel(0, kSideHome)->getString(), "0/0");
    EXPECT_EQ(m->getStatLabel(5, kSideGuest)->getString(), "50%");
    // The flags move toward the ball's place in one interval: x = position x 550 / 100, the club's flag
    // 10 to the right of it, the opponent's 10 to the left.
    const float target = m->getPlay().flagPosition() * 5.5f;
    driver.frames(44);  // the move is all but done; the next tick comes at frame 45
    const engine::Point after = m->getFlag(kSideHome)->getPosition();
    EXPECT_TRUE(before.x != after.x || before.y != after.y);
    // With a ball position of 50, for example, the target is 275 and the flags end at 285 and 265.
    // The tolerance of 8 covers the last forty-fifth of the way, which is still to be covered at
    // this frame.
    EXPECT_NEAR(m->getFlag(kSideHome)->getPositionX(), target + 10, 8);
    EXPECT_NEAR(m->getFlag(kSideGuest)->getPositionX(), target - 10, 8);
}

// Follows one goal of each club through the text, the side, the score and the banner. The club's
// banner comes in from the left and the opponent's from the right.
TEST_F(MatchupTest, GoalsAreToldByTheirSideWithTheBannerFromTheirEnd) {
    std::map<int, std::string> t;
    // The other event types get a fixed text without a name, so a line with a scorer can only come
    // from the goal template set below for type 1.
    for (int type = 2; type <= 11; ++type) t[type] = R"({"s":"平常"})";
    t[1] = R"({"e":[1,0,0,0,0,0,0,1,0],"1":"ao","s":"%s进球"})";
    setTemplates(t);
    Json::Value s = script(20, 1, 1);
    addGoal(s, 2, true, "主锋二", 2);
    addGoal(s, 6, false, "客卫一", 6);
    store(MatchType::League, s);
    Matchup* m = open(MatchType::League);
    // Three ticks play the indexes 0, 1 and 2, and the club's goal was put at index 2.
    for (int i = 0; i < 3; ++i) m->doEvent();
    EXPECT_EQ(m->getLines().back(), "主锋二进球");
    EXPECT_EQ(m->getSides().back(), kSideHome);
    EXPECT_EQ(m->getScoreLabel(kSideHome)->getString(), "1");
    EXPECT_EQ(effects("sound/goal.mp3"), 1u);
    // The banner enters from the left, the flags hide until it has gone.
    EXPECT_FLOAT_EQ(m->getGoalBanner()->getPositionX(), -720);
    EXPECT_FALSE(m->getFlag(kSideHome)->isVisible());
    EXPECT_FALSE(m->getFlag(kSideGuest)->isVisible());
    // Six frames are 0.2 s, the time the banner takes to slide from the edge to the middle.
    driver.frames(6);
    EXPECT_NEAR(m->getGoalBanner()->getPositionX(), 0, 1);
    // The banner stands for 90 frames and leaves in 6, with one frame to spare. The regular ticks
    // go on during these frames, so the next goal is approached by the minute index and not by a
    // fixed number of calls.
    driver.frames(3 * 30 + 6 + 1);
    EXPECT_NEAR(m->getGoalBanner()->getPositionX(), 720, 1);
    EXPECT_TRUE(m->getFlag(kSideHome)->isVisible());
    EXPECT_TRUE(m->getFlag(kSideGuest)->isVisible());

    while (m->getPlay().minuteIndex() < 6) m->doEvent();
    EXPECT_EQ(m->getLines().back(), "客卫一进球");
    EXPECT_EQ(m->getSides().back(), kSideGuest);
    EXPECT_EQ(m->getScoreLabel(kSideGuest)->getString(), "1");
    // The first banner also ended its way at 720, so this position alone does not prove a new
    // entry. The move to 0 within the next six frames does.
    EXPECT_FLOAT_EQ(m->getGoalBanner()->getPositionX(), 720);
    driver.frames(6);
    EXPECT_NEAR(m->getGoalBanner()->getPositionX(), 0, 1);
}

TEST_F(MatchupTest, ThreePartsAtOnePointFiveSecondsShowAtZeroHalfAndOneSecond) {
    std::map<int, std::string> t;
    // Every type gets the same three parts, so the result does not depend on which event type is
    // drawn for a minute.
    for (int type = 1; type <= 11; ++type) t[type] = R"({"s":"一|二|三"})";
    setTemplates(t);
    store(MatchType::League, script(20));
    Matchup* m = open(MatchType::League);
    // Frame by frame: when each line arrives.
    std::vector<int> arrivals;
    // The loop runs for 136 frames, one more than three intervals of 45, so that the third tick at
    // frame 135 is surely included.
    for (int frame = 1; frame <= 3 * 45 + 1; ++frame) {
        const size_t before = m->getLines().size();
        driver.frames(1);
        // Several lines could arrive in the same frame. Each gets its own entry, so the indexes of
        // the arrivals match the indexes of the lines.
        for (size_t k = before; k < m->getLines().size(); ++k) arrivals.push_back(frame);
    }
    // The kick-off at 45, the second minute at 90 with its parts 15 and 30 frames later, the third at 135.
    ASSERT_GE(arrivals.size(), 5u);
    EXPECT_EQ(arrivals[0], 45);
    EXPECT_EQ(arrivals[1], 90);
    EXPECT_EQ(arrivals[2], 105);
    EXPECT_EQ(arrivals[3], 120);
    EXPECT_EQ(arrivals[4], 135);
    const std::vector<std::string>& lines = m->getLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"比赛开始", "一", "二", "三", "一"}));
    // The side is chosen once for a minute, and its later parts keep it even though they are shown
    // by a delayed call.
    for (size_t k = 1; k < 4; ++k) EXPECT_EQ(m->getSides()[k], m->getSides()[1]);
    EXPECT_NE(m->getSides()[1], kSideNeutral);
}

TEST_F(MatchupTest, ClockShowsTheMinuteOfEachEntryThroughStoppageTime) {
    plainTemplates();
    Json::Value s = script(95);
    s["fit"] = 2;
    store(MatchType::League, s);
    Matchup* m = open(MatchType::League);
    std::map<int, std::string> shown;
    // Each call must move the play by exactly one entry. The assertion stops the test at once if
    // an index is skipped, since all later clock texts would then be compared with the wrong
    // minute.
    for (int index = 0; index < 95; ++index) {
        m->doEvent();
        ASSERT_EQ(m->getPlay().minuteIndex(), index);
        shown[index] = m->getClockLabel()->getString();
    }
    // With "fit" at 2 the clock stands at 45 for the two extra entries 46 and 47. Index 48 then
    // shows 48 - 2 = 46 and index 92 shows 90, where the clock stays for the last two entries.
    const std::map<int, std::string> expected = {{0, "0"},   {44, "44"}, {45, "45"}, {46, "45"}, {47, "45"},
                                                 {48, "46"}, {91, "89"}, {92, "90"}, {93, "90"}, {94, "90"}};
    for (const auto& e : expected) EXPECT_EQ(shown[e.first], e.second) << e.first;
}

TEST_F(MatchupTest, CommentaryCellsAreBuiltOnceWithTheirHeightAndColours) {
    // A row holds 56 half-width characters, and a Chinese character counts as two. So 56 letters
    // or 28 Chinese characters fill one row exactly, and one more of either needs a second row.
    std::string half56(56, 'a'), half57(57, 'a'), cjk28, cjk29;
    for (int i = 0; i < 28; ++i) cjk28 += "中";
    cjk29 = cjk28 + "中";
    Json::Value s = script(20);
    store(MatchType::League, s);
    std::map<int, std::string> t;
    for (int type = 1; type <= 11; ++type)
        t[type] = R"({"s":")" + half56 + "|" + half57 + "|" + cjk28 + "|" + cjk29 + "\"}";
    setTemplates(t);
    Matchup* m = open(MatchType::League);
    m->doEvent();
    m->doEvent();
    driver.frames(40);  // the later parts arrive (every 0.375 s), before the next tick
    ASSERT_EQ(m->getLines().size(), 5u);
    ui::TableView* table = m->getCommentaryTable();
    const float heights[5] = {40, 40, 80, 40, 80};
    for (unsigned int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(m->tableCellSizeForIndex(table, i).height, heights[i]) << i;
        EXPECT_FLOAT_EQ(m->tableCellSizeForIndex(table, i).width, 720);
    }
    EXPECT_FLOAT_EQ(m->cellSizeForTable(table).height, 40);
    EXPECT_EQ(m->numberOfCellsInTableView(table), 5u);

    ui::TableViewCell* cell = m->tableCellAtIndex(table, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(m->tableCellAtIndex(table, 2), cell);  // built once, kept
    ASSERT_EQ(cell->getChildrenCount(), 2u);
    auto* shade = dynamic_cast<engine::LayerColor*>(cell->getChildren()[0]);
    auto* text = dynamic_cast<engine::LabelTTF*>(cell->getChildren()[1]);
    ASSERT_NE(shade, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(shade->getColor(), engine::Color3B(221, 221, 221));  // even row
    EXPECT_EQ(shade->getOpacity(), 155);
    EXPECT_FLOAT_EQ(shade->getContentSize().height, 80);
    EXPECT_EQ(text->getString(), half57);
    EXPECT_FLOAT_EQ(text->getFontSize(), 25);
    EXPECT_FLOAT_EQ(text->getPositionX(), 5);
    // The text keeps a margin inside the cell of 80: it starts 3 below the top and is 74 high.
    // Across, it leaves 5 on each side, so 720 becomes 710.
    EXPECT_FLOAT_EQ(text->getPositionY(), 77);
    EXPECT_FLOAT_EQ(text->getDimensions().width, 710);
    EXPECT_FLOAT_EQ(text->getDimensions().height, 74);
    // The side of this minute is drawn at random, so the expected colour is taken from the
    // recorded side: blue for the club, red for the opponent.
    const engine::Color3B sideColour =
        m->getSides()[2] == kSideHome ? engine::Color3B(0, 0, 255) : engine::Color3B(255, 0, 0);
    EXPECT_EQ(text->getColor(), sideColour);
    auto* odd = dynamic_cast<engine::LayerColor*>(m->tableCellAtIndex(table, 1)->getChildren()[0]);
    EXPECT_EQ(odd->getColor(), engine::Color3B(255, 255, 255));
    auto* kickOff = dynamic_cast<engine::LabelTTF*>(m->tableCellAtIndex(table, 0)->getChildren()[1]);
    EXPECT_EQ(kickOff->getColor(), engine::LabelTTF::create()->getColor());  // neutral: the label's own
    // Filled from the bottom, the newest line in view at the top.
    EXPECT_EQ(table->getVerticalFillOrder(), ui::TableViewFillOrder::BottomUp);
    EXPECT_NE(table->cellAtIndex(4), nullptr);
}

TEST_F(MatchupTest, ALongCommentaryShowsItsNewestLineAtTheTop) {
    plainTemplates();
    store(MatchType::League, script(40));
    Matchup* m = open(MatchType::League);
    // Thirty lines of one row: 1200 points in a view of 559.
    for (int i = 0; i < 30; ++i) m->doEvent();
    ASSERT_EQ(m->getLines().size(), 30u);
    ui::TableView* table = m->getCommentaryTable();
    ASSERT_NE(table->cellAtIndex(29), nullptr);
    // Only the cells in view are held by the table, so the oldest line, far below the lower edge,
    // has none.
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    const engine::Rect newest = table->rectForCellAtIndex(29);
    // Index 29 has its top edge at 30 x 40 = 1200 in the content. For it to touch the upper edge
    // of the view the offset must be 559 - 1200 = -641.
    EXPECT_FLOAT_EQ(newest.origin.y + newest.size.height + table->getContentOffset().y, 559);
}

TEST_F(MatchupTest, AScriptWithoutEntriesEndsAtTheFirstTickWithTheStoredScore) {
    plainTemplates();
    Json::Value s = script(0, 2, 1);
    // The member is removed altogether, which is a different case from an empty list of entries.
    s.removeMember("process");
    store(MatchType::Ranked, s);
    Matchup* m = open(MatchType::Ranked);
    driver.frames(46);
    EXPECT_TRUE(m->isEnded());
    // The end is told in the very first tick, and no kick-off line comes before it. The score 2:1
    // is taken from the stored result, as no entry could have counted it up.
    EXPECT_EQ(m->getLines(), std::vector<std::string>{"比赛结束"});
    EXPECT_EQ(m->getScoreLabel(kSideHome)->getString(), "2");
    EXPECT_EQ(m->getScoreLabel(kSideGuest)->getString(), "1");
    EXPECT_EQ(m->getCurrentPanel(), 10003);
}

TEST_F(MatchupTest, AScriptThatCannotBePlayedIsEmptiedAndTheHubComesBack) {
    // Besides an empty text and broken JSON, the list has an array and a string. Those parse well,
    // but a script must be an object.
    for (const char* text : {"", "not json", "[1,2]", "\"text\"", "{\"hs\":"}) {
        ConfigDao::setString("pvp_json", text);
        open(MatchType::Ranked);
        driver.frames(2);
        EXPECT_EQ(front(), "Manage") << text;
        // The stored text is emptied as well, so the same unplayable script is not met again at
        // the next opening.
        EXPECT_EQ(ConfigDao::getStringForKey("pvp_json"), "") << text;
    }
    EXPECT_TRUE(logs.contains("no playable script under pvp_json"));
    // A type without a key has nothing to play either.
    driver.run(Matchup::scene(4));
    driver.frames(2);
    EXPECT_EQ(front(), "Manage");
}

TEST_F(MatchupTest, TheSceneIsInThePageRegistryUnderItsName) {
    plainTemplates();
    store(MatchType::Road, script(20));
    // The registry passes its number on as the match type: 6 is the road match stored above, and
    // the layer reports it back.
    engine::Node* made = hub::PageFactory::make(pages::kMatchup, 6);
    auto* scene = dynamic_cast<engine::Scene*>(made);
    ASSERT_NE(scene, nullptr);
    driver.run(scene);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->getType(), 6);
    EXPECT_EQ(layer()->getTag(), 1000);
}

}  // namespace
