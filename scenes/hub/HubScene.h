#pragma once
// The way back to the hub for the scenes outside it (the match scene and its season summary): a new
// hub scene, as `Manage::scene()` makes it, for the caller to replace the running scene with. The
// hub then puts its home page, or after a road match the road pages, in front.
#include "platform/engine/Scene.h"

namespace hub {

engine::Scene* newHubScene();

}  // namespace hub
