/*
 * Replays a stored match script entry by entry and invents what the script leaves open. `load`
 * copies the script, `start` turns the final score and the number of entries into chances per
 * tick, and `next` plays one entry per call: it moves the flag, counts possession, draws events,
 * adds the scripted goals and has `commentary` tell one event of one side. The order is `load`,
 * `start`, `next`, because the rates divide by the number of loaded entries. The draws share one
 * seeded sequence, so an added, dropped or reordered draw changes what later steps get.
 */
#include "match/MatchPlay.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "app/JsonUtil.h"
#include "app/Random.h"
#include "data/MatchupDao.h"
#include "match/EventTemplate.h"

namespace {

// Chances out of 10000. The card rates apply only after a foul, the yellow one only when the red
// draw failed: about 1 foul in 100 brings a red card and about 10 in 100 a yellow one. The offside
// rate is 7% per side and tick.
constexpr int kYellowAfterFoul = 1000;
constexpr int kRedAfterFoul = 100;
constexpr int kOffside = 700;
// A flag moves at most this far toward its target in one tick.
constexpr int kFlagStep = 40;
// Draws a name is tried again at most; then the first name still free is taken.
constexpr int kNameRedraws = 1000;

long draw() { return Random::lrand48(); }

// Members the script holds as numbers or texts; a value of another type reads as 0 or "".
using json::intOf;
using json::textOf;

// Entries that are not strings are left out, so a position in the result need not match the
// position in the script.
std::vector<std::string> textsOf(const Json::Value& list) {
    std::vector<std::string> out;
    if (!list.isArray()) return out;
    for (const Json::Value& name : list) {
        if (name.isString()) out.push_back(name.asString());
    }
    return out;
}

// The template of a text, parsed at its first use in the process: matches tell the same few again
// and again. A text is its own key, so a new copy of the templates needs no forgetting; past
// `kKeptTemplates` texts (far more than the preset holds) the parsed ones start over.
const EventTemplate& parsedTemplate(const std::string& text) {
    constexpr size_t kKeptTemplates = 1024;
    static std::unordered_map<std::string, EventTemplate> parsed;
    auto known = parsed.find(text);
    if (known != parsed.end()) return known->second;
    // Clearing destroys templates handed out by reference earlier, so a caller must not keep one
    // across another call. Mere growth is harmless, since unordered_map does not move its
    // elements.
    if (parsed.size() >= kKeptTemplates) parsed.clear();
    return parsed.emplace(text, EventTemplate::parse(text)).first->second;
}

// JsonCpp's operator[] with a name fails on a value that is neither an object nor null, so such a
// value is answered with the shared null.
const Json::Value& member(const Json::Value& object, const char* key) {
    return object.isObject() ? object[key] : Json::Value::nullSingleton();
}

}  // namespace

MatchPlay::MatchPlay(TemplateSource templates) : templates_(std::move(templates)) {
    // Calling an empty std::function throws, so the default is set here and `commentary` can call
    // the source without a check.
    if (!templates_) templates_ = [](int type) { return MatchupDao::getEvent(type); };
}

bool MatchPlay::load(const Json::Value& script, const std::string& clubName) {
    if (!script.isObject()) return false;
    homeScore_ = intOf(script["hs"]);
    guestScore_ = intOf(script["gs"]);
    fit_ = intOf(script["fit"]);

    // The goals come before the entries, whose goal indexes are checked against the size of this
    // list.
    goalList_.clear();
    const Json::Value& goals = script["goalList"];
    if (goals.isArray()) {
        for (const Json::Value& g : goals) {
            Goal goal;
            goal.home = json::boolOf(g, "isPlayer");
            goal.card = textOf(member(g, "card"));
            goalList_.push_back(goal);
        }
    }

    // Both lists get one element per entry, even for a malformed one, so one minute index fits
    // both in `next`.
    balls_.clear();
    entryGoals_.clear();
    const Json::Value& process = script["process"];
    if (process.isArray()) {
        for (const Json::Value& entry : process) {
            balls_.push_back(intOf(member(entry, "b")));
            std::vector<int> onEntry;
            const Json::Value& indexes = member(entry, "goal");
            if (indexes.isArray()) {
                for (const Json::Value& i : indexes) {
                    if (!i.isIntegral() || i.isBool()) continue;
                    const int64_t k = json::asInt64(i);  // beyond int64 reads as its end
                    // Only indexes inside goalList_ are kept, as `next` uses them unchecked: with
                    // 3 goals, 0 to 2 stay while -1 and 3 are dropped.
                    if (k >= 0 && k < static_cast<int64_t>(goalList_.size()))
                        onEntry.push_back(static_cast<int>(k));
                }
            }
            entryGoals_.push_back(onEntry);
        }
    }

    MatchTeam& home = teams_[0];
    home.club = clubName;
    home.keeper = textOf(script["playerGk"]);
    home.offence = textsOf(script["playerOffencer"]);
    home.defence = textsOf(script["playerDefencer"]);
    MatchTeam& guest = teams_[1];
    guest.club = textOf(script["gtn"]);
    guest.keeper = textOf(script["enemeyGk"]);
    guest.offence = textsOf(script["enemeyOffencer"]);
    guest.defence = textsOf(script["enemeyDefencer"]);
    return true;
}

