#pragma once
// The body of the training facility's upgrade dialog: the facility level out of 15, what a raise
// brings (or "您的训练设施已经是最高等级了！" at the top level) and, below the top, the gold it costs.
// Built from clubInfo "trainLevel" when it is made and not refreshed afterwards.
#include "platform/engine/Layer.h"

class UpdateTrainLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(UpdateTrainLayer)
    bool init() override;
    const char* getTypeName() const override { return "UpdateTrainLayer"; }

protected:
    UpdateTrainLayer() = default;
};
