// The playback of a script without the screen: rates, the minute tick's draws, goals, sides, event
// kinds, names and the statistics a template adds. Every draw comes from a scripted source, so each
// test names the draws it makes.
#include "match/MatchPlay.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/JsonUtil.h"
#include "app/Random.h"
#include "tests/support/GameTest.h"

namespace {

// lrand48 answers from a script, then `fallback`; the seeds are kept.
class Draws : public RandomSource {
public:
    void srand48(long seed) override { seeds.push_back(seed); }
    long lrand48() override {
        ++count;
        if (values.empty()) return fallback;
        const long v = values.front();
        values.pop_front();
        return v;
    }
    void srand(unsigned) override {}
    int rand() override { return 0; }

    std::deque<long> values;
    long fallback = 9999;  // misses every check, tells a neutral minute for the guest as type 10
    std::vector<long> seeds;
    int count = 0;
};

// Draws that miss every check of one tick after r1 and r2: two fouls, two offsides, two corners, two
// free kicks, and for each side a shot on target and a shot.
constexpr int kMissesPerTick = 12;

class MatchPlayTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        draws = std::make_shared<Draws>();
        Random::setSource(draws);
        for (int i = 1; i <= 11; ++i)
            templates[i] = R"({"e":[0,0,0,0,0,0,0,0,0],"s":"事件)" + std::to_string(i) + "\"}";
    }

    // A script of `entries` minutes of ball value 50 and the given score.
    static Json::Value script(int entries, int hs = 0, int gs = 0) {
        Json::Value s(Json::objectValue);
        s["hs"] = hs;
        s["gs"] = gs;
        s["fit"] = 2;
        s["gtn"] = "客队";
        s["playerGk"] = "主门将";
        s["enemeyGk"] = "客门将";
        for (const char* n : {"主锋一", "主锋二"}) s["playerOffencer"].append(n);
        for (const char* n : {"主卫一", "主卫二"}) s["playerDefencer"].append(n);
        for (const char* n : {"客锋一", "客锋二"}) s["enemeyOffencer"].append(n);
        for (const char* n : {"客卫一", "客卫二"}) s["enemeyDefencer"].append(n);
        for (int i = 0; i < entries; ++i) {
            Json::Value e(Json::objectValue);
            e["b"] = 50;
            s["process"].append(e);
        }
        if (entries == 0) s["process"] = Json::Value(Json::arrayValue);
        return s;
    }
    // Puts goal `isPlayer` with the scorer on process entry `entry`.
    static void addGoal(Json::Value& s, int entry, bool isPlayer, const std::string& card) {
        Json::Value g(Json::objectValue);
        g["isPlayer"] = isPlayer;
        g["card"] = card;
        g["pos"] = 0;
        g["time"] = entry;
        s["process"][entry]["goal"].append(static_cast<int>(s["goalList"].size()));
        s["goalList"].append(g);
    }

    // A play of the script, past its kick-off. The rate draws are all 0 but for the corners (1), so
    // over 12 entries every rate lies between 1 and 9999: a check drawing 0 hits and 9999 misses.
    std::unique_ptr<MatchPlay> begin(const Json::Value& s) {
        auto play = std::make_unique<MatchPlay>([this](int type) {
            told.push_back(type);
            return templates.count(type) ? templates[type] : std::string();
        });
        EXPECT_TRUE(play->load(s, "主队"));
        for (long r : {0, 0, 0, 0, 0, 0, 1, 1, 0, 0}) draws->values.push_back(r);
        play->start(42);
        draws->values.push_back(50);  // r1 of the kick-off
        draws->values.push_back(20);  // r2
        EXPECT_EQ(play->next().parts, std::vector<std::string>{"比赛开始"});
        return play;
    }
    // The draws of one tick: r1 and r2, then the checks in order (misses where not given).
    void tick(std::vector<long> checks = {}) {
        draws->values.push_back(0);
        draws->values.push_back(0);
        for (long c : checks) draws->values.push_back(c);
    }

    std::shared_ptr<Draws> draws;
    std::map<int, std::string> templates;
    std::vector<int> told;
};

