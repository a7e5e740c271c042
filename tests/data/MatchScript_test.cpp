#include "data/MatchScript.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/JsonUtil.h"
#include "app/Random.h"
#include "data/MatchType.h"
#include "platform/engine/Clock.h"
#include "tests/support/GameTest.h"
#include "tests/support/TestPaths.h"

namespace {

// Hands out a fixed list of draws and records the seeds; running out of draws is a test failure.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<long> draws) : draws_(std::move(draws)) {}
    void srand48(long seed) override { seeds.push_back(seed); }
    long lrand48() override {
        if (draws_.empty()) {
            ADD_FAILURE() << "more draws than scripted";
            return 0;
        }
        long d = draws_.front();
        draws_.pop_front();
        return d;
    }
    void srand(unsigned) override {}
    int rand() override { return 0; }
    size_t left() const { return draws_.size(); }
    std::vector<long> seeds;

private:
    std::deque<long> draws_;
};

Json::Value parse(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(json::parse(text, v)) << text;
    return v;
}

// A glog of `count` minutes whose ball value tells its minute: 100 + minute.
std::string minuteLog(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(100 + i);
    return text;
}

std::vector<MatchStarter> eleven() {
    std::vector<MatchStarter> s;
    for (int i = 1; i <= 11; ++i) s.push_back({"id" + std::to_string(i), "P" + std::to_string(i), 5, 300});
    return s;
}

std::vector<std::string> names(const Json::Value& list) {
    std::vector<std::string> out;
    for (const Json::Value& v : list) out.push_back(v.asString());
    return out;
}

class MatchScriptTest : public testsupport::GameTest {
protected:
    std::shared_ptr<ScriptedRandom> script(std::deque<long> draws) {
        auto source = std::make_shared<ScriptedRandom>(std::move(draws));
        Random::setSource(source);
        return source;
    }

    MatchScriptResult build(const Json::Value& reply, const std::vector<MatchStarter>& starters = eleven(),
                            int formation = 0) {
        return MatchScript::build(reply, MatchScript::lineUp(reply, starters, formation));
    }
};

TEST(MatchType, KeysOfTheFiveTypesAndNoneForOtherCodes) {
    EXPECT_EQ(matchScriptKey(1), std::optional<std::string>("pve_json"));
    EXPECT_EQ(matchScriptKey(2), std::optional<std::string>("pvp_json"));
    EXPECT_EQ(matchScriptKey(3), std::optional<std::string>("challenge_json"));
    EXPECT_EQ(matchScriptKey(5), std::optional<std::string>("group_json"));
    EXPECT_EQ(matchScriptKey(MatchType::Road), std::optional<std::string>("road_json"));
    for (int code : {0, 4, 7, -1, 100}) {
        EXPECT_FALSE(matchScriptKey(code).has_value()) << code;
        EXPECT_FALSE(matchTypeFromCode(code).has_value()) << code;
        EXPECT_FALSE(matchScriptKey(static_cast<MatchType>(code)).has_value()) << code;
    }
    EXPECT_EQ(matchTypeFromCode(6), MatchType::Road);
}

TEST_F(MatchScriptTest, ReplyOfUnknownTypeHasNoKeyAndOtherKeysPassOn) {
    script({0, 0});
    MatchScriptResult r = build(parse(R"({"t":4,"glog":"100","ret":0,"zz":[1,"a"],"gtn":"X"})"));
    EXPECT_FALSE(r.key.has_value());
    EXPECT_FALSE(r.script.isMember("t"));
    EXPECT_FALSE(r.script.isMember("ret"));
    EXPECT_EQ(json::writeCompact(r.script["zz"]), R"([1,"a"])");
    EXPECT_EQ(r.script["gtn"].asString(), "X");
}

