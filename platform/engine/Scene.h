#pragma once
// The root of a screen: a node the size of the window, anchored at its lower-left corner.
#include "platform/engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;
    const char* getTypeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace engine