TEST_F(MatchPlayTest, TickIntervalByStoredSpeed) {
    struct Case {
        int speed;
        float seconds;
    } cases[] = {{1, 1.5f}, {2, 0.9f}, {3, 0.55f}, {0, 1.5f}, {7, 1.5f}, {-2, 1.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MatchPlay::tickInterval(c.speed), c.seconds) << c.speed;
}

TEST_F(MatchPlayTest, ClockShowsStoppageTimeAsFortyFiveAndNinety) {
    struct Case {
        int index, fit, shown;
    } cases[] = {{-1, 2, 0},  {0, 2, 0},   {44, 2, 44}, {45, 2, 45}, {46, 2, 45}, {47, 2, 45},
                 {48, 2, 46}, {91, 2, 89}, {92, 2, 90}, {95, 2, 90}, {46, 1, 45}, {47, 1, 46}};
    for (const Case& c : cases) EXPECT_EQ(MatchPlay::clockMinute(c.index, c.fit), c.shown) << c.index;
}

TEST_F(MatchPlayTest, RatesFollowTheScoreAndTheEntriesInDrawOrder) {
    MatchPlay play([](int) { return std::string(); });
    ASSERT_TRUE(play.load(script(95, 3, 1), "主队"));
    // Highest residues for the home side, lowest for the guest, in the order of the draws.
    draws->values = {17, 0, 2, 0, 3, 0, 15, 0, 5, 0};
    play.start(123456);
    EXPECT_EQ(draws->seeds, std::vector<long>{123456});
    EXPECT_EQ(draws->count, 10);
    const MatchCounts& home = play.rates(kSideHome);
    const MatchCounts& guest = play.rates(kSideGuest);
    EXPECT_EQ(home.fouls, 2315);          // (17 x 10000 + 50000) / 95
    EXPECT_EQ(guest.fouls, 526);          // 50000 / 95
    EXPECT_EQ(home.shotsOnTarget, 736);   // (2 + 3 + 2) x 10000 / 95
    EXPECT_EQ(guest.shotsOnTarget, 315);  // (0 + 1 + 2) x 10000 / 95
    EXPECT_EQ(home.shots, 1473);          // (3 + 3 + 8) x 10000 / 95
    EXPECT_EQ(guest.shots, 947);          // (0 + 1 + 8) x 10000 / 95
    EXPECT_EQ(home.corners, 1578);
    EXPECT_EQ(guest.corners, 0);
    EXPECT_EQ(home.freeKicks, 1052);  // (5 x 10000 + 50000) / 95
    EXPECT_EQ(guest.freeKicks, 526);
    for (int side : {kSideHome, kSideGuest}) {
        EXPECT_EQ(play.rates(side).yellowCards, 1000);
        EXPECT_EQ(play.rates(side).redCards, 100);
        EXPECT_EQ(play.rates(side).offsides, 700);
    }
}

TEST_F(MatchPlayTest, ThreeToOneOverNinetyFiveEntriesGivesHomeShotsOnTargetOf526To736) {
    for (long residue : {0L, 1L, 2L}) {
        MatchPlay play([](int) { return std::string(); });
        ASSERT_TRUE(play.load(script(95, 3, 1), "主队"));
        draws->values = {0, 0, residue, residue, 0, 0, 0, 0, 0, 0};
        play.start(1);
        EXPECT_GE(play.rates(kSideHome).shotsOnTarget, 526);
        EXPECT_LE(play.rates(kSideHome).shotsOnTarget, 736);
        EXPECT_GE(play.rates(kSideGuest).shotsOnTarget, 315);
        EXPECT_LE(play.rates(kSideGuest).shotsOnTarget, 526);
    }
}

TEST_F(MatchPlayTest, WithoutEntriesTheFirstTickEndsWithTheStoredScore) {
    MatchPlay play([](int) { return std::string(); });
    ASSERT_TRUE(play.load(script(0, 2, 1), "主队"));
    play.start(7);
    for (int side : {kSideHome, kSideGuest}) EXPECT_EQ(play.rates(side).fouls, 0);
    const int before = draws->count;
    const MatchMinute end = play.next();
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.parts, std::vector<std::string>{"比赛结束"});
    EXPECT_EQ(end.side, kSideNeutral);
    EXPECT_EQ(draws->count, before);
    EXPECT_EQ(play.goals(kSideHome), 2);
    EXPECT_EQ(play.goals(kSideGuest), 1);
    EXPECT_TRUE(play.next().ended);
}

