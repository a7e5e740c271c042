// A whole league season played in-process: the stand-in decides eighteen league matches, the
// client's own reply handlers read every reply, and every request the handlers send after a match
// ("t010", "x001", "g002") goes back to the stand-in, as on a real link. The client's books and the
// stand-in's must agree after each match, and the season's end must start the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/MatchupDao.h"
#include "tests/support/Fixture.h"
#include "tools/GameServerStandIn.h"

namespace {

using standin::GameServerStandIn;

constexpr int64_t kFridayMorning = 1798765200;  // 2027-01-01 01:00 UTC

class LeagueSeasonTest : public testsupport::ProcessLinkTest {
protected:
    void SetUp() override {
        ProcessLinkTest::SetUp();
        startGame(standin::StandInOptions());
    }
    void startGame(standin::StandInOptions options) {
        options.clock = [this] { return now; };
        game = std::make_unique<GameServerStandIn>(
            options, std::vector<standin::GameServerEntry>{{2001, "公测1服 电信", "127.0.0.1", 4000, 0}});
        session = game->openSession(2001);
    }

    // The stand-in answers a request line; the client's dispatcher reads the replies.
    void relay(const std::string& line) {
        const std::vector<std::string> lines = game->handle(session, line);
        if (!lines.empty()) {
            RET[line.substr(0, 4)] = -1;
            ASSERT_TRUE(deliver(lines)) << line.substr(0, 4);
        }
    }
    // The requests the client sent since the last call, each answered by the stand-in; their codes.
    // With `untilRefresh` it waits for the player refresh, the last request a match result sends.
    std::vector<std::string> relaySent(bool untilRefresh = false) {
        if (untilRefresh) {
            testsupport::pumpUntil(
                [this] {
                    const std::vector<std::string> lines = server->requests();
                    for (size_t i = seen_; i < lines.size(); ++i)
                        if (lines[i].compare(0, 4, "t010") == 0) return true;
                    return false;
                },
                300, server.get());
        }
        const std::vector<std::string> all = requestsAfter(seen_);
        std::vector<std::string> codes;
        for (size_t i = seen_; i < all.size(); ++i) {
            codes.push_back(all[i].substr(0, 4));
            relay(all[i]);
        }
        seen_ = all.size();
        return codes;
    }
    int answer(const std::string& code, const std::string& body = "{}\n") {
        relay(code + body);
        return ret(code);
    }
    Json::Value ask(const std::string& code, const std::string& body = "{}\n") {
        const std::vector<std::string> lines = game->handle(session, code + body);
        Json::Value parsed;
        if (!lines.empty()) json::parse(lines[0].substr(4), parsed);
        return parsed;
    }

    void newClubLoggedIn() {
        const std::string account =
            R"({"password":"e10adc3949ba59abbe56e057f20f883e","uc":"dev","username":"season@example.com"})";
        answer("i002", R"({"clientID":1,)" + account.substr(1) + "\n");
        answer("i006", account + "\n");
        Json::Value create = testsupport::parsedJson(
            R"({"channelID":200,"clubName":"赛季俱乐部","device":"h","dpi":"320","flagid":3,"nickName":"甲","os":"l","uniqueCode":"dev"})");
        create["userid"] = ConfigDao::getIntForKey("userId");
        answer("i004", json::write(create));
        status["uuid"] = ConfigDao::getStringForKey("uuid");
        game->handle(session, R"(i005{"groupid":200,"uniqueCode":"dev","uuid":")" +
                                  ConfigDao::getStringForKey("uuid") + "\"}\n");
        for (const char* code : {"s001", "t001", "t005", "g002"}) answer(code);
    }

    Json::Value playLeagueMatch();

    std::unique_ptr<GameServerStandIn> game;
    int session = 0;
    int64_t now = kFridayMorning;
    size_t seen_ = 0;
};

