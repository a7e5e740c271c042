// Numbers at and beyond the edges of every range, in every numeric member of the replies whose
// handlers compute with them, delivered one after another through the game-server double so that
// each reply works on what the ones before it stored; then what reads the stored state computes
// with it (team strength, sponsor levels and milestones, the league table, the players' phase
// texts). Nothing may overflow or convert out of range: under the sanitizers any such step ends the
// test program.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "data/Card.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/MatchupDao.h"
#include "data/Sponsor.h"
#include "data/Team.h"
#include "data/TransferCardDao.h"
#include "scenes/hub/MilestoneCheck.h"
#include "tests/support/EdgeNumbers.h"
#include "tests/support/Fixture.h"

namespace {

namespace edge = testsupport::edge;

// One reply of the walk: its code, its body template and, when the handler ends by writing a result
// code, true (the test then checks that it ran to its end).
struct Step {
    const char* code;
    std::string body;
    bool writesResult;
    std::function<void()> before;
};

std::vector<Step> walk() {
    const std::string club =
        "{\"clubID\":\"c1\",\"clubName\":\"乙队\",\"nickName\":\"k\",\"power\":#,"
        "\"pvpRank\":#,\"gameLevel\":#,\"flag\":#}";
    std::vector<Step> steps = {
        {"i001", "{\"v\":#,\"vn\":\"\",\"u\":\"\",\"a\":\"\",\"l\":\"[]\"}", true, nullptr},
        {"i002", "{\"ret\":0,\"userid\":#}", true, nullptr},
        {"i003", "{\"ret\":0,\"t\":#,\"b\":{\"1\":{\"t\":#}}}", true, nullptr},
        {"i007",
         "{\"ret\":0,\"gameServerList\":[{\"gameserverid\":#,\"ip\":\"127.0.0.1\",\"name\":\"n\","
         "\"status\":#,\"port\":\"#\"}]}",
         true, nullptr},
        {"i514",
         "{\"ret\":0,\"userid\":#,\"acc\":\"{\\\"gameAccountList\\\":[{\\\"uuid\\\":\\\"u\\\","
         "\\\"serverID\\\":#}]}\"}",
         true, nullptr},
        {"s001", edge::clubRecord(), true, nullptr},
        {"x001", edge::sponsorList(), true, nullptr},
        {"t007", "{\"age\":#,\"iq\":#}", true, nullptr},
        {"t001", edge::squad(), true, nullptr},
        {"t005", edge::crew(), true, nullptr},
        {"s002", "{\"ret\":0}", true, nullptr},
        {"s003", "{\"ret\":0}", true, nullptr},
        {"s004", "{\"ret\":0,\"results\":[" + edge::player("o1") + "]}", true, nullptr},
        {"s008", "{\"ret\":0,\"player\":{\"enhancedDefenseQuality\":#,\"enhancedOffenseQuality\":#}}", true,
         nullptr},
        {"s008", "{\"ret\":0,\"player\":{}}", true, nullptr},  // the counter goes down again
        {"s009", "{\"ret\":0,\"player\":" + edge::player("h2") + "}", true, nullptr},
        {"s010", "{\"ret\":0,\"player\":{\"pid\":\"h1\",\"sl\":#,\"d\":#,\"o\":#}}", true, nullptr},
        {"s010", "{\"ret\":0,\"player\":{\"pid\":\"h1\",\"sl\":#,\"d\":#,\"o\":#}}", true, nullptr},
        {"s011", "{\"ret\":0,\"money\":#}", true, nullptr},
        {"s012", "{\"transferList\":[" + edge::player("o2") + "]}", true, nullptr},
        {"s015", "{\"ret\":0,\"pid\":\"h3\",\"d\":#,\"o\":#}", true, nullptr},
        {"s016", "{\"ttl\":#}", true, nullptr},
        {"s019", "{\"ret\":0}", true, nullptr},
        {"s020", "{\"ret\":0,\"money\":#,\"honor\":#}", true, nullptr},
        {"s099", "{\"ret\":0,\"xp\":#}", true, [] { status["pid"] = "h4"; }},
        {"s099", "{\"ret\":0,\"xp\":#}", true, nullptr},
        {"s111", "{\"ret\":0,\"money\":#,\"honor\":#}", true, nullptr},
        {"t004", "{\"ret\":0,\"ap\":#,\"xpList\":[#,#]}", true,
         [] {
             status["trainPlayers"][0] = "h5";
             status["trainPlayers"][1] = "h5";
         }},
        {"t006", edge::player("h7"), true, nullptr},
        {"t010", "[{\"pid\":\"h8\",\"pl\":#,\"o\":#,\"d\":#,\"e\":#,\"sl\":#}]", false, nullptr},
        {"a001", edge::actionPoints(), false, nullptr},
        {"a002", "{\"ret\":0}", true, nullptr},
        {"a003",
         "{\"sms\":[{\"content\":\"c\",\"from\":\"f\",\"issuedDate\":\"d\",\"fromName\":\"n\",\"flag\":#,"
         "\"cash\":#,\"money\":#}]}",
         true, nullptr},
        {"a007", "[" + club + "]", true, nullptr},
        {"a010", "[" + club + "]", true, nullptr},
        {"a011", "{\"ret\":0,\"s\":#}", false, nullptr},
        {"a015", "{\"a\":0,\"m\":\"{\\\"601\\\":#,\\\"602\\\":#,\\\"610\\\":#}\"}", true, nullptr},
        {"g002",
         "{\"result\":[{\"guestClubName\":\"a\",\"atHome\":true,\"h\":#,\"g\":#}],\"schedule\":[\"b\",\"c\"],"
         "\"gameAtHome\":[true,false],\"p\":{\"b\":#,\"c\":#},\"roundCount\":{\"player\":#,\"b\":#},"
         "\"scoreboard\":{\"player\":#,\"b\":#},\"w\":{\"b\":#},\"d\":{\"b\":#},\"l\":{\"b\":#}}",
         true, nullptr},
        {"g003", "{\"rht\":#,\"rlt\":#}", true, nullptr},
        {"g004", "{\"r\":[{\"c\":\"a\",\"s\":#},{\"c\":\"甲队\",\"s\":#}],\"h\":#}", true, nullptr},
        {"g006", "{\"ret\":0,\"step\":#,\"hstep\":#,\"stage\":#,\"hstage\":#}", true, nullptr},
        {"p002", "{\"ret\":0,\"p\":\"h9\",\"i\":" + edge::player("h9") + "}", true, nullptr},
        {"p003", "{\"ret\":0,\"bonus\":{\"1\":#}}", true, nullptr},
        {"p004", "{\"ret\":0,\"req\":#,\"msg\":\"m\"}", true, nullptr},
        {"v001", "{\"ret\":#,\"limit\":#}", true, nullptr},
        {"x002", "{\"ret\":0,\"sps\":#}", true, nullptr},
    };
    for (int type = 1; type <= 6; ++type) {
        steps.push_back({"g001", edge::matchResult(type), true, [type] {
                             status["lastChallengeMatchup"] = type % 2;
                             status["last_stage"] = 3;
                         }});
    }
    for (const char* id :
         {"101", "102", "103", "201", "601", "602", "603", "604", "605", "606", "610", "611", "901", "902"}) {
        steps.push_back({"x002", std::string("{\"ret\":0,\"sps\":") + id + "}", true, nullptr});
        steps.push_back({"x002", std::string("{\"ret\":0,\"sps\":") + id + "}", true, nullptr});
    }
    return steps;
}

// What the team strength of eleven players with every number at the value must come to: the ends of
// int for numbers beyond them, 0 for numbers that read as 0.
int expectedStrength(const std::string& number) {
    if (edge::readsAsZero(number)) return 0;
    return number[0] == '-' ? INT_MIN : INT_MAX;
}

struct Case {
    std::string number;
    bool alternate;
};

class HostileNumbersTest : public testsupport::ProcessLinkTest, public ::testing::WithParamInterface<Case> {};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (char c : info.param.number) {
        if (c == '-') {
            name += "minus";
        } else if (c == '.') {
            name += "point";
        } else {
            name += c;
        }
    }
    return name + (info.param.alternate ? "Alternating" : "");
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const std::string& number : edge::numbers()) {
        all.push_back({number, false});
        all.push_back({number, true});
    }
    return all;
}

}  // namespace

