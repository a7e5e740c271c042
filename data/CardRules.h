#pragma once
// How the codes of a player (career value, colour, position, type) are shown and how the career
// phase changes his attack and defence. Shared by `Card` and `TransferCard`.
#include <string>

#include "platform/engine/Types.h"

namespace cardrules {

enum class Phase { Newcomer, Growth, Golden, Mature, Decline };

// The career phase of a single-precision career value: below 0.1 newcomer, up to 0.4 growth, up to
// 0.8 golden, up to 1.2 mature, above that decline (bounds included in the lower phase).
Phase phaseOf(float sportLife);
// The decline rate d = min((sportLife - 1.2) / 2, 0.2), in single precision.
float declineRate(float sportLife);

std::string positionText(int position);
std::string typeText(int playerType);
std::string typeShortText(int playerType);
engine::Color3B classColor3B(int playerClass);
engine::Color4B classColor(int playerClass);

}  // namespace cardrules
