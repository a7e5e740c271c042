#include "data/MatchScript.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Random.h"
#include "data/MatchType.h"

namespace {

constexpr int kSlots = 11;
// Chance (per 10000, compared with <=) that the scorer of an opponent goal is a forward or midfielder.
constexpr int kOffencerChance = 7000;
// Chance (per 10000, compared with <=) that a goal late in a half is moved into its stoppage time.
constexpr int kStoppageGoalChance = 499;

// The raw keys of the reply that the script does not keep ("ret" never belongs to a script either).
const char* const kRawKeys[] = {"gps", "gn1", "gn2", "gn3", "gn4", "t", "glog", "golog", "xpList", "ret"};

int clampToInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// A decimal integer at the start of a field, as the C library reads one: leading blanks, an optional
// sign, the digits up to the first other character; 0 when there are no digits. Saturates instead of
// overflowing.
int parseDecimal(const std::string& field) {
    size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    int64_t value = 0;
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
        value = value * 10 + (field[i] - '0');
        if (value > static_cast<int64_t>(INT_MAX) + 1) break;
    }
    return clampToInt(negative ? -value : value);
}

long draw() { return Random::lrand48(); }

// One of n (n >= 1) from a draw.
int choose(long d, int n) { return static_cast<int>(d % n); }

void appendNames(const Json::Value& names, std::initializer_list<Json::Value*> targets) {
    for (const Json::Value& name : names) {
        std::string text = json::asString(name);
        for (Json::Value* target : targets) target->append(text);
    }
}

// Builds "process" from the minute log; `fit` and `extra` are the stoppage entries of the two halves.
Json::Value buildProcess(const std::string& glog, int fit, int extra) {
    std::vector<std::string> fields = Global::split(glog, ",");
    if (fields.empty()) return Json::Value();
    Json::Value process(Json::arrayValue);
    auto entry = [](int64_t ball) {
        Json::Value e(Json::objectValue);
        e["b"] = clampToInt(ball);
        return e;
    };
    for (size_t i = 0; i < fields.size(); ++i) {
        int ball = parseDecimal(fields[i]);
        process.append(entry(ball));
        int added = i == 44 ? fit : i == 89 ? extra : 0;
        // Stoppage entries walk from the minute before them by -10..+9 each.
        int64_t running = ball;
        for (int k = 0; k < added; ++k) {
            running = clampToInt(running + draw() % 20 - 10);
            process.append(entry(running));
        }
    }
    return process;
}

// Names and starter index of an opponent scorer. `d` picks within the chosen line; an empty line
// falls back to the other one, and with no names at all the scorer is unknown ("" at index -1).
void opponentScorer(long lineDraw, long d, const Json::Value& offencers, const Json::Value& defencers,
                    int forwardCount, std::string& card, int& pos) {
    bool offence = lineDraw % 10000 <= kOffencerChance;
    if (offence && offencers.empty()) offence = false;
    if (!offence && defencers.empty()) offence = !offencers.empty();
    if (offence) {
        int idx = choose(d, static_cast<int>(offencers.size()));
        card = offencers[idx].asString();
        pos = idx;
    } else if (!defencers.empty()) {
        int idx = choose(d, static_cast<int>(defencers.size()));
        card = defencers[idx].asString();
        pos = idx + forwardCount;
    } else {
        card.clear();
        pos = -1;
    }
}

}  // namespace

int MatchScript::levelForExperience(int64_t experience) {
    if (experience <= 0) return 0;
    return static_cast<int>(std::floor(std::pow(static_cast<double>(experience), static_cast<double>(0.3f))));
}

int MatchScript::clampBall(int ball) { return std::min(150, std::max(50, ball)); }

int MatchScript::prizeCoupons(const Json::Value& reply) {
    int sbc = json::getInt(reply, "sbc");
    if (json::getInt(reply, "t") == static_cast<int>(MatchType::Road)) {
        int pb = json::getInt(reply, "pb");
        if (pb >= 1) sbc = clampToInt(static_cast<int64_t>(sbc) + pb);
    }
    return sbc;
}

