#pragma once
// The body of the arena's upgrade dialog: the arena level out of 20 and, below the top level, the
// home attack and defence bonuses after the raise (above an arrow) and now, and the gold the raise
// costs; at the top level a larger icon and "您的球场已经是最高等级了！". Built from clubInfo
// "arenaLevel" when it is made and not refreshed afterwards.
#include "platform/engine/Layer.h"

class UpdateGroundLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(UpdateGroundLayer)
    bool init() override;
    const char* getTypeName() const override { return "UpdateGroundLayer"; }

protected:
    UpdateGroundLayer() = default;
};