void MatchPlay::start(long seed) {
    Random::srand48(seed);
    const long n = static_cast<long>(balls_.size());
    const long hs = homeScore_, gs = guestScore_;
    rates_ = {};
    // Spreads the events expected over the match, times 10000, evenly over the entries. If the
    // foul draw leaves 7, 7 * 10000 + 50000 = 120000 over 100 entries gives 1200, or 12% per tick.
    // With very few entries a rate can pass 10000, and `chance` then always succeeds.
    auto rate = [n](long expected) { return n > 0 ? static_cast<int>(expected / n) : 0; };
    rates_[0].fouls = rate(draw() % 18 * 10000 + 50000);
    rates_[1].fouls = rate(draw() % 18 * 10000 + 50000);
    // The final score raises the shot rates: a side ending on 3 goals gets rates for 5 to 7 shots
    // on target and 11 to 14 shots, and `next` counts the scripted goals on top.
    rates_[0].shotsOnTarget = rate((draw() % 3 + hs + 2) * 10000);
    rates_[1].shotsOnTarget = rate((draw() % 3 + gs + 2) * 10000);
    rates_[0].shots = rate((draw() % 4 + hs + 8) * 10000);
    rates_[1].shots = rate((draw() % 4 + gs + 8) * 10000);
    rates_[0].corners = rate(draw() % 16 * 10000);
    rates_[1].corners = rate(draw() % 16 * 10000);
    rates_[0].freeKicks = rate(draw() % 6 * 10000 + 50000);
    rates_[1].freeKicks = rate(draw() % 6 * 10000 + 50000);
    for (MatchCounts& r : rates_) {
        r.yellowCards = kYellowAfterFoul;
        r.redCards = kRedAfterFoul;
        r.offsides = kOffside;
    }
    counts_ = {};
    goals_ = {};
    possession_ = {{50, 50}};
    sentOff_ = {};
    previousBall_ = 50;
    flagPosition_ = 50;
    streak_ = 0;
    // `next` increments before it reads, so -1 makes entry 0 the first one played.
    minuteIndex_ = -1;
    over_ = false;
}

float MatchPlay::tickInterval(int speed) {
    switch (speed) {
        case 2:
            return 0.9f;
        case 3:
            return 0.55f;
        default:
            return 1.5f;
    }
}

int MatchPlay::clockMinute(int minuteIndex, int fit) {
    // With a `fit` of 3, indexes 46 to 48 hold the clock at 45, 49 shows 46, and from 93 on it
    // stays at 90.
    if (minuteIndex <= 45) return std::max(minuteIndex, 0);
    // The stoppage count comes from the stored script: any int, so the difference is taken wide.
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(minuteIndex) - fit, 45, 90));
}

// The cases are MatchEventType values: 70% for goals, corners, free kicks and shots, 95% for
// offsides, 40% for cards, fouls and neutral play.
int MatchPlay::attackerChance(int type) {
    switch (type) {
        case 1:
        case 5:
        case 6:
        case 8:
        case 9:
            return 7000;
        case 4:
            return 9500;
        default:
            return 4000;
    }
}

// Uses up one draw whatever the rate, so a rate of 0 never succeeds but still advances the
// sequence.
bool MatchPlay::chance(int rate) { return draw() % 10000 < rate; }

// The target is the ball value shifted by `r1`. From 50, a ball of 80 with `r1` 30 aims at 110;
// the distance of 60 is cut to 40 and the flag lands on 90.
void MatchPlay::moveFlag(int ball, int r1) {
    // The ball value comes from the stored script: any int, so the sum is taken wide.
    const int distance = static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(ball) + r1 - flagPosition_, -kFlagStep, kFlagStep));
    flagPosition_ = std::clamp(flagPosition_ + distance, 0, 100);
}

