/*
 * Turns a player's numeric codes into phases, display texts and colours by plain lookups without
 * state. Unlisted codes get a default instead of an error.
 */
#include "data/CardRules.h"

#include <algorithm>

namespace cardrules {

// The limits are tested upwards and the first match wins, so 0.4f is still Growth and just above
// it is Golden.
Phase phaseOf(float sportLife) {
    if (sportLife < 0.1f) return Phase::Newcomer;
    if (sportLife <= 0.4f) return Phase::Growth;
    if (sportLife <= 0.8f) return Phase::Golden;
    if (sportLife <= 1.2f) return Phase::Mature;
    return Phase::Decline;
}

// 1.4 gives 0.1, and from 1.6 on the cap of 0.2 holds. Only the top is bounded: 1.0 gives -0.1.
float declineRate(float sportLife) { return std::min((sportLife - 1.2f) / 2.0f, 0.2f); }

std::string positionText(int position) {
    switch (position) {
        case 2:
            return "中场";
        case 3:
            return "后卫";
        case 4:
            return "门将";
        default:
            return "前锋";
    }
}

std::string typeText(int playerType) {
    switch (playerType) {
        case 1:
            return "力量型";
        case 2:
            return "速度型";
        case 3:
            return "技术型";
        default:
            return "全能型";
    }
}

std::string typeShortText(int playerType) {
    switch (playerType) {
        case 1:
            return "力";
        case 2:
            return "速";
        case 3:
            return "技";
        default:
            return "全";
    }
}

// Classes 2 to 5 have their own colour; others are white.
engine::Color3B classColor3B(int playerClass) {
    switch (playerClass) {
        case 2:
            return {0, 255, 0};
        case 3:
            return {0, 132, 152};
        case 4:
            return {136, 0, 152};
        case 5:
            return {152, 54, 0};
        default:
            return {255, 255, 255};
    }
}

engine::Color4B classColor(int playerClass) {
    engine::Color3B c = classColor3B(playerClass);
    // Reuses the table above, fully opaque.
    return {c.r, c.g, c.b, 255};
}

}  // namespace cardrules
