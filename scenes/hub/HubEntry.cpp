#include "scenes/hub/HubEntry.h"

#include "scenes/hub/Manage.h"

namespace hub {

engine::Scene* hubScene() { return Manage::scene(); }

}  // namespace hub
