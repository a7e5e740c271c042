/*
 * Copies the director's window size in init(), so that must be known beforehand.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Director.h"

namespace engine {

bool Scene::init() {
    setAnchorPoint(Point(0, 0));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