TEST_F(LeagueSeasonTest, EighteenMatchesThroughTheClientsHandlers) {
    newClubLoggedIn();
    ASSERT_EQ(18u, MatchupDao::getAllSchedule().size());
    int wins = 0, draws = 0, losses = 0;
    for (int fixture = 1; fixture <= 18; ++fixture) {
        SCOPED_TRACE(fixture);
        now += 900;  // three points come back
        answer("s001");
        const std::optional<Schedule> next = MatchupDao::getNextSchedule();
        ASSERT_TRUE(next.has_value());
        const std::string body = R"({"gameBonus":1,"gameStyle":1,"gameType":1,"stage":0,"step":0})"
                                 "\n";
        relay("g001" + body);
        ASSERT_EQ(0, ret("g001"));
        Json::Value script;
        ASSERT_TRUE(json::parse(ConfigDao::getStringForKey("pve_json"), script));
        EXPECT_EQ(next->enemy, json::getString(script, "gtn"));
        const int hs = json::getInt(script, "hs"), gs = json::getInt(script, "gs");
        wins += hs > gs;
        draws += hs == gs;
        losses += hs < gs;

        const std::vector<std::string> followUps = relaySent(true);
        ASSERT_FALSE(followUps.empty());
        EXPECT_EQ("t010", followUps.back());
        EXPECT_EQ(fixture == 18, std::find(followUps.begin(), followUps.end(), "g002") != followUps.end());

        // The client's club and players agree with the server's.
        const Json::Value club = ask("s001");
        for (const char* key : {"money", "cash", "actionPoint", "leagueGameTimes", "leagueWinTimes"})
            EXPECT_EQ(json::getInt(club, key), json::getInt(clubInfo, key)) << key;
        std::vector<std::string> eleven;
        ASSERT_TRUE(CardDao::readCrew(ConfigDao::getStringForKey("crew"), eleven));
        std::map<std::string, Json::Value> players;
        for (const Json::Value& p : ask("t001")) players[json::getString(p, "pid")] = p;
        for (const std::string& id : eleven) {
            const CardRef card = CardDao::getCardById(id);
            ASSERT_TRUE(card);
            EXPECT_EQ(json::getInt(players[id], "e"), card->experience) << id;
            EXPECT_EQ(json::getInt(players[id], "pts"), card->playedTimes) << id;
        }
        if (fixture < 18) {
            EXPECT_EQ(0, json::getInt(script, "sbc"));
            const std::vector<Schedule> season = MatchupDao::getAllSchedule();
            const auto unplayed = std::count_if(season.begin(), season.end(),
                                                [](const Schedule& s) { return s.result == "未赛"; });
            EXPECT_EQ(18 - fixture, unplayed) << "the client marks each fixture it played";
        }
        if (fixture == 18) {
            EXPECT_GE(json::getInt(script, "sbc"), 1);
            EXPECT_EQ(
                std::to_string(wins) + "胜" + std::to_string(draws) + "平" + std::to_string(losses) + "负",
                json::getString(script, "pveResult"));
            const int place = json::getInt(script, "l");
            EXPECT_TRUE(place >= 1 && place <= 10) << place;
            EXPECT_TRUE(json::getObject(script, "p").isMember("n"));
            // The season after: the refreshed schedule has eighteen fixtures to come.
            const std::vector<Schedule> season = MatchupDao::getAllSchedule();
            ASSERT_EQ(18u, season.size());
            for (const Schedule& s : season) EXPECT_EQ("未赛", s.result);
            answer("s001");
            EXPECT_EQ(place <= 2 ? 2 : 1, json::getInt(clubInfo, "gameLevel"));
        }
    }
    EXPECT_EQ(18, json::getInt(clubInfo, "leagueGameTimes"));
}

// A league match through the client's handlers and the requests they send after it; its script.
Json::Value LeagueSeasonTest::playLeagueMatch() {
    relay(R"(g001{"gameBonus":1,"gameStyle":1,"gameType":1,"stage":0,"step":0})"
          "\n");
    EXPECT_EQ(0, ret("g001"));
    Json::Value script;
    EXPECT_TRUE(json::parse(ConfigDao::getStringForKey("pve_json"), script));
    relaySent(true);
    return script;
}