TEST_F(MatchPlayTest, ScriptsThatAreNoObjectAreRefused) {
    MatchPlay play;
    EXPECT_FALSE(play.load(Json::Value(Json::arrayValue), "主队"));
    EXPECT_FALSE(play.load(Json::Value("text"), "主队"));
    // Odd members read as empty: nothing to play.
    Json::Value odd(Json::objectValue);
    odd["process"] = "1,2,3";
    odd["hs"] = "2";
    ASSERT_TRUE(play.load(odd, "主队"));
    play.start(1);
    EXPECT_EQ(play.entryCount(), 0);
    EXPECT_EQ(play.finalScore(kSideHome), 0);
}

TEST_F(MatchPlayTest, KickOffCountsNothingAndMovesTheFlags) {
    MatchPlay play([this](int type) {
        told.push_back(type);
        return std::string();
    });
    ASSERT_TRUE(play.load(script(12), "主队"));
    for (int i = 0; i < 10; ++i) draws->values.push_back(0);
    play.start(1);
    draws->values.push_back(0);   // r1 = 50: target 100, 50 away, so the flag moves 40
    draws->values.push_back(35);  // r2 = 20 - 35 = -15
    const MatchMinute kickOff = play.next();
    EXPECT_FALSE(kickOff.ended);
    EXPECT_EQ(kickOff.side, kSideNeutral);
    EXPECT_EQ(kickOff.type, 0);
    EXPECT_EQ(kickOff.parts, std::vector<std::string>{"比赛开始"});
    EXPECT_EQ(kickOff.flagPosition, 90);
    EXPECT_EQ(kickOff.flagLift, -15);
    EXPECT_EQ(draws->count, 12);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(play.minuteIndex(), 0);
    for (int side : {kSideHome, kSideGuest}) {
        const MatchCounts& c = play.counts(side);
        EXPECT_EQ(c.fouls + c.offsides + c.shots + c.shotsOnTarget + c.redCards + c.yellowCards + c.corners +
                      c.freeKicks,
                  0);
        EXPECT_EQ(play.goals(side), 0);
        EXPECT_EQ(play.possession(side), 50);
    }
}

TEST_F(MatchPlayTest, FlagMovesTheWholeDistanceWithinFortyAndStaysOnItsTrack) {
    Json::Value s = script(12);
    const int balls[8] = {50, 50, 50, 50, 0, 0, 150, 150};
    for (int i = 0; i < 8; ++i) s["process"][i]["b"] = balls[i];
    MatchPlay play([](int) { return std::string(); });
    ASSERT_TRUE(play.load(s, "主队"));
    for (int i = 0; i < 10; ++i) draws->values.push_back(0);
    play.start(1);
    // The flag starts at 50; r1 = 50 - draw % 100 and the target is the ball plus r1.
    struct Step {
        long r1Draw;
        int position;
    } steps[] = {
        {99, 10},  // ball 50, r1 -49: target 1, 49 below: 40 down
        {10, 50},  // r1 40: target 90, 80 above: 40 up
        {50, 50},  // r1 0: target 50, where it is
        {35, 65},  // r1 15: target 65, 15 above: the whole distance
        {99, 25},  // ball 0, r1 -49: target -49: 40 down
        {99, 0},   // 40 down would pass 0: it stops there
        {0, 40},   // ball 150, r1 50: target 200: 40 up
        {0, 80},
    };
    bool kickOff = true;
    for (const Step& step : steps) {
        draws->values.push_back(step.r1Draw);
        draws->values.push_back(0);
        if (!kickOff) {
            for (int i = 0; i < kMissesPerTick; ++i) draws->values.push_back(9999);
        }
        const MatchMinute m = play.next();
        EXPECT_EQ(m.flagPosition, step.position) << play.minuteIndex();
        EXPECT_EQ(m.flagLift, 20);
        kickOff = false;
    }
}

