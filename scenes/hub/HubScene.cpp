/*
 * Forwards to Manage::scene(), keeping the hub layer's header away from callers.
 */
#include "scenes/hub/HubScene.h"

#include "scenes/hub/Manage.h"

namespace hub {

engine::Scene* newHubScene() { return Manage::scene(); }

}  // namespace hub