// New clubs of a stand-in started with their first fixtures won: the season's books, the client's
// schedule and club record agree; with seventeen won the next match ends the season promoted, and
// the season after starts at level 2.
class WonFixturesTest : public LeagueSeasonTest, public ::testing::WithParamInterface<int> {};

TEST_P(WonFixturesTest, NewClubsStartTheirFirstSeasonWithThemWon) {
    standin::StandInOptions options;
    options.wonFixtures = GetParam();
    startGame(options);
    newClubLoggedIn();
    const int played = std::min(GetParam(), 17);
    const std::vector<Schedule> season = MatchupDao::getAllSchedule();
    ASSERT_EQ(18u, season.size());
    for (size_t i = 0; i < season.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<int>(i) < played ? 1 : 0, season[i].isWin);
        EXPECT_EQ(static_cast<int>(i) >= played, season[i].result == "未赛") << season[i].result;
    }
    EXPECT_EQ(played, json::getInt(clubInfo, "leagueGameTimes"));
    EXPECT_EQ(played, json::getInt(clubInfo, "leagueWinTimes"));
    EXPECT_EQ(30, json::getInt(clubInfo, "actionPoint"));
    const std::vector<Scoreboard> table = MatchupDao::getAllScoreboard();
    const auto own = std::find_if(table.begin(), table.end(), [](const Scoreboard& row) {
        return row.team == json::getString(clubInfo, "clubName");
    });
    ASSERT_NE(table.end(), own);
    EXPECT_EQ(3 * played, own->score);
    EXPECT_EQ(played, own->win);
    EXPECT_EQ(played, own->round);
    if (played < 17) return;

    // The season's last fixture: the summary's figures, then the next season at level 2.
    const Json::Value last = playLeagueMatch();
    EXPECT_GE(json::getInt(last, "sbc"), 1);
    const int place = json::getInt(last, "l");
    EXPECT_TRUE(place == 1 || place == 2) << place;
    answer("s001");
    EXPECT_EQ(2, json::getInt(clubInfo, "gameLevel"));
    EXPECT_EQ(30 - 3, json::getInt(clubInfo, "actionPoint"));
    const std::vector<Schedule> next = MatchupDao::getAllSchedule();
    ASSERT_EQ(18u, next.size());
    for (const Schedule& s : next) EXPECT_EQ("未赛", s.result);

    // The next season's first match costs a level-2 league match and ends no season.
    const Json::Value first = playLeagueMatch();
    EXPECT_EQ(0, json::getInt(first, "sbc"));
    answer("s001");
    EXPECT_EQ(30 - 3 - GameServerStandIn::leagueMatchCost(2), json::getInt(clubInfo, "actionPoint"));
    EXPECT_EQ(19, json::getInt(clubInfo, "leagueGameTimes"));
    const std::vector<Schedule> after = MatchupDao::getAllSchedule();
    EXPECT_EQ(17, std::count_if(after.begin(), after.end(), [](const Schedule& s) { return s.result == "未赛"; }));
}

// 40 is beyond the season: the last fixture is always left to play.
INSTANTIATE_TEST_SUITE_P(LeagueSeason, WonFixturesTest, ::testing::Values(0, 5, 17, 40));

TEST_F(LeagueSeasonTest, ARefusedMatchChangesNothing) {
    newClubLoggedIn();
    const Json::Value before = ask("s001");
    relay(R"(g001{"gameBonus":1,"gameStyle":1,"gameType":6,"stage":3,"step":1})"
          "\n");
    EXPECT_EQ(3, ret("g001"));
    EXPECT_TRUE(ConfigDao::getStringForKey("road_json").empty());
    EXPECT_TRUE(relaySent().empty());
    EXPECT_EQ(json::writeCompact(before), json::writeCompact(ask("s001")));
}

}  // namespace