TEST_F(MatchPlayTest, PossessionMovesAfterFourRisesOrFallsInARow) {
    Json::Value s = script(11);
    const int balls[11] = {50, 51, 52, 53, 54, 54, 53, 52, 51, 50, 49};
    for (int i = 0; i < 11; ++i) s["process"][i]["b"] = balls[i];
    auto play = begin(s);  // ball 50 after 50: no move
    std::vector<int> home;
    for (int i = 1; i < 11; ++i) {
        tick();
        for (int k = 0; k < kMissesPerTick + 1; ++k) draws->values.push_back(9999);
        play->next();
        home.push_back(play->possession(kSideHome));
        EXPECT_EQ(play->possession(kSideHome) + play->possession(kSideGuest), 100);
    }
    // Four rises (51..54) give the club a point; a level ball keeps the streak; four falls take it back.
    EXPECT_EQ(home, (std::vector<int>{50, 50, 50, 51, 51, 51, 51, 51, 50, 50}));
}

TEST_F(MatchPlayTest, AHomeGoalIsToldByTheHomeSideWithItsScorerFirst) {
    Json::Value s = script(12);
    addGoal(s, 1, true, "主锋二");
    templates[1] = R"({"e":[1,0,0,0,0,0,0,1,0],"1":"ao","2":"eg","s":"%s破门，%s无奈"})";
    auto play = begin(s);
    tick();
    const MatchMinute m = play->next();
    EXPECT_EQ(m.side, kSideHome);
    EXPECT_EQ(m.type, 1);
    EXPECT_EQ(m.parts, std::vector<std::string>{"主锋二破门，客门将无奈"});
    EXPECT_EQ(play->goals(kSideHome), 1);
    EXPECT_EQ(play->counts(kSideHome).shotsOnTarget, 1);
    EXPECT_EQ(play->counts(kSideHome).shots, 1);
    EXPECT_EQ(play->goals(kSideGuest), 0);
    // r1, r2, twelve misses; no side draw for a goal, no name draw for the scorer or the keeper.
    EXPECT_EQ(draws->count, 12 + 2 + kMissesPerTick);
}

TEST_F(MatchPlayTest, AGuestGoalIsToldByTheGuestAndBothSidesScoringByTheHome) {
    Json::Value s = script(12);
    addGoal(s, 1, false, "客锋一");
    addGoal(s, 2, false, "客卫二");
    addGoal(s, 2, true, "主卫一");
    templates[1] = R"({"e":[1,0,0,0,0,0,0,1,0],"1":"ao","s":"%s进球"})";
    auto play = begin(s);
    tick();
    MatchMinute m = play->next();
    EXPECT_EQ(m.side, kSideGuest);
    EXPECT_EQ(m.type, 1);
    EXPECT_EQ(m.parts, std::vector<std::string>{"客锋一进球"});
    tick();
    m = play->next();
    EXPECT_EQ(m.side, kSideHome);
    EXPECT_EQ(m.parts, std::vector<std::string>{"主卫一进球"});
    EXPECT_EQ(play->goals(kSideHome), 1);
    EXPECT_EQ(play->goals(kSideGuest), 2);
    EXPECT_EQ(play->counts(kSideGuest).shotsOnTarget, 2);
}

TEST_F(MatchPlayTest, TheScorerIsNotNamedAgainInHisLine) {
    Json::Value s = script(12);
    addGoal(s, 1, true, "主锋一");
    templates[1] = R"({"e":[1,0,0,0,0,0,0,1,0],"1":"ao","2":"ao","s":"%s接%s的传球"})";
    auto play = begin(s);
    tick();
    for (int i = 0; i < kMissesPerTick; ++i) draws->values.push_back(9999);
    draws->values.push_back(0);  // token 2 draws 主锋一 (index 0): used, so again
    draws->values.push_back(1);  // 主锋二
    EXPECT_EQ(play->next().parts, std::vector<std::string>{"主锋一接主锋二的传球"});
}

