#pragma once
// A player of the club: one row of table card, the player's values plus his three counters.
//
// Cards are reference counted and owned through `CardRef`: the card store hands out new cards held
// only by the returned references, lists hold one reference per card (`CardArray`), and a screen
// that borrows a card of a list (a row, the player card view) keeps a `CardRef` of its own, so the
// card lives as long as anyone shows it. Nothing is released by hand.
#include <string>
#include <vector>

#include "data/PlayerValues.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

class Card : public engine::Ref, public PlayerValues {
public:
    Card() = default;
    // A card of those values with the three counters at 0.
    explicit Card(const PlayerValues& values) : PlayerValues(values) {}
    ~Card() override = default;

    int abordTimesCount = 0;
    int goalTimes = 0;
    int playedTimes = 0;

    // Texts, colours and images of the player's codes (no side effects), beyond the shared ones.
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
    std::string getHeadBgImage() const;
    std::string getHeadBorderImage() const;
    std::string getCardBg() const;

    // The level an amount of experience gives: floor(experience ^ 0.3), with the exponent the
    // single-precision 0.3 widened to double (1023 is level 7, 1024 level 8). 0 for no experience.
    static int levelForExperience(int experience);
};

using CardRef = engine::RefPtr<Card>;
// A list of cards; each entry holds one reference, released with the list.
using CardArray = std::vector<CardRef>;
