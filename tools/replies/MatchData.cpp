/*
 * Decides a match from its setup and writes it as reply JSON, and turns the fixtures played and
 * table rows into a season reply. decideMatch seeds one generator and passes it through its
 * helpers, so the order of draws is part of the result: adding, removing or moving a draw changes
 * what follows it for the same seed. The fixture functions hold no state; they derive opponent and
 * venue from the fixture index, so the list of opponents must keep its order through a season.
 * tablePlace ranks the club from the rows that TableRow::add keeps up.
 */
#include "tools/replies/MatchData.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace standin {
namespace {

constexpr int kMinutes = 91;  // ball values of minutes 0..90
constexpr int kMostGoals = 6;

// Indexed by formation code, in the order forwards, midfielders, defenders. Each row adds up to
// ten, which scorerSlot and the line-up of eleven rely on.
const FormationRows kRows[8] = {{2, 4, 4}, {3, 3, 4}, {1, 5, 4}, {2, 5, 3},
                                {3, 4, 3}, {1, 6, 3}, {1, 4, 5}, {2, 3, 5}};

const char* const kGivenNames[] = {"阿尔贝", "布鲁诺", "卡洛斯", "迪诺",   "埃米尔", "费尔南", "加布里",
                                   "哈维",   "伊万",   "约翰",   "卡里姆", "卢卡",   "马里奥", "尼科",
                                   "奥斯卡", "帕特里", "拉斐尔", "塞尔吉", "托马斯", "维克多"};
const char* const kFamilyNames[] = {"贝克",   "科斯塔", "德拉",   "恩佐",   "费雷拉", "戈麦斯", "赫尔曼",
                                    "伊格莱", "雅各布", "克劳斯", "洛佩兹", "门德斯", "诺瓦克", "奥利维",
                                    "佩雷拉", "奎因",   "罗西",   "席尔瓦", "特雷斯", "维拉"};
constexpr int kGivenCount = sizeof(kGivenNames) / sizeof(kGivenNames[0]);
constexpr int kFamilyCount = sizeof(kFamilyNames) / sizeof(kFamilyNames[0]);

int between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

}  // namespace

// Multiplies uniform draws until the product falls to exp(-mean) or below; the number of draws
// before the last one is the result. The count starts at -1 so that stopping after the first draw
// gives 0.
int drawGoals(std::mt19937& random, double mean) {
    const double limit = std::exp(-mean);
    double product = 1.0;
    int count = -1;
    do {
        ++count;
        // The half keeps the factor above 0 and below 1 for every 32-bit output.
        product *= (static_cast<double>(random()) + 0.5) / 4294967296.0;
    } while (product > limit && count < kMostGoals);
    return count;
}

std::vector<std::string> playerNames(std::mt19937& random, int count) {
    std::set<std::string> used;
    std::vector<std::string> out;
    // There are 20 x 20 = 400 different names; asking for more would keep the loop below from
    // ending.
    count = std::min(count, kGivenCount * kFamilyCount);
    while (static_cast<int>(out.size()) < count) {
        std::string name = std::string(kGivenNames[between(random, 0, kGivenCount - 1)]) + "·" +
                           kFamilyNames[between(random, 0, kFamilyCount - 1)];
        // A repeated pair is dropped and drawn again, so names stay in draw order without
        // duplicates.
        if (used.insert(name).second) out.push_back(name);
    }
    return out;
}

namespace {

Json::Value array(const std::vector<std::string>& texts) {
    Json::Value list(Json::arrayValue);
    for (const std::string& t : texts) list.append(t);
    return list;
}

// The slot of an own goal: forwards six times, midfielders three times as likely as defenders; the
// goalkeeper never scores.
int scorerSlot(std::mt19937& random, const FormationRows& rows) {
    // Index 10, the goalkeeper, keeps weight 0. With 2 forwards, 4 midfielders and 4 defenders the
    // weights sum to 12 + 12 + 4 = 28, so each forward is drawn with chance 6/28.
    std::vector<int> weights(11, 0);
    for (int slot = 0; slot < 10; ++slot)
        weights[slot] = slot < rows.forwards ? 6 : slot < rows.forwards + rows.midfielders ? 3 : 1;
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    return pick(random) + 1;
}

}  // namespace