TEST_F(MatchPlayTest, ARedCardIsNeverAlsoYellowAndItsPlayerIsNeverNamedAgain) {
    templates[2] = R"({"e":[0,1,0,0,0,0,0,0,0],"1":"ad","s":"%s被红牌罚下"})";
    templates[7] = R"({"e":[0,0,0,0,0,0,1,0,0],"1":"ad","2":"ad","s":"%s和%s"})";
    auto play = begin(script(12));
    // Home foul hits (0), red card hits (0): no yellow check; the rest misses; side draw 0: home.
    tick({0, 0});
    for (int i = 0; i < kMissesPerTick - 1; ++i) draws->values.push_back(9999);
    draws->values.push_back(0);  // side: home
    draws->values.push_back(1);  // token 1 "ad": 主卫二
    int before = draws->count;
    MatchMinute m = play->next();
    // r1, r2, the foul, the red card (no yellow check), eleven misses, the side, one name.
    EXPECT_EQ(draws->count - before, 2 + 2 + kMissesPerTick - 1 + 1 + 1);
    EXPECT_EQ(m.side, kSideHome);
    EXPECT_EQ(m.type, 2);
    EXPECT_EQ(m.parts, std::vector<std::string>{"主卫二被红牌罚下"});
    EXPECT_EQ(play->counts(kSideHome).fouls, 1);
    EXPECT_EQ(play->counts(kSideHome).redCards, 1);
    EXPECT_EQ(play->counts(kSideHome).yellowCards, 0);
    EXPECT_EQ(play->sentOff(kSideHome), (std::set<std::string>{"主卫二"}));

    // A home foul without a card: the defence line draws 主卫二 three times and is drawn again, then
    // the only other name; the second token finds no name left.
    tick({0, 9999, 9999});
    for (int i = 0; i < kMissesPerTick - 1; ++i) draws->values.push_back(9999);
    draws->values.push_back(0);  // side: home
    for (long d : {1, 1, 1, 0}) draws->values.push_back(d);
    before = draws->count;
    m = play->next();
    EXPECT_EQ(m.type, 7);
    EXPECT_EQ(m.parts, std::vector<std::string>{"主卫一和"});
    EXPECT_EQ(play->counts(kSideHome).yellowCards, 0);
    EXPECT_EQ(draws->count - before, 2 + 3 + kMissesPerTick - 1 + 1 + 4);
}

TEST_F(MatchPlayTest, ARedCardLineNamingTheKeeperSendsNobodyOff) {
    // Only a drawn player is sent off; a keeper token is not drawn, so a defender who bears the
    // keeper's name can still be named.
    templates[2] = R"({"e":[0,1,0,0,0,0,0,0,0],"1":"ag","s":"%s染红"})";
    templates[7] = R"({"e":[0,0,0,0,0,0,1,0,0],"1":"ad","s":"%s犯规"})";
    Json::Value s = script(12);
    s["playerDefencer"][0] = "主门将";
    auto play = begin(s);
    tick({0, 0});  // home foul and red card
    for (int i = 0; i < kMissesPerTick - 1; ++i) draws->values.push_back(9999);
    draws->values.push_back(0);  // side: home
    MatchMinute m = play->next();
    EXPECT_EQ(m.type, 2);
    EXPECT_EQ(m.parts, std::vector<std::string>{"主门将染红"});
    EXPECT_TRUE(play->sentOff(kSideHome).empty());

    tick({0, 9999, 9999});  // home foul without a card
    for (int i = 0; i < kMissesPerTick - 1; ++i) draws->values.push_back(9999);
    draws->values.push_back(0);  // side: home
    draws->values.push_back(0);  // the defence line's first name
    m = play->next();
    EXPECT_EQ(m.type, 7);
    EXPECT_EQ(m.parts, std::vector<std::string>{"主门将犯规"});
}