// Stoppage entries: fit = 1 + draw % 3 after minute 44, extra = 1 + draw % 3 after minute 89, each a
// walk of draw % 20 - 10 from the minute before it. glog field i then sits at i, i + fit, i + fit + extra.
TEST_F(MatchScriptTest, MinuteListPlacesStoppageTimeAfterMinutes44And89) {
    // fit = 2 + 1 = 3, extra = 0 + 1 = 1; walks: +5, -10, +9 from 144; -1 from 189.
    auto source = script({2, 3, 15, 0, 19, 9});
    engine::Clock::setSeconds(1800000000);
    MatchScriptResult r = build(parse("{\"t\":1,\"glog\":\"" + minuteLog(92) + "\"}"));
    ASSERT_EQ(source->seeds, std::vector<long>{1800000000});
    EXPECT_EQ(source->left(), 0u);

    const Json::Value& p = r.script["process"];
    ASSERT_EQ(p.size(), 92u + 3 + 1);
    EXPECT_EQ(r.script["fit"].asInt(), 3);
    for (int i = 0; i <= 44; ++i) EXPECT_EQ(p[i]["b"].asInt(), 100 + i) << i;
    EXPECT_EQ(p[45]["b"].asInt(), 149);
    EXPECT_EQ(p[46]["b"].asInt(), 139);
    EXPECT_EQ(p[47]["b"].asInt(), 148);
    for (int i = 45; i <= 89; ++i) EXPECT_EQ(p[i + 3]["b"].asInt(), 100 + i) << i;
    EXPECT_EQ(p[93]["b"].asInt(), 188);
    for (int i = 90; i <= 91; ++i) EXPECT_EQ(p[i + 4]["b"].asInt(), 100 + i) << i;
    for (const Json::Value& e : p) EXPECT_FALSE(e.isMember("goal"));
    EXPECT_TRUE(r.script["goalList"].isNull());
}

TEST_F(MatchScriptTest, EmptyFieldsOfTheMinuteLogAreDroppedAndNoLogGivesNullProcess) {
    script({0, 0});
    MatchScriptResult r = build(parse(R"({"t":1,"glog":",101,,102,"})"));
    ASSERT_EQ(r.script["process"].size(), 2u);
    EXPECT_EQ(r.script["process"][1]["b"].asInt(), 102);

    script({0, 0});
    r = build(parse(R"({"t":1,"glog":""})"));
    EXPECT_TRUE(r.script.isMember("process"));
    EXPECT_TRUE(r.script["process"].isNull());
}

// Goal placement with fit = 2 and extra = 3 (draws 1 and 2). Each case: the golog, the draws the
// goal takes, the process index it lands on and the minute shown.
TEST_F(MatchScriptTest, GoalsLandOnTheirMinuteOrInStoppageTime) {
    struct Case {
        const char* golog;
        std::deque<long> goalDraws;
        int index;
        int time;
    } cases[] = {
        {"0,30", {}, 30, 30},
        {"0,45", {500}, 45, 45},       // not moved: the first first-half stoppage entry
        {"0,41", {500}, 41, 41},       // 500 % 10000 is above 499: not moved
        {"0,44", {10499, 1}, 46, 45},  // 499: moved, to stoppage entry 45 + 1 % 2
        {"0,41", {20000, 0}, 45, 45},  // moved; a moved goal shows 45 whatever its minute
        {"0,46", {}, 48, 46},
        {"0,85", {}, 87, 85},
        {"0,90", {9999}, 92, 90},  // not moved: the first second-half stoppage entry
        {"0,86", {7000}, 88, 86},
        {"0,88", {0, 5}, 94, 90},  // moved: 90 + fit + 5 % 3
        {"0,91", {}, 93, 91},
    };
    for (const Case& c : cases) {
        std::deque<long> draws{1, 2, 0, 0, 0, 0, 0};  // stoppage counts and the five walk steps
        draws.insert(draws.end(), c.goalDraws.begin(), c.goalDraws.end());
        auto source = script(draws);
        MatchScriptResult r = build(parse(std::string("{\"t\":1,\"gps\":[1],\"glog\":\"") + minuteLog(91) +
                                          "\",\"golog\":\"" + c.golog + "\"}"));
        EXPECT_EQ(source->left(), 0u) << c.golog;
        const Json::Value& p = r.script["process"];
        ASSERT_EQ(p.size(), 96u);
        int expectedIndex = c.index, expectedTime = c.time;
        for (Json::ArrayIndex i = 0; i < p.size(); ++i) {
            bool here = static_cast<int>(i) == expectedIndex;
            EXPECT_EQ(p[i].isMember("goal"), here) << c.golog << " at " << i;
            if (here) {
                EXPECT_EQ(json::writeCompact(p[i]["goal"]), "[0]");
            }
        }
        EXPECT_EQ(r.script["goalList"][0]["time"].asInt(), expectedTime) << c.golog;
    }
}

