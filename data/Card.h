#pragma once
// A player of the club: one row of table card.
#include <string>

#include "platform/engine/Ref.h"

class Card : public engine::Ref {
public:
    Card() = default;
    ~Card() override = default;

    std::string playerID;
    int playerRealID = 0;  // preset template number, 0 for none
    std::string playerName;
    int playerLevel = 0;
    int offense = 0;
    int defense = 0;
    int offenseQuality = 0;
    int defenseQuality = 0;
    int playerClass = 0;  // 1 white, 2 green, 3 blue, 4 purple, 5 orange
    int position = 0;     // 1 forward, 2 midfield, 3 defence, 4 goalkeeper
    int experience = 0;
    int avtaorID = 0;
    float sportLife = 0.0f;  // career value, single precision
    int playerType = 0;      // 1 power, 2 speed, 3 technique, other all-round
    std::string playerComment;
    int abordTimesCount = 0;
    int goalTimes = 0;
    int playedTimes = 0;

    // The level an amount of experience gives: floor(experience ^ 0.3), with the exponent the
    // single-precision 0.3 widened to double (1023 is level 7, 1024 level 8). 0 for no experience.
    static int levelForExperience(int experience);
};