TEST_F(MatchPlayTest, AFoulAndACornerOfOneSideTellTheCorner) {
    templates[5] = R"({"e":[0,0,0,0,1,0,0,0,0],"s":"角球"})";
    auto play = begin(script(12));
    // Home foul hits, no red (9999), no yellow (9999); guest foul misses; offsides miss; home corner hits.
    tick({0, 9999, 9999, 9999, 9999, 9999, 0});
    for (int i = 0; i < 7; ++i) draws->values.push_back(9999);  // guest corner, free kicks, shots
    draws->values.push_back(0);                                 // side: home
    const MatchMinute m = play->next();
    EXPECT_EQ(m.side, kSideHome);
    EXPECT_EQ(m.type, 5);
    EXPECT_EQ(play->counts(kSideHome).fouls, 1);
    EXPECT_EQ(play->counts(kSideHome).corners, 1);
}

TEST_F(MatchPlayTest, AMinuteWithoutEventIsNeutralPlayForTheSideDrawn) {
    struct Case {
        long sideDraw, typeDraw;
        int side, type;
    } cases[] = {{6500, 1, kSideHome, 10}, {6501, 0, kSideGuest, 11}, {16500, 3, kSideHome, 10}};
    for (const Case& c : cases) {
        auto play = begin(script(12));
        tick();
        for (int i = 0; i < kMissesPerTick; ++i) draws->values.push_back(9999);
        draws->values.push_back(c.sideDraw);
        draws->values.push_back(c.typeDraw);
        const MatchMinute m = play->next();
        EXPECT_EQ(m.side, c.side) << c.sideDraw;
        EXPECT_EQ(m.type, c.type) << c.typeDraw;
        EXPECT_EQ(m.parts, std::vector<std::string>{"事件" + std::to_string(c.type)});
    }
}

TEST_F(MatchPlayTest, TemplateStatisticsAddWhatTheDrawDidNotCount) {
    // [goal, shot on target] told as a goal adds nothing beyond the goal itself; told as a corner it
    // adds a goal, a shot on target and its shot.
    const std::string t = R"({"e":[1,0,0,0,0,0,0,1,0],"s":"x"})";
    {
        templates[1] = t;
        Json::Value s = script(12);
        addGoal(s, 1, true, "主锋一");
        auto play = begin(s);
        tick();
        play->next();
        EXPECT_EQ(play->goals(kSideHome), 1);
        EXPECT_EQ(play->counts(kSideHome).shotsOnTarget, 1);
        EXPECT_EQ(play->counts(kSideHome).shots, 1);
    }
    {
        templates[5] = t;
        auto play = begin(script(12));
        tick({9999, 9999, 9999, 9999, 0});  // fouls, offsides miss; home corner hits
        for (int i = 0; i < 7; ++i) draws->values.push_back(9999);
        draws->values.push_back(0);  // side: home
        play->next();
        EXPECT_EQ(play->counts(kSideHome).corners, 1);
        EXPECT_EQ(play->goals(kSideHome), 1);
        EXPECT_EQ(play->counts(kSideHome).shotsOnTarget, 1);
        EXPECT_EQ(play->counts(kSideHome).shots, 1);
    }
    {
        // "e" of three told as neutral play: its goal and its yellow card both count.
        templates[10] = R"({"e":[1,0,1],"s":"x"})";
        auto play = begin(script(12));
        tick();
        for (int i = 0; i < kMissesPerTick; ++i) draws->values.push_back(9999);
        draws->values.push_back(0);  // home
        draws->values.push_back(1);  // type 10
        play->next();
        EXPECT_EQ(play->goals(kSideHome), 1);
        EXPECT_EQ(play->counts(kSideHome).yellowCards, 1);
    }
}

TEST_F(MatchPlayTest, HostileTemplatesStillGiveExactlyOneLine) {
    struct Case {
        std::string json;
        std::vector<std::string> parts;
    } cases[] = {
        {"", {""}},
        {"[1]", {""}},
        {"not json", {""}},
        {R"({"e":[0]})", {""}},
        {R"({"s":"|||"})", {""}},
        {R"({"s":"%d%n%x"})", {"%d%n%x"}},
        {R"({"s":"100%"})", {"100%"}},
        {R"({"1":7,"2":"an","s":"%s|%s"})", {"主队"}},
        {R"({"1":{"x":1},"s":"[%s]"})", {"[]"}},
    };
    for (const Case& c : cases) {
        templates[10] = c.json;
        auto play = begin(script(12));
        tick();
        for (int i = 0; i < kMissesPerTick; ++i) draws->values.push_back(9999);
        draws->values.push_back(0);
        draws->values.push_back(1);
        const MatchMinute m = play->next();
        EXPECT_EQ(m.parts, c.parts) << c.json;
    }
}