FormationRows formationRows(int formation) {
    return formation >= 0 && formation < 8 ? kRows[formation] : kRows[0];
}

// Three above gives 0.45 for the club and 2.15 for the opponent; four above would give the club
// 0.1, which is raised to 0.2.
double goalMean(int strengthAbove, bool forTheClub) {
    const double mean = forTheClub ? 1.5 - 0.35 * strengthAbove : 1.1 + 0.35 * strengthAbove;
    return std::clamp(mean, 0.2, 3.5);
}

DecidedMatch decideMatch(const MatchSetup& setup) {
    std::mt19937 random(setup.seed);
    DecidedMatch match;
    const int strength = setup.opponentCode / 100;
    // Code 342 has strength 3; against a level 7 club, counted as 5, this is -2, giving means of
    // 2.2 and 0.4.
    const int above = strength - std::min(std::clamp(setup.clubLevel, 1, 9), 5);
    match.own = drawGoals(random, goalMean(above, true));
    match.opponent = drawGoals(random, goalMean(above, false));

    // Goal minutes 1..90, distinct, in order; which side scored each is shuffled.
    std::set<int> minuteSet;
    // Ends because two scores of at most 6 need no more than 12 of the 90 minutes. The set drops
    // repeats and sorts.
    while (static_cast<int>(minuteSet.size()) < match.own + match.opponent)
        minuteSet.insert(between(random, 1, 90));
    const std::vector<int> minutes(minuteSet.begin(), minuteSet.end());
    std::vector<int> sides(static_cast<size_t>(match.own), 0);
    sides.insert(sides.end(), static_cast<size_t>(match.opponent), 1);
    std::shuffle(sides.begin(), sides.end(), random);

    const FormationRows own = formationRows(setup.clubFormation);
    std::string golog;
    Json::Value gps(Json::arrayValue);
    // -1 marks a minute without a goal; the 91 entries make minute 90 a valid index.
    std::vector<int> sideAt(kMinutes, -1);
    for (size_t i = 0; i < minutes.size(); ++i) {
        if (!golog.empty()) golog += ";";
        golog += std::to_string(sides[i]) + "," + std::to_string(minutes[i]);
        sideAt[static_cast<size_t>(minutes[i])] = sides[i];
        if (sides[i] == 0) {
            const int slot = scorerSlot(random, own);
            match.scorerSlots.push_back(slot);
            gps.append(slot);
        }
    }

    // The ball value wanders around the middle and swings to the scorer's end at a goal.
    std::string glog;
    int ball = 50;
    for (int minute = 0; minute < kMinutes; ++minute) {
        // Each step adds a pull of 1 towards 50, so the walk doesn't settle at an end. After a
        // goal it goes on from the scorer's end.
        if (minute > 0) ball += between(random, -6, 6) + (ball < 50 ? 1 : ball > 50 ? -1 : 0);
        if (sideAt[static_cast<size_t>(minute)] == 0) ball = between(random, 80, 95);
        if (sideAt[static_cast<size_t>(minute)] == 1) ball = between(random, 5, 20);
        ball = std::clamp(ball, 0, 100);
        if (minute > 0) glog += ",";
        glog += std::to_string(ball);
    }

    // The tens digit: 342 gives 4, three forwards, four midfielders and three defenders. Digits 8
    // and 9 fall back to the first row.
    const int formation = setup.opponentCode >= 0 ? (setup.opponentCode / 10) % 10 : 0;
    const FormationRows rows = formationRows(formation);
    // Names are laid out forwards first and goalkeeper last; the slices taken by part must follow
    // that order.
    const std::vector<std::string> lineUp =
        playerNames(random, rows.forwards + rows.midfielders + rows.defenders + 1);
    auto part = [&lineUp](int from, int count) {
        return std::vector<std::string>(lineUp.begin() + from, lineUp.begin() + from + count);
    };

    Json::Value gains(Json::arrayValue);
    // Needs both scores set. Gains run 12-18 after a win, 9-15 after a draw and 6-12 after a loss.
    const int bonus = match.won() ? 6 : match.drawn() ? 3 : 0;
    for (int slot = 0; slot < 11; ++slot) {
        const int gain = between(random, 6, 12) + bonus;
        match.gains.push_back(gain);
        gains.append(gain);
    }

    Json::Value& r = match.reply;
    r["t"] = setup.type;
    r["hs"] = match.own;
    r["gs"] = match.opponent;
    r["glog"] = glog;
    r["golog"] = golog;
    r["gps"] = gps;
    r["gn1"] = array(part(0, rows.forwards));
    r["gn2"] = array(part(rows.forwards, rows.midfielders));
    r["gn3"] = array(part(rows.forwards + rows.midfielders, rows.defenders));
    r["gn4"] = lineUp.back();
    r["gtn"] = setup.opponentName;
    r["flag"] = setup.opponentFlag;
    r["f"] = setup.opponentId;
    r["b"] = between(random, 60, 140);
    r["xpList"] = gains;
    return match;
}