void MatchScript::formationSplit(int usedFormation, int& forwards, int& lastMidfield) {
    static const int kForwards[] = {2, 3, 1, 2, 3, 1, 1, 2};
    static const int kLastMidfield[] = {6, 6, 6, 7, 7, 7, 5, 5};
    int f = usedFormation >= 0 && usedFormation <= 7 ? usedFormation : 0;
    forwards = kForwards[f];
    lastMidfield = kLastMidfield[f];
}

MatchLineUp MatchScript::lineUp(const Json::Value& reply, const std::vector<MatchStarter>& starters,
                                int usedFormation) {
    json::requireObject(reply, "match result");
    const Json::Value& xpList = json::getArray(reply, "xpList");
    const Json::Value& gps = json::getArray(reply, "gps");

    int forwards = 0, lastMidfield = 0;
    formationSplit(usedFormation, forwards, lastMidfield);

    MatchLineUp out;
    out.slotNames.assign(kSlots, std::string());
    int64_t xpSum = 0;
    std::vector<std::string> slotIds(kSlots);
    for (int i = 0; i < kSlots; ++i) {
        int64_t gain = i < static_cast<int>(xpList.size()) ? json::asInt(xpList[i]) : 0;
        xpSum += gain;
        if (i >= static_cast<int>(starters.size()) || starters[i].playerID.empty()) continue;
        const MatchStarter& card = starters[i];
        slotIds[i] = card.playerID;
        out.slotNames[i] = card.playerName;

        const std::string& name = card.playerName;
        if (i < forwards) {
            out.playerTeam.append(name);
            out.playerOffencer.append(name);
        } else if (i < lastMidfield) {
            out.playerTeam.append(name);
            out.playerOffencer.append(name);
            out.playerDefencer.append(name);
        } else if (i <= 9) {
            out.playerTeam.append(name);
            out.playerDefencer.append(name);
        } else {
            out.playerGk = name;
        }

        StarterProgress progress;
        progress.slot = i + 1;
        progress.playerID = card.playerID;
        // Experience never drops below nothing: a negative total has no level.
        int64_t experience = std::max<int64_t>(0, static_cast<int64_t>(card.experience) + gain);
        progress.experience = clampToInt(experience);
        progress.level = levelForExperience(progress.experience);
        progress.levelChanged = progress.level != card.playerLevel;
        if (progress.levelChanged) {
            if (out.levelup.isNull()) out.levelup = Json::Value(Json::arrayValue);
            out.levelup.append(name);
            out.levelUpIds.push_back(card.playerID);
        }
        out.starters.push_back(progress);
    }
    out.xpAvg = static_cast<int>(xpSum / kSlots);  // C++ division truncates toward zero

    for (const Json::Value& entry : gps) {
        int slot = json::asInt(entry);
        if (slot >= 1 && slot <= kSlots && !slotIds[slot - 1].empty())
            out.scorerIds.push_back(slotIds[slot - 1]);
    }
    return out;
}

