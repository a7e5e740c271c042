// The match scene over a stored script whose every number is at or beyond the edge of its range (as
// a tampered store or a hostile result could leave it): the scene plays it to the end of the match,
// or refuses it and brings the hub back, for every kind of match. Under the sanitizers an overflow or
// an out-of-range conversion on the way ends the test program.
#include <gtest/gtest.h>

#include <string>

#include "tests/match/MatchupFixture.h"
#include "tests/support/EdgeNumbers.h"

namespace {

using matchtest::MatchupTest;
namespace edge = testsupport::edge;

// Every number of a script, the goals' entries and places included.
const char* const kScript =
    "{\"hs\":#,\"gs\":#,\"fit\":#,\"gate\":#,\"bonus\":#,\"sbm\":#,\"sbc\":#,\"pb\":#,\"b\":#,\"gtn\":"
    "\"客队\","
    "\"flag\":#,\"f\":\"u77\",\"xpAvg\":#,\"levelup\":[\"主锋一\"],\"playerGk\":\"主门将\",\"enemeyGk\":"
    "\"客门将\","
    "\"playerOffencer\":[\"主锋一\"],\"playerDefencer\":[\"主卫一\"],\"playerTeam\":[\"主锋一\",\"主卫一\"],"
    "\"enemeyOffencer\":[\"客锋一\"],\"enemeyDefencer\":[\"客卫一\"],\"enemeyTeam\":[\"客锋一\",\"客卫一\"],"
    "\"process\":[{\"b\":#},{\"b\":#,\"goal\":[0]},{\"b\":#,\"goal\":[#]},{\"b\":#},{\"b\":#,\"goal\":[1]}],"
    "\"goalList\":[{\"isPlayer\":true,\"card\":\"主锋一\",\"pos\":#,\"time\":#},"
    "{\"isPlayer\":false,\"card\":\"客锋一\",\"pos\":#,\"time\":#}],\"pveResult\":\"#,#,#,#\"}";

class MatchEdgeNumbersTest : public MatchupTest, public ::testing::WithParamInterface<std::string> {};

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        name += c == '-' ? std::string("minus") : c == '.' ? std::string("point") : std::string(1, c);
    return name;
}

}  // namespace

TEST_P(MatchEdgeNumbersTest, EveryKindOfMatchPlaysToItsEndOrGoesBackToTheHub) {
    plainTemplates();
    for (MatchType type :
         {MatchType::League, MatchType::Ranked, MatchType::Challenge, MatchType::Group, MatchType::Road}) {
        ConfigDao::setString(*matchScriptKey(type), edge::fill(kScript, GetParam()));
        open(type);
        bool over = false;
        for (int frame = 0; frame < 6000 && !over; ++frame) {
            driver.frames(1);
            Matchup* m = layer();
            over = !m || m->isEnded();
        }
        EXPECT_TRUE(over) << static_cast<int>(type);
        driver.frames(60);
    }
    EXPECT_FALSE(logs.contains("exception dropped"));
}

INSTANTIATE_TEST_SUITE_P(EdgeNumbers, MatchEdgeNumbersTest, ::testing::ValuesIn(edge::numbers()), caseName);
