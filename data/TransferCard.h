#pragma once
// A player offered by scouting or the transfer list: one row of table transferCard.
#include <string>

#include "platform/engine/Types.h"

class TransferCard {
public:
    std::string playerID;
    int playerRealID = 0;
    std::string playerName;
    int playerLevel = 0;
    int offense = 0;
    int defense = 0;
    int offenseQuality = 0;
    int defenseQuality = 0;
    int playerClass = 0;
    int position = 0;
    int experience = 0;
    int ttl = 0;  // the moment the offer expires, seconds since 1970
    int avtaorID = 0;
    float sportLife = 0.0f;
    int playerType = 0;
    std::string playerComment;

    // The texts and colours of the player's codes, as for a `Card`.
    std::string getPosition() const;
    engine::Color4B getCardColor() const;
    engine::Color3B getCardColor3B() const;
    std::string getTypeString() const;
};