TEST_F(MatchScriptTest, TwoGoalsOnOneEntryKeepGologOrder) {
    script({0, 0, 0, 0});  // fit 1, extra 1, two walk steps
    Json::Value reply = parse(std::string("{\"t\":1,\"gps\":[2,2],\"glog\":\"") + minuteLog(91) +
                              R"(","golog":"0,12;0,12;;0,50"})");
    MatchScriptResult r = build(reply);
    EXPECT_EQ(json::writeCompact(r.script["process"][12]["goal"]), "[0,1]");
    EXPECT_EQ(json::writeCompact(r.script["process"][51]["goal"]), "[2]");
    ASSERT_EQ(r.script["goalList"].size(), 3u);
    // Both gps entries name slot 2; the third own goal has none.
    EXPECT_EQ(r.script["goalList"][1]["card"].asString(), "P2");
    EXPECT_EQ(r.script["goalList"][1]["pos"].asInt(), 1);
}

// Opponent scorers: draw % 10000 <= 7000 picks from forwards + midfielders, else from midfielders +
// defenders, whose "pos" then counts past the forwards so that it indexes "enemeyTeam".
TEST_F(MatchScriptTest, OpponentScorersComeFromTheDrawnLine) {
    Json::Value reply = parse(R"({"t":2,"glog":"100,101,102","golog":"1,1;2,2;1,0",
        "gn1":["F1","F2"],"gn2":["M1","M2","M3"],"gn3":["D1","D2","D3","D4"],"gn4":"K"})");
    script({0, 0, 17000, 6, 7001, 2, 7000, 13});
    MatchScriptResult r = build(reply);
    const Json::Value& g = r.script["goalList"];
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(json::writeCompact(g[0]), R"({"card":"F2","isPlayer":false,"pos":1,"time":1})");
    EXPECT_EQ(json::writeCompact(g[1]), R"({"card":"M3","isPlayer":false,"pos":4,"time":2})");
    EXPECT_EQ(json::writeCompact(g[2]), R"({"card":"M2","isPlayer":false,"pos":3,"time":0})");
    for (const Json::Value& goal : g) EXPECT_EQ(r.script["enemeyTeam"][goal["pos"].asInt()], goal["card"]);
    EXPECT_EQ(names(r.script["enemeyTeam"]),
              (std::vector<std::string>{"F1", "F2", "M1", "M2", "M3", "D1", "D2", "D3", "D4"}));
    EXPECT_EQ(names(r.script["enemeyOffencer"]), (std::vector<std::string>{"F1", "F2", "M1", "M2", "M3"}));
    EXPECT_EQ(names(r.script["enemeyDefencer"]),
              (std::vector<std::string>{"M1", "M2", "M3", "D1", "D2", "D3", "D4"}));
    EXPECT_EQ(r.script["enemeyGk"].asString(), "K");
    EXPECT_EQ(json::writeCompact(r.script["process"][1]["goal"]), "[0]");
    EXPECT_EQ(json::writeCompact(r.script["process"][0]["goal"]), "[2]");
}

// Short or inconsistent replies never read outside a list.
TEST_F(MatchScriptTest, OpponentGoalWithAnEmptyLineTakesTheOtherLineOrNoName) {
    struct Case {
        const char* lines;
        long lineDraw;
        const char* expected;
    } cases[] = {
        {R"("gn3":["D1"])", 0, R"({"card":"D1","isPlayer":false,"pos":0,"time":3})"},     // no offence line
        {R"("gn1":["F1"])", 9000, R"({"card":"F1","isPlayer":false,"pos":0,"time":3})"},  // no defence line
        {R"("gn4":"K")", 0, R"({"card":"","isPlayer":false,"pos":-1,"time":3})"},         // nobody at all
    };
    for (const Case& c : cases) {
        auto source = script({0, 0, c.lineDraw, 7});
        MatchScriptResult r =
            build(parse(std::string(R"({"t":3,"glog":"1,2,3,4","golog":"1,3",)") + c.lines + "}"));
        EXPECT_EQ(json::writeCompact(r.script["goalList"][0]), c.expected) << c.lines;
        EXPECT_EQ(source->left(), 0u);
    }
}