// Four rises of the ball value move one point of possession to the home side, four falls one to
// the guest, so the two shares keep their sum of 100. A move the other way restarts the streak, an
// equal value leaves it as it is. Balls 55, 60, 65, 70 after a start at 50 give 51 to 49.
void MatchPlay::countPossession(int ball) {
    if (ball < previousBall_) {
        if (streak_ > 0) streak_ = 0;
        --streak_;
    } else if (ball > previousBall_) {
        if (streak_ < 0) streak_ = 0;
        ++streak_;
    }
    previousBall_ = ball;
    if (streak_ == 4) {
        ++possession_[0];
        --possession_[1];
        streak_ = 0;
    } else if (streak_ == -4) {
        ++possession_[1];
        --possession_[0];
        streak_ = 0;
    }
}

void MatchPlay::drawEvents(std::array<int, 2>& candidates) {
    auto mark = [&candidates](int i, MatchEventType type) {
        const int t = static_cast<int>(type);
        // The lowest type number wins, 0 meaning none yet: a foul (7) followed by a yellow card
        // (3) and a corner (5) is told as the yellow card, though all three are counted.
        if (candidates[i] == 0 || t < candidates[i]) candidates[i] = t;
    };
    for (int i = 0; i < 2; ++i) {
        if (!chance(rates_[i].fouls)) continue;
        ++counts_[i].fouls;
        mark(i, MatchEventType::Foul);
        if (chance(rates_[i].redCards)) {
            ++counts_[i].redCards;
            mark(i, MatchEventType::RedCard);
        } else if (chance(rates_[i].yellowCards)) {
            ++counts_[i].yellowCards;
            mark(i, MatchEventType::YellowCard);
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (!chance(rates_[i].offsides)) continue;
        ++counts_[i].offsides;
        mark(i, MatchEventType::Offside);
    }
    for (int i = 0; i < 2; ++i) {
        if (!chance(rates_[i].corners)) continue;
        ++counts_[i].corners;
        mark(i, MatchEventType::Corner);
    }
    for (int i = 0; i < 2; ++i) {
        if (!chance(rates_[i].freeKicks)) continue;
        ++counts_[i].freeKicks;
        mark(i, MatchEventType::FreeKick);
    }
    for (int i = 0; i < 2; ++i) {
        // The draw for a plain shot is made only when this one fails, so the number of draws
        // differs from tick to tick.
        if (chance(rates_[i].shotsOnTarget)) {
            ++counts_[i].shotsOnTarget;
            ++counts_[i].shots;
            mark(i, MatchEventType::ShotOnTarget);
        } else if (chance(rates_[i].shots)) {
            ++counts_[i].shots;
            mark(i, MatchEventType::Shot);
        }
    }
}

// The increments stand in the order of the `counters` array below. The event being told was
// already counted by `next` or `drawEvents`, so one of it is taken off first; a goal also brought
// a shot on target and a shot. A corner template that lists one corner and one foul thus adds only
// the foul.
void MatchPlay::addTemplateCounts(int side, int type, const std::array<int, 9>& increments) {
    std::array<int, 9> e = increments;
    e[8] += e[7];  // a shot on target is also a shot
    if (type == static_cast<int>(MatchEventType::Goal)) {
        e[0] -= 1;
        e[7] -= 1;
        e[8] -= 1;
    } else if (type >= 2 && type <= 9) {
        e[type - 1] -= 1;
    }
    const int i = index(side);
    MatchCounts& c = counts_[i];
    int* counters[9] = {&goals_[i],   &c.redCards, &c.yellowCards,   &c.offsides, &c.corners,
                        &c.freeKicks, &c.fouls,    &c.shotsOnTarget, &c.shots};
    for (int k = 0; k < 9; ++k) {
        // What the subtraction leaves below zero is ignored, so a template that does not list its
        // own event takes nothing back.
        if (e[k] > 0) *counters[k] += e[k];
    }
}

std::string MatchPlay::drawName(int side, const std::vector<std::string>& names,
                                const std::set<std::string>& used) {
    const std::set<std::string>& off = sentOff_[index(side)];
    auto free = [&](const std::string& name) { return !used.count(name) && !off.count(name); };
    // Looking for a free name first covers an empty list, which would otherwise mean a modulo by
    // zero below, and spares the redraws when everyone is used or sent off.
    const auto firstFree = std::find_if(names.begin(), names.end(), free);
    if (firstFree == names.end()) return std::string();
    const long n = static_cast<long>(names.size());
    for (int attempt = 0; attempt < kNameRedraws; ++attempt) {
        const std::string& name = names[static_cast<size_t>(draw() % n)];
        if (free(name)) return name;
    }
    return *firstFree;
}

std::vector<std::string> MatchPlay::commentary(int side, int type, const std::string* scorer) {
    const EventTemplate& t = parsedTemplate(templates_(type));
    // An unreadable template gives one empty line and adds no counts; what `next` already counted
    // for the minute stands.
    if (!t.valid) return {std::string()};
    addTemplateCounts(side, type, t.increments);

    const MatchTeam& acting = teams_[index(side)];
    const MatchTeam& opposing = teams_[index(other(side))];
    std::vector<std::string> slots(EventTemplate::kMaxTokens);
    std::set<std::string> used;
    for (size_t j = 0; j < t.tokens.size(); ++j) {
        // The scripted scorer takes the first token whatever its code, without a draw, and is
        // marked used so that no later token draws the same name.
        if (j == 0 && scorer) {
            slots[0] = *scorer;
            used.insert(*scorer);
            continue;
        }
        const EventToken& token = t.tokens[j];
        if (!token.isText) continue;
        const std::string& code = token.text;
        if (code == "ag") {
            slots[j] = acting.keeper;
        } else if (code == "eg") {
            slots[j] = opposing.keeper;
        } else if (code == "an") {
            slots[j] = acting.club;
        } else if (code == "en") {
            slots[j] = opposing.club;
        } else {
            // A first letter 'a' means the acting side, anything else the opposing one. A second
            // letter 'o' or 'd' fixes the list, and only without either is it drawn.
            const int nameSide = !code.empty() && code[0] == 'a' ? side : other(side);
            const MatchTeam& team = teams_[index(nameSide)];
            bool attacker;
            if (code.size() > 1 && code[1] == 'o') {
                attacker = true;
            } else if (code.size() > 1 && code[1] == 'd') {
                attacker = false;
            } else {
                attacker = chance(attackerChance(type));
            }
            const std::string name = drawName(nameSide, attacker ? team.offence : team.defence, used);
            // With no free name left the slot stays empty.
            if (name.empty()) continue;
            slots[j] = name;
            used.insert(name);
            // The player a red card's line draws first is off the pitch from now on.
            if (j == 0 && type == static_cast<int>(MatchEventType::RedCard))
                sentOff_[index(side)].insert(name);
        }
    }
    std::vector<std::string> lines = commentary::parts(commentary::fill(t.text, slots));
    if (lines.empty()) lines.push_back(std::string());
    return lines;
}

MatchMinute MatchPlay::next() {
    MatchMinute minute;
    if (over_ || minuteIndex_ >= entryCount() - 1) {
        minute.ended = true;
        minute.flagPosition = flagPosition_;
        minute.parts.push_back(kFinalWhistle);
        if (!over_ && balls_.empty()) {
            // Nothing to play: the board shows the score the server decided.
            goals_[0] = homeScore_;
            goals_[1] = guestScore_;
        }
        over_ = true;
        return minute;
    }
    // Both draws are made before the kick-off check, so entry 0 uses them up too. They range from
    // -49 to 50 and from -19 to 20.
    const int r1 = static_cast<int>(50 - draw() % 100);
    const int r2 = static_cast<int>(20 - draw() % 40);
    ++minuteIndex_;
    const int ball = balls_[static_cast<size_t>(minuteIndex_)];
    moveFlag(ball, r1);
    minute.flagPosition = flagPosition_;
    minute.flagLift = r2;
    countPossession(ball);
    if (minuteIndex_ == 0) {
        minute.parts.push_back(kKickOff);
        return minute;
    }

    std::array<int, 2> candidates{};
    drawEvents(candidates);

    std::array<bool, 2> scored{};
    std::array<std::string, 2> scorers;
    for (int g : entryGoals_[static_cast<size_t>(minuteIndex_)]) {
        const Goal& goal = goalList_[static_cast<size_t>(g)];
        const int i = goal.home ? 0 : 1;
        ++counts_[i].shotsOnTarget;
        ++counts_[i].shots;
        ++goals_[i];
        // The goal replaces whatever event was drawn for the side, whose counts remain. If a side
        // scores twice on one entry, both goals count and the last scorer is named.
        candidates[i] = static_cast<int>(MatchEventType::Goal);
        scored[i] = true;
        scorers[i] = goal.card;
    }

    const int goal = static_cast<int>(MatchEventType::Goal);
    // When both sides score in the same minute, the home goal is the one told.
    if (candidates[0] == goal) {
        minute.side = kSideHome;
    } else if (candidates[1] == goal) {
        minute.side = kSideGuest;
    } else {
        // Without a goal the home side is told in about 65% of the minutes, even if only the guest
        // has an event; the guest's event is then counted but not told.
        minute.side = draw() % 10000 > 6500 ? kSideGuest : kSideHome;
    }
    const int acting = index(minute.side);
    minute.type = candidates[acting];
    if (minute.type == 0) minute.type = draw() % 2 == 1 ? 10 : 11;

    const bool withScorer = minute.type == goal && scored[acting];
    minute.parts = commentary(minute.side, minute.type, withScorer ? &scorers[acting] : nullptr);
    return minute;
}
