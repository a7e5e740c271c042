#pragma once
// The way the match-mode pages open the pre-match dialog: made for a match type (a road match with
// its stage and step) and added to the hub layer of the running scene at z 100 under tag 103.
#include "data/MatchType.h"
#include "platform/engine/Node.h"

namespace matchstart {

// The dialog, or null (nothing added) when there is no hub layer or it cannot be made.
engine::Node* open(MatchType type, int stage = 0, int step = 0);

}  // namespace matchstart
