#pragma once
// The playback of a stored match script, one "process" entry per tick, without the screen: the
// per-side event rates drawn at set-up from the final score and the number of entries, and for each
// tick the flag move, the possession, the fouls, cards, offsides, corners, free kicks and shots drawn
// from those rates, the goals the script puts on the entry, the side and kind of event the minute is
// told as, the statistics its commentary template adds and the commentary line with its parts.
//
// Every draw is one Random::lrand48 call in the order given at each step; the source is seeded once,
// at set-up (`start`), and the ticks draw on from there. The commentary templates come from a source
// given to the constructor (MatchupDao::getEvent by default).
//
// Sides: 1 home (the player's club), 2 guest (the opponent), 0 neutral (kick-off and final whistle).
#include <json/json.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "match/EventTemplate.h"

enum class MatchEventType : int {
    Goal = 1,
    RedCard = 2,
    YellowCard = 3,
    Offside = 4,
    Corner = 5,
    FreeKick = 6,
    Foul = 7,
    ShotOnTarget = 8,
    Shot = 9,
    PlayOne = 10,  // neutral play, no event
    PlayTwo = 11,
};

constexpr int kSideNeutral = 0;
constexpr int kSideHome = 1;
constexpr int kSideGuest = 2;

// Event counts of one side (also the rates, chances per tick in units of 1/10000).
struct MatchCounts {
    int fouls = 0;
    int offsides = 0;
    int shots = 0;
    int shotsOnTarget = 0;
    int redCards = 0;
    int yellowCards = 0;
    int corners = 0;
    int freeKicks = 0;
};

// Where the names of one side come from.
struct MatchTeam {
    std::string club;
    std::string keeper;
    std::vector<std::string> offence;
    std::vector<std::string> defence;
};

// What one tick played.
struct MatchMinute {
    bool ended = false;  // no entry was left: the line is "比赛结束" and the match is over
    int side = kSideNeutral;
    int type = 0;                    // the MatchEventType told; 0 for the kick-off and the final whistle
    int flagPosition = 0;            // the flags' place along the strip after the move, 0 to 100
    int flagLift = 0;                // the flags' height offset for this tick (-19 to 20)
    std::vector<std::string> parts;  // the minute's line first, then its later parts; never empty
};

class MatchPlay {
public:
    using TemplateSource = std::function<std::string(int type)>;
    static constexpr const char* kKickOff = "比赛开始";
    static constexpr const char* kFinalWhistle = "比赛结束";

    explicit MatchPlay(TemplateSource templates = TemplateSource());

    // Reads the script (any object; members that are missing or of another type read as empty) and
    // the club's name. False, with nothing read, when it is not an object.
    bool load(const Json::Value& script, const std::string& clubName);
    // The set-up's draws: seeds the random source, draws the ten rates (all 0 without entries) and
    // resets the counters, possession 50/50, the flag to 50, the ball value to 50 and the streak.
    void start(long seed);
    // Plays the next entry, or ends the match once every entry is played. Nothing after the end
    // (an ended minute with no draw).
    MatchMinute next();

    // The tick interval of a stored match speed: 2 0.9 s, 3 0.55 s, any other value 1.5 s.
    static float tickInterval(int speed);
    // The clock shown at a minute index: the index up to 45; above, the index less the first-half
    // stoppage entries, kept within 45 to 90; never below 0.
    static int clockMinute(int minuteIndex, int fit);
    // Chance (per 10000) that a free name token of an event type names an attacker.
    static int attackerChance(int type);

    int minuteIndex() const { return minuteIndex_; }
    int entryCount() const { return static_cast<int>(balls_.size()); }
    bool isOver() const { return over_; }
    int fit() const { return fit_; }
    int finalScore(int side) const { return side == kSideHome ? homeScore_ : guestScore_; }
    // Goals shown on the score board.
    int goals(int side) const { return goals_[index(side)]; }
    const MatchCounts& counts(int side) const { return counts_[index(side)]; }
    const MatchCounts& rates(int side) const { return rates_[index(side)]; }
    int possession(int side) const { return possession_[index(side)]; }
    int flagPosition() const { return flagPosition_; }
    const std::set<std::string>& sentOff(int side) const { return sentOff_[index(side)]; }
    const MatchTeam& team(int side) const { return teams_[index(side)]; }

private:
    struct Goal {
        bool home = false;
        std::string card;
    };
    static int index(int side) { return side == kSideGuest ? 1 : 0; }
    static int other(int side) { return side == kSideHome ? kSideGuest : kSideHome; }
    bool chance(int rate);
    void moveFlag(int ball, int r1);
    void countPossession(int ball);
    // Draws the fouls, cards, offsides, corners, free kicks and shots; the candidate of each side.
    void drawEvents(std::array<int, 2>& candidates);
    void addTemplateCounts(int side, int type, const std::array<int, 9>& increments);
    std::string drawName(int side, const std::vector<std::string>& names, const std::set<std::string>& used);
    std::vector<std::string> commentary(int side, int type, const std::string* scorer);

    TemplateSource templates_;
    std::vector<int> balls_;
    std::vector<std::vector<int>> entryGoals_;  // goal indexes per entry
    std::vector<Goal> goalList_;
    std::array<MatchTeam, 2> teams_;
    int homeScore_ = 0;
    int guestScore_ = 0;
    int fit_ = 0;

    int minuteIndex_ = -1;
    bool over_ = false;
    std::array<MatchCounts, 2> rates_{};
    std::array<MatchCounts, 2> counts_{};
    std::array<int, 2> goals_{};
    std::array<int, 2> possession_{{50, 50}};
    std::array<std::set<std::string>, 2> sentOff_;
    int flagPosition_ = 50;
    int previousBall_ = 50;
    int streak_ = 0;
};
