#pragma once
// A player of the club: one row of table card.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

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

    // Texts, colours and images of the player's codes (no side effects).
    std::string getPosition() const;
    std::string getTypeString() const;
    std::string getTypeShortString() const;
    std::string getSportLifeString() const;
    std::string getAbilityProgressPng() const;
    // Colour of the career phase in scheme 1 or in the other scheme.
    engine::Color3B getSportLifeColor(int scheme) const;
    // The phase's bonus (negative: penalty) of the attack when `which` is 1, else of the defence.
    int getAbilityAdd(int which) const;
    // The same as "＋%d" or "－%d"; empty when the phase gives nothing.
    std::string getAbilityString(int which) const;
    // A value scaled by the phase's strength factor, truncated toward zero.
    int lifeBuffer(int value) const;
    // Attack or defence when playing in a slot of line `slotPosition` (four fifths off his position).
    int getOffense(int slotPosition) const;
    int getDefense(int slotPosition) const;
    engine::Color4B getCardColor() const;
    engine::Color3B getCardColor3B() const;
    std::string getHeadBgImage() const;
    std::string getHeadBorderImage() const;
    std::string getCardBg() const;

    // The level an amount of experience gives: floor(experience ^ 0.3), with the exponent the
    // single-precision 0.3 widened to double (1023 is level 7, 1024 level 8). 0 for no experience.
    static int levelForExperience(int experience);
};
