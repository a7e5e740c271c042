#pragma once
// The values that describe a player, shared by a squad card (`Card`) and a transfer offer
// (`TransferCard`): signing an offer hands them over whole.
#include <string>

#include "platform/engine/Types.h"

struct PlayerValues {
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

    // Texts and colours of the player's codes (no side effects).
    std::string getPosition() const;
    std::string getTypeString() const;
    engine::Color4B getCardColor() const;
    engine::Color3B getCardColor3B() const;
};
