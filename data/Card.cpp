/*
 * Derives a player's display texts, colours, images and effective strength from the stored values
 * without changing them. Much of it depends on the career phase, which cardrules::phaseOf reads
 * from sportLife. Strength goes through lifeBuffer for the phase and then through getOffense or
 * getDefense for the slot, while getAbilityAdd computes the phase's share alone and
 * getAbilityString puts it into words.
 */
#include "data/Card.h"

#include <cmath>
#include <cstdint>

#include "data/CardRules.h"

int Card::levelForExperience(int experience) {
    // pow of a negative base with a fractional exponent is NaN, which has no int value. For 100
    // the power is about 3.98, so the level is 3.
    if (experience <= 0) return 0;
    return static_cast<int>(std::floor(std::pow(static_cast<double>(experience), static_cast<double>(0.3f))));
}

using cardrules::Phase;

namespace {

// Truncation toward zero that stays inside int (server values can be anything).
int truncToInt(float v) {
    // Only NaN differs from itself. The limits are tested before the cast because converting a
    // float outside int is undefined; 2147483520 is the largest float below 2^31.
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int>(v);
}

}  // namespace

std::string Card::getTypeShortString() const { return cardrules::typeShortText(playerType); }

std::string Card::getSportLifeString() const {
    switch (cardrules::phaseOf(sportLife)) {
        case Phase::Newcomer:
            return "新人期";
        case Phase::Growth:
            return "成长期";
        case Phase::Golden:
            return "黄金期";
        case Phase::Mature:
            return "成熟期";
        case Phase::Decline:
            return "衰退期";
    }
    return std::string();
}

std::string Card::getAbilityProgressPng() const {
    switch (cardrules::phaseOf(sportLife)) {
        case Phase::Growth:
            return "progress_bar_green.png";
        case Phase::Golden:
            return "progress_bar_yellow.png";
        case Phase::Decline:
            return "progress_bar_red.png";
        // Newcomer and Mature, the phases without bonus or penalty, share the gray bar.
        default:
            return "progress_bar_gray.png";
    }
}

engine::Color3B Card::getSportLifeColor(int scheme) const {
    switch (cardrules::phaseOf(sportLife)) {
        case Phase::Growth:
            return {0, 255, 0};
        case Phase::Golden:
            return scheme == 1 ? engine::Color3B(255, 255, 0) : engine::Color3B(0, 255, 0);
        case Phase::Decline:
            return scheme == 1 ? engine::Color3B(180, 180, 180) : engine::Color3B(255, 0, 0);
        default:
            return {255, 255, 255};
    }
}

int Card::getAbilityAdd(int which) const {
    float v = static_cast<float>(which == 1 ? offense : defense);
    switch (cardrules::phaseOf(sportLife)) {
        case Phase::Growth:
            return truncToInt(v * 0.1f);
        case Phase::Golden:
            return truncToInt(v * 0.2f);
        case Phase::Decline:
            // Truncated before the sign changes, so the penalty moves toward zero: a rate of 0.1
            // on 15 would give -1, while lifeBuffer would cut 13.5 to 13.
            return -truncToInt(v * cardrules::declineRate(sportLife));
        default:
            return 0;
    }
}

std::string Card::getAbilityString(int which) const {
    Phase phase = cardrules::phaseOf(sportLife);
    int amount = getAbilityAdd(which);
    if (phase == Phase::Growth || phase == Phase::Golden) return "＋" + std::to_string(amount);
    // The amount is negative or 0 here; negating it leaves the sign to the full-width minus in
    // front.
    if (phase == Phase::Decline) return "－" + std::to_string(-amount);
    return std::string();
}

int Card::lifeBuffer(int value) const {
    float v = static_cast<float>(value);
    switch (cardrules::phaseOf(sportLife)) {
        case Phase::Growth:
            return truncToInt(v * 1.1f);
        case Phase::Golden:
            return truncToInt(v * 1.2f);
        case Phase::Decline:
            return truncToInt(v * (1.0f - cardrules::declineRate(sportLife)));
        default:
            // Returned as it came, without a pass through float, which cannot hold every int above
            // 2^24.
            return value;
    }
}

int Card::getOffense(int slotPosition) const {
    int s = lifeBuffer(offense);
    // Truncated twice, phase first: 58 in growth gives 63.8, cut to 63, and off his position 63 *
    // 0.8 = 50.4, cut to 50. A single factor of 0.88 would give 51.
    return slotPosition == position ? s : truncToInt(static_cast<float>(s) * 0.8f);
}

int Card::getDefense(int slotPosition) const {
    int s = lifeBuffer(defense);
    return slotPosition == position ? s : truncToInt(static_cast<float>(s) * 0.8f);
}

std::string Card::getHeadBgImage() const {
    switch (playerClass) {
        case 2:
            return "backg_g.png";
        case 3:
            return "backg_b.png";
        case 4:
            return "backg_p.png";
        case 5:
            return "backg_o.png";
        default:
            return "backg_w.png";
    }
}

std::string Card::getHeadBorderImage() const {
    switch (playerClass) {
        case 2:
            return "pborder_g.png";
        case 3:
            return "pborder_b.png";
        case 4:
            return "pborder_p.png";
        case 5:
            return "pborder_o.png";
        default:
            return "pborder_w.png";
    }
}

std::string Card::getCardBg() const {
    switch (playerClass) {
        case 3:
            return "card_blue.jpg";
        case 4:
            return "card_purple.jpg";
        case 5:
            return "card_orange.jpg";
        // Class 2 has no case of its own here and shares green with class 1 and unknown classes,
        // unlike in the head images.
        default:
            return "card_green.jpg";
    }
}