TEST_F(MatchScriptTest, OwnGoalsWithoutAUsableSlotHaveNoScorer) {
    // Slots: 0 and 12 are outside 1..11, 4 has no card, the fourth own goal has no gps entry.
    std::vector<MatchStarter> starters = eleven();
    starters[3].playerID.clear();
    script({0, 0});
    Json::Value reply = parse(R"({"t":1,"gps":[0,12,4],"glog":"1,2,3","golog":"0,1;0,1;0,2;0,2"})");
    MatchLineUp lineUp = MatchScript::lineUp(reply, starters, 0);
    EXPECT_TRUE(lineUp.scorerIds.empty());
    MatchScriptResult r = MatchScript::build(reply, lineUp);
    EXPECT_EQ(
        json::writeCompact(r.script["goalList"]),
        R"([{"card":"","isPlayer":true,"pos":-1,"time":1},{"card":"","isPlayer":true,"pos":-1,"time":1},)"
        R"({"card":"","isPlayer":true,"pos":3,"time":2},{"card":"","isPlayer":true,"pos":-1,"time":2}])");
}

TEST_F(MatchScriptTest, GoalMinutesOutsideTheMinuteListPlayOnItsEnds) {
    script({0, 0, 0, 0});
    Json::Value reply = parse(R"({"t":1,"gps":[1,1],"glog":"1,2,3","golog":"0,70;1,-5;0,x"})");
    MatchScriptResult r = build(reply);
    EXPECT_EQ(json::writeCompact(r.script["process"]),
              R"([{"b":1,"goal":[1,2]},{"b":2},{"b":3,"goal":[0]}])");
    EXPECT_EQ(r.script["goalList"][1]["time"].asInt(), -5);
    EXPECT_EQ(r.script["goalList"][2]["time"].asInt(), 0);

    // Without a minute list the goals are still listed.
    script({0, 0});
    r = build(parse(R"({"t":1,"gps":[1],"golog":"0,10"})"));
    EXPECT_TRUE(r.script["process"].isNull());
    EXPECT_EQ(r.script["goalList"].size(), 1u);
}

TEST_F(MatchScriptTest, OnlyOpponentGoalsNeedNoScorerSlots) {
    script({0, 0, 0, 0, 0, 0});
    MatchScriptResult r = build(parse(R"({"t":1,"glog":"1,2,3","golog":"1,1;1,2","gn1":["F"]})"));
    ASSERT_EQ(r.script["goalList"].size(), 2u);
    for (const Json::Value& g : r.script["goalList"]) EXPECT_FALSE(g["isPlayer"].asBool());
}

// Slots 1..F forwards, F+1..M midfield, M+1..10 defence, 11 the keeper.
TEST(MatchLineUp, FormationSplitsTheEleven) {
    struct Case {
        int formation;
        size_t forwards;
        size_t lastMidfield;
    } cases[] = {{0, 2, 6}, {1, 3, 6}, {2, 1, 6}, {3, 2, 7}, {4, 3, 7},
                 {5, 1, 7}, {6, 1, 5}, {7, 2, 5}, {9, 2, 6}, {-1, 2, 6}};
    for (const Case& c : cases) {
        MatchLineUp l = MatchScript::lineUp(Json::Value(Json::objectValue), eleven(), c.formation);
        std::vector<std::string> team, offence, defence;
        for (size_t slot = 1; slot <= 10; ++slot) {
            std::string name = "P" + std::to_string(slot);
            team.push_back(name);
            if (slot <= c.lastMidfield) offence.push_back(name);
            if (slot > c.forwards) defence.push_back(name);
        }
        EXPECT_EQ(names(l.playerTeam), team) << c.formation;
        EXPECT_EQ(names(l.playerOffencer), offence) << c.formation;
        EXPECT_EQ(names(l.playerDefencer), defence) << c.formation;
        EXPECT_EQ(l.playerGk, "P11");
    }
}