MatchScriptResult MatchScript::build(const Json::Value& reply, const MatchLineUp& lineUp) {
    json::requireObject(reply, "match result");
    MatchScriptResult result;
    result.key = matchScriptKey(json::getInt(reply, "t"));

    Json::Value script = reply;
    script["b"] = clampBall(json::getInt(reply, "b"));
    // A road match pays its extra coupons "pb" with the prize coupons.
    if (json::getInt(reply, "t") == static_cast<int>(MatchType::Road) && json::getInt(reply, "pb") >= 1)
        script["sbc"] = prizeCoupons(reply);

    // Opponent lists.
    const Json::Value& gn1 = json::getArray(reply, "gn1");
    const Json::Value& gn2 = json::getArray(reply, "gn2");
    const Json::Value& gn3 = json::getArray(reply, "gn3");
    Json::Value enemyTeam(Json::arrayValue), enemyOffencer(Json::arrayValue), enemyDefencer(Json::arrayValue);
    appendNames(gn1, {&enemyTeam, &enemyOffencer});
    appendNames(gn2, {&enemyTeam, &enemyOffencer, &enemyDefencer});
    appendNames(gn3, {&enemyTeam, &enemyDefencer});
    std::string enemyGk = json::getString(reply, "gn4");
    std::string glog = json::getString(reply, "glog");
    std::string golog = json::getString(reply, "golog");

    // Minute list: one seed, then the stoppage counts, then the stoppage walks.
    Random::srand48(Global::timestamp());
    int fit = static_cast<int>(draw() % 3) + 1;
    int extra = static_cast<int>(draw() % 3) + 1;
    Json::Value process = buildProcess(glog, fit, extra);

    // Goals.
    Json::Value goalList;
    size_t ownGoals = 0;
    std::vector<std::string> pieces = Global::split(golog, ";");
    for (size_t k = 0; k < pieces.size(); ++k) {
        std::vector<std::string> fields = Global::split(pieces[k], ",");
        std::string side = fields.empty() ? std::string() : fields[0];
        int minute = fields.size() >= 2 ? parseDecimal(fields[1]) : 0;

        Json::Value goal(Json::objectValue);
        std::string card;
        int pos = -1;
        if (side == "0") {
            goal["isPlayer"] = true;
            // The scorer's slot comes from "gps"; a missing entry or a slot outside 1..11 leaves the
            // scorer unknown ("" at index -1), a slot without a card leaves only the name empty.
            const Json::Value& gps = json::getArray(reply, "gps");
            if (ownGoals < gps.size()) {
                int slot = json::asInt(gps[static_cast<Json::ArrayIndex>(ownGoals)]);
                if (slot >= 1 && slot <= kSlots) {
                    pos = slot - 1;
                    if (pos < static_cast<int>(lineUp.slotNames.size())) card = lineUp.slotNames[pos];
                }
            }
            ++ownGoals;
        } else {
            goal["isPlayer"] = false;
            long lineDraw = draw();
            long pick = draw();
            opponentScorer(lineDraw, pick, enemyOffencer, enemyDefencer, static_cast<int>(gn1.size()), card,
                           pos);
        }
        goal["card"] = card;
        goal["pos"] = pos;

        int time = minute;
        int64_t target;
        if (minute >= 41 && minute <= 45) {
            if (draw() % 10000 <= kStoppageGoalChance) {
                time = 45;
                target = 45 + draw() % fit;
            } else {
                target = minute;
            }
        } else if (minute >= 86 && minute <= 90) {
            if (draw() % 10000 <= kStoppageGoalChance) {
                time = 90;
                target = 90 + fit + draw() % extra;
            } else {
                target = static_cast<int64_t>(minute) + fit;
            }
        } else if (minute > 45) {
            target = static_cast<int64_t>(minute) + fit;
        } else {
            target = minute;
        }
        goal["time"] = time;

        if (goalList.isNull()) goalList = Json::Value(Json::arrayValue);
        goalList.append(goal);
        // A minute before the start plays on the first entry, one past the end on the last; a match
        // without a minute list keeps the goal in the list only.
        if (!process.isNull()) {
            int64_t last = static_cast<int64_t>(process.size()) - 1;
            Json::Value& entry =
                process[static_cast<Json::ArrayIndex>(std::min(last, std::max<int64_t>(0, target)))];
            if (!entry.isMember("goal")) entry["goal"] = Json::Value(Json::arrayValue);
            entry["goal"].append(static_cast<int>(k));
        }
    }

    for (const char* key : kRawKeys) script.removeMember(key);
    script["process"] = process;
    script["goalList"] = goalList;
    script["playerTeam"] = lineUp.playerTeam;
    script["playerOffencer"] = lineUp.playerOffencer;
    script["playerDefencer"] = lineUp.playerDefencer;
    script["playerGk"] = lineUp.playerGk;
    script["enemeyTeam"] = enemyTeam;
    script["enemeyOffencer"] = enemyOffencer;
    script["enemeyDefencer"] = enemyDefencer;
    script["enemeyGk"] = enemyGk;
    script["fit"] = fit;
    script["levelup"] = lineUp.levelup;
    script["xpAvg"] = lineUp.xpAvg;

    result.text = json::write(script);
    result.script = std::move(script);
    return result;
}