TEST_F(MatchPlayTest, ALongTextIsCutOnACharacterBoundary) {
    std::string text = "a";
    while (text.size() < 1100) text += "球";
    templates[10] = R"({"s":")" + text + "\"}";
    auto play = begin(script(12));
    tick();
    for (int i = 0; i < kMissesPerTick; ++i) draws->values.push_back(9999);
    draws->values.push_back(0);
    draws->values.push_back(1);
    const MatchMinute m = play->next();
    ASSERT_EQ(m.parts.size(), 1u);
    EXPECT_EQ(m.parts[0], text.substr(0, 1021));
}

TEST_F(MatchPlayTest, EmptyNameListsAndUsedUpListsGiveEmptyNamesWithoutDrawing) {
    Json::Value s = script(12);
    s["playerDefencer"] = Json::Value(Json::arrayValue);
    s["playerOffencer"] = Json::Value(Json::arrayValue);
    s["playerOffencer"].append("独苗");
    templates[10] = R"({"1":"ad","2":"ao","3":"ao","4":"ag","5":"en","s":"[%s][%s][%s][%s][%s]"})";
    auto play = begin(s);
    tick();
    for (int i = 0; i < kMissesPerTick; ++i) draws->values.push_back(9999);
    draws->values.push_back(0);  // home
    draws->values.push_back(1);  // type 10
    draws->values.push_back(5);  // token 2: 5 % 1 = 0, 独苗
    const int before = draws->count;
    const MatchMinute m = play->next();
    EXPECT_EQ(m.parts, std::vector<std::string>{"[][独苗][][主门将][客队]"});
    EXPECT_EQ(draws->count - before, 2 + kMissesPerTick + 2 + 1);
}

TEST_F(MatchPlayTest, FreeTokensPickTheLineByTheTypesChance) {
    // Token "a" (no role letter): an offside names an attacker below 9500, a foul below 4000.
    templates[4] = R"({"1":"a","s":"%s"})";
    templates[7] = R"({"1":"e","s":"%s"})";
    struct Case {
        int type;
        long roleDraw;
        std::string name;
    } cases[] = {{4, 9499, "主锋一"}, {4, 9500, "主卫一"}, {7, 3999, "客锋一"}, {7, 4000, "客卫一"}};
    for (const Case& c : cases) {
        auto play = begin(script(12));
        if (c.type == 4) {
            tick({9999, 9999, 0});  // fouls miss, home offside hits
            for (int i = 0; i < 9; ++i) draws->values.push_back(9999);
        } else {
            tick({0, 9999, 9999});  // home foul hits without a card
            for (int i = 0; i < kMissesPerTick - 1; ++i) draws->values.push_back(9999);
        }
        draws->values.push_back(0);  // side: home
        draws->values.push_back(c.roleDraw);
        draws->values.push_back(0);  // first name of the line
        const MatchMinute m = play->next();
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.parts, std::vector<std::string>{c.name}) << c.roleDraw;
    }
}

TEST_F(MatchPlayTest, TheMatchEndsAfterTheLastEntry) {
    auto play = begin(script(12));
    while (play->minuteIndex() < 11) {
        EXPECT_FALSE(play->next().ended);
    }
    const int before = draws->count;
    const MatchMinute end = play->next();
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.parts, std::vector<std::string>{"比赛结束"});
    EXPECT_EQ(end.side, kSideNeutral);
    EXPECT_EQ(draws->count, before);
    EXPECT_TRUE(play->isOver());
    // No score change at the whistle: the board keeps what was played.
    EXPECT_EQ(play->goals(kSideHome), 0);
}

}  // namespace