TEST(MatchLineUp, FewerThanElevenStartersLeaveTheirSlotsOut) {
    std::vector<MatchStarter> starters = eleven();
    starters.resize(9);
    starters[0].playerID.clear();
    Json::Value reply = parse(R"({"xpList":[50,50,50,50,50,50,50,50,50,50,50],"gps":[1,2,11]})");
    MatchLineUp l = MatchScript::lineUp(reply, starters, 0);
    EXPECT_EQ(names(l.playerTeam),
              (std::vector<std::string>{"P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}));
    EXPECT_EQ(names(l.playerOffencer), (std::vector<std::string>{"P2", "P3", "P4", "P5", "P6"}));
    EXPECT_EQ(l.playerGk, "");
    ASSERT_EQ(l.starters.size(), 8u);
    EXPECT_EQ(l.starters.front().slot, 2);
    EXPECT_EQ(l.scorerIds, std::vector<std::string>{"id2"});
    EXPECT_EQ(l.xpAvg, 50);  // the gains are the reply's, whether or not the slot has a card
}

// The exponent is 0.3 at single precision, a hair above 0.3: 1024 reads level 8, while 1516 (the
// experience the level table gives for level 9) still reads 8 and 2154 (level 10 in the table) reads 9.
TEST(MatchLineUp, LevelForExperienceUsesTheSinglePrecisionExponent) {
    struct Case {
        int64_t experience;
        int level;
    } cases[] = {{0, 0},    {-40, 0},  {1, 1},    {1023, 7},  {1024, 8},
                 {1516, 8}, {1517, 9}, {2154, 9}, {2155, 10}, {2147483647, 630}};
    for (const Case& c : cases)
        EXPECT_EQ(MatchScript::levelForExperience(c.experience), c.level) << c.experience;
}

// Level-ups: old experience + gain; a changed level puts the name into "levelup" and the id into the
// refresh list (slot order) and its experience is still reported for the caller to decide.
TEST(MatchLineUp, LevelUpsAverageGainAndShortGainList) {
    std::vector<MatchStarter> s = eleven();
    s[1] = {"a", "阿", 7, 1000};  // 1000 + 24 = 1024: level 8
    s[6] = {"b", "贝", 8, 1024};  // 1024 - 1 = 1023: level 7, a level change too
    s[9] = {"c", "程", 9, 2200};  // + 0 (no entry): level 10 by its experience, differs from 9
    s[10] = {"d", "丁", 1, 5};    // no entry: level 1 as before
    s[0] = {"e", "鄂", 0, 3};     // 3 - 10 would be below 0: experience 0, level 0, unchanged
    Json::Value reply = parse(R"({"xpList":[-10,24,0,0,0,0,-1,0,0]})");
    for (MatchStarter* m : {&s[2], &s[3], &s[4], &s[5], &s[7], &s[8]}) m->playerLevel = 6;  // 300: level 5
    MatchLineUp l = MatchScript::lineUp(reply, s, 0);
    EXPECT_EQ(json::writeCompact(l.levelup), R"(["阿","P3","P4","P5","P6","贝","P8","P9","程"])");
    EXPECT_EQ(l.levelUpIds.front(), "a");
    EXPECT_EQ(l.levelUpIds.back(), "c");
    EXPECT_EQ(l.starters[0].experience, 0);
    EXPECT_FALSE(l.starters[0].levelChanged);
    EXPECT_EQ(l.starters[1].experience, 1024);
    EXPECT_EQ(l.starters[1].level, 8);
    EXPECT_TRUE(l.starters[1].levelChanged);
    EXPECT_EQ(l.starters[6].level, 7);
    EXPECT_FALSE(l.starters[10].levelChanged);
    EXPECT_EQ(l.xpAvg, 1);  // 13 / 11

    // No change at all: "levelup" is null, not an empty list.
    MatchLineUp none = MatchScript::lineUp(parse(R"({"xpList":[1,1,1,1,1,1,1,1,1,1,1]})"), eleven(), 0);
    EXPECT_TRUE(none.levelup.isNull());
    EXPECT_TRUE(none.levelUpIds.empty());
    EXPECT_EQ(none.starters.size(), 11u);
    EXPECT_EQ(none.starters[4].experience, 301);
}

TEST(MatchLineUp, AverageGainTruncatesTowardZero) {
    struct Case {
        const char* xpList;
        int avg;
    } cases[] = {{"[3,3,3,3,3,3,3,3,3,3,2]", 2},              // 32 / 11
                 {"[-2,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1]", -1},  // -12 / 11
                 {"[-10]", 0},
                 {"[11,11,11,11,11,11,11,11,11,11,11,99]", 11},  // only eleven entries count
                 {"[]", 0}};
    for (const Case& c : cases) {
        Json::Value reply;
        reply["xpList"] = parse(c.xpList);
        EXPECT_EQ(MatchScript::lineUp(reply, eleven(), 0).xpAvg, c.avg) << c.xpList;
    }
}

TEST_F(MatchScriptTest, BallValueIsClampedAndRoadPaysItsExtraCoupons) {
    struct Case {
        const char* reply;
        int b;
        int sbc;  // stored, -1: absent
    } cases[] = {
        {R"({"t":1,"b":160,"sbc":5,"pb":3})", 150, 5},  // league keeps "sbc"
        {R"({"t":1,"b":49})", 50, -1},
        {R"({"t":1,"b":50})", 50, -1},
        {R"({"t":2,"b":150,"sbc":2,"pb":7})", 150, 2},  // ranked daily reward is not prize money
        {R"({"t":6,"b":151,"sbc":5,"pb":3})", 150, 8},
        {R"({"t":6,"b":100,"sbc":5,"pb":0})", 100, 5},
        {R"({"t":6,"pb":4})", 50, 4},
    };
    for (const Case& c : cases) {
        script({0, 0});
        Json::Value reply = parse(c.reply);
        MatchScriptResult r = build(reply);
        EXPECT_EQ(r.script["b"].asInt(), c.b) << c.reply;
        if (c.sbc < 0) {
            EXPECT_FALSE(r.script.isMember("sbc")) << c.reply;
            EXPECT_EQ(MatchScript::prizeCoupons(reply), 0);
        } else {
            EXPECT_EQ(r.script["sbc"].asInt(), c.sbc) << c.reply;
            EXPECT_EQ(MatchScript::prizeCoupons(reply), c.sbc) << c.reply;
        }
    }
}

TEST_F(MatchScriptTest, RepliesWithValuesOfTheWrongTypeThrow) {
    const char* replies[] = {
        R"({"t":1,"glog":5})",
        R"({"t":1,"golog":[]})",
        R"({"t":1,"gn1":"F"})",
        R"({"t":1,"gn2":[1]})",
        R"({"t":1,"gn4":7})",
        R"({"t":"1"})",
        R"({"t":1,"b":"90"})",
        R"({"t":1,"gps":{},"golog":"0,1"})",
        R"({"t":1,"gps":["1"],"golog":"0,1"})",
    };
    for (const char* text : replies) {
        script({0, 0, 0, 0});
        EXPECT_THROW(build(parse(text), {}, 0), json::TypeError) << text;
    }
    EXPECT_THROW(MatchScript::lineUp(parse(R"({"xpList":["1"]})"), eleven(), 0), json::TypeError);
    EXPECT_THROW(MatchScript::lineUp(parse(R"({"xpList":3})"), eleven(), 0), json::TypeError);
    EXPECT_THROW(MatchScript::lineUp(parse("[]"), eleven(), 0), json::TypeError);
}

using testsupport::readFile;

// A whole league reply: the last match of the season (so the handler has added "pveResult"), formation
// 1 ("4-3-3"), a 3:2 win. The golden text was worked out from the rules, not taken from the builder:
// - draws 7 and 11: fit = 7 % 3 + 1 = 2, extra = 11 % 3 + 1 = 3; 91 minutes + 5 stoppage entries = 96.
// - first-half stoppage after minute 44 (ball 96): 25 % 20 - 10 = -5 gives 91, 38 gives +8: 99.
//   Second half after minute 89 (ball 71): 3 gives -7: 64, 59 gives +9: 73, 40 gives -10: 63.
// - goal 0: own, minute 23, first "gps" slot 10 = 马超 (pos 9), index 23.
// - goal 1: opponent, minute 44: 12345 % 10000 = 2345 <= 7000 picks the offence line (gn1 + gn2, six
//   names), 5 % 6 = 5 = 吴海波 (pos 5); 20499 % 10000 = 499 moves it: "time" 45, index 45 + 3 % 2 = 46.
// - goal 2: opponent, minute 67: 7001 picks the defence line (gn2 + gn3, eight names), 9 % 8 = 1 =
//   李卫东, pos 1 + 2 forwards = 3; index 67 + fit = 69.
// - goal 3: own, minute 81, slot 3 = 张伟 (pos 2), index 83; goal 4: own, minute 90, slot 1 = 李明
//   (pos 0): 500 does not move it, index 90 + fit = 92, the first second-half stoppage entry.
// - levels: 王强 1010 + 31 = 1041 reaches 8 from 7, 刘洋 1500 + 26 = 1526 reaches 9 from 8, the others
//   keep theirs; xpAvg = 257 / 11 = 23. "b" 163 is kept as 150; "sbc" 30 of a league match as it is.
TEST_F(MatchScriptTest, GoldenLeagueScript) {
    const std::string glog =
        "100,103,101,106,105,111,116,121,125,127,121,122,128,125,129,123,119,114,113,114,111,111,113,108,111,"
        "108,"
        "102,107,104,104,102,98,104,104,100,106,112,107,103,106,109,110,106,102,96,90,87,93,90,86,82,80,79,"
        "76,78,"
        "82,86,83,79,84,81,81,79,73,72,72,68,64,62,62,62,62,65,68,62,65,69,74,73,68,66,65,63,64,69,68,64,65,"
        "66,"
        "71,67";
    Json::Value reply = parse(std::string(R"({"t":1,"hs":3,"gs":2,"gate":1860,"bonus":400,"sbm":5000,"sbc":30,
        "pb":0,"pchange":0,"p":{"n":"周海涛","c":3,"a":27},"b":163,
        "xpList":[28,31,25,22,24,20,18,19,21,23,26],"gps":[10,3,1],
        "gn1":["赵勇","钱鹏"],"gn2":["孙立军","李卫东","周志强","吴海波"],"gn3":["郑凯","王磊","冯涛","陈刚"],
        "gn4":"褚国栋","golog":"0,23;1,44;1,67;0,81;0,90","gtn":"东港联","gnn":"老韩","flag":14,"l":2,
        "f":"u10482","pveResult":"18胜7平5负","glog":")") +
                              glog + "\"}");
    std::vector<MatchStarter> starters = {
        {"c01", "李明", 10, 2200}, {"c02", "王强", 7, 1010},  {"c03", "张伟", 9, 1600},
        {"c04", "陈杰", 11, 2990}, {"c05", "杨帆", 9, 1530},  {"c06", "黄磊", 12, 4000},
        {"c07", "吴昊", 8, 1100},  {"c08", "徐涛", 10, 2160}, {"c09", "孙斌", 11, 3000},
        {"c10", "马超", 9, 1700},  {"c11", "刘洋", 8, 1500}};
    auto source = script({7, 11, 25, 38, 3, 59, 40, 12345, 5, 20499, 3, 7001, 9, 500});
    engine::Clock::setSeconds(1798761600);

    MatchLineUp lineUp = MatchScript::lineUp(reply, starters, 1);
    EXPECT_EQ(lineUp.levelUpIds, (std::vector<std::string>{"c02", "c11"}));
    EXPECT_EQ(lineUp.scorerIds, (std::vector<std::string>{"c10", "c03", "c01"}));
    ASSERT_EQ(lineUp.starters.size(), 11u);
    EXPECT_EQ(lineUp.starters[0].experience, 2228);
    MatchScriptResult r = MatchScript::build(reply, lineUp);

    EXPECT_EQ(source->seeds, std::vector<long>{1798761600});
    EXPECT_EQ(source->left(), 0u);
    EXPECT_EQ(r.key, std::optional<std::string>("pve_json"));
    EXPECT_EQ(r.text, readFile(testsupport::sourceDir() + "/tests/data/league_script.golden.json"));
    EXPECT_EQ(json::write(r.script), r.text);
}

}  // namespace