TEST_P(HostileNumbersTest, EveryReplyIsHandledAndWhatReadsTheStateComputesWithinRange) {
    const std::string number = GetParam().number;
    const bool alternate = GetParam().alternate;
    status["uuid"] = "acct-1";
    ConfigDao::setString("uuid", "acct-1");
    // The replies go out in runs between the steps that prepare the state for the next one.
    std::vector<Step> steps = walk();
    for (size_t first = 0; first < steps.size();) {
        if (steps[first].before) steps[first].before();
        size_t end = first + 1;
        while (end < steps.size() && !steps[end].before) ++end;
        std::vector<std::string> lines;
        for (size_t i = first; i < end; ++i) {
            RET[steps[i].code] = -1;
            lines.push_back(
                testsupport::replies::rawLine(steps[i].code, edge::fill(steps[i].body, number, alternate)));
        }
        ASSERT_TRUE(deliverLines(lines)) << steps[first].code;
        for (size_t i = first; i < end; ++i) {
            if (steps[i].writesResult) {
                EXPECT_NE(ret(steps[i].code), -1) << "not handled to its end: " << lines[i - first];
            }
        }
        first = end;
    }
    // Every player of the squad reply is stored, with his numbers clamped into int.
    EXPECT_GE(CardDao::getCardCount(), 11);
    EXPECT_EQ(ret("t001"), 0);
    if (!alternate) {
        CardRef h11 = testsupport::storedCard("h11");
        ASSERT_TRUE(h11);
        EXPECT_EQ(h11->offense, expectedStrength(number));

        Team team;
        team.getInfo();
        EXPECT_EQ(team.offense, expectedStrength(number));
        EXPECT_EQ(team.defense, expectedStrength(number));
        EXPECT_EQ(team.offenseText, std::to_string(expectedStrength(number)));
    } else {
        Team team;
        team.getInfo();
    }

    Sponsor::checkSponsor();
    for (int type : {601, 602, 603, 604, 605, 606, 610, 611}) Sponsor::getSign(type);
    hub::collectMilestones();
    MatchupDao::getScore();
    MatchupDao::getPlayerGroupRank();
    for (const CardRef& card : CardDao::getAllPlayer()) {
        card->getAbilityString(1);
        card->getAbilityString(2);
        card->getSportLifeString();
        card->getOffense(1);
        card->getDefense(4);
        Card::levelForExperience(card->experience);
    }
    CardDao::getCardsUpdate();
    EXPECT_GE(TransferCardDao::getCardsCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EdgeNumbers, HostileNumbersTest, ::testing::ValuesIn(cases()), caseName);