void TableRow::add(int scored, int conceded) {
    ++rounds;
    if (scored > conceded) {
        ++wins;
        points += 3;
    } else if (scored == conceded) {
        ++draws;
        points += 1;
    } else {
        ++losses;
    }
}

size_t fixtureCount(const std::vector<Opponent>& opponents) { return opponents.size() * 2; }

// Needs at least one opponent, since the index is taken modulo the size. The reference points into
// the caller's vector.
const Opponent& fixtureOpponent(const std::vector<Opponent>& opponents, size_t fixture) {
    return opponents[fixture % opponents.size()];
}

bool fixtureAtHome(const std::vector<Opponent>& opponents, size_t fixture) {
    const size_t n = opponents.empty() ? 1 : opponents.size();
    // Adding the leg number flips the venue in the second leg: three opponents give home, away,
    // home, then away, home, away.
    return ((fixture % n) + fixture / n) % 2 == 0;
}

Json::Value seasonReply(const std::vector<Opponent>& opponents, const std::vector<PlayedFixture>& played,
                        const TableRow& own, const std::map<std::string, TableRow>& table) {
    Json::Value results(Json::arrayValue), schedule(Json::arrayValue), atHome(Json::arrayValue);
    for (size_t j = 0; j < fixtureCount(opponents); ++j) {
        const Opponent& o = fixtureOpponent(opponents, j);
        // Played fixtures must be in fixture order, because position alone ties a score to its
        // opponent.
        if (j < played.size()) {
            Json::Value r(Json::objectValue);
            r["guestClubName"] = o.name;
            r["atHome"] = fixtureAtHome(opponents, j);
            r["h"] = played[j].own;
            r["g"] = played[j].opponent;
            results.append(r);
        } else {
            schedule.append(o.name);
            atHome.append(fixtureAtHome(opponents, j));
        }
    }
    Json::Value strength(Json::objectValue), rounds(Json::objectValue), points(Json::objectValue),
        wins(Json::objectValue), draws(Json::objectValue), losses(Json::objectValue);
    // The maps are keyed by name, so opponents need distinct names, none of them "player".
    auto line = [&](const std::string& name, const TableRow& row) {
        rounds[name] = row.rounds;
        points[name] = row.points;
        wins[name] = row.wins;
        draws[name] = row.draws;
        losses[name] = row.losses;
    };
    line("player", own);
    for (const Opponent& o : opponents) {
        strength[o.name] = o.code;
        auto found = table.find(o.name);
        line(o.name, found == table.end() ? TableRow() : found->second);
    }
    Json::Value r(Json::objectValue);
    r["result"] = results;
    r["schedule"] = schedule;
    r["gameAtHome"] = atHome;
    r["p"] = strength;
    r["roundCount"] = rounds;
    r["scoreboard"] = points;
    r["w"] = wins;
    r["d"] = draws;
    r["l"] = losses;
    return r;
}

int tablePlace(const TableRow& own, const std::map<std::string, TableRow>& table) {
    int place = 1;
    for (const auto& entry : table) {
        const TableRow& other = entry.second;
        // A club level on both points and wins doesn't push the own club down. Opponents without a
        // row don't count, which matches their line of zeros.
        if (other.points > own.points || (other.points == own.points && other.wins > own.wins)) ++place;
    }
    return place;
}

}  // namespace standin
