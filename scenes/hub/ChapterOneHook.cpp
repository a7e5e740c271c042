/*
 * Walks from the running scene through the hub layer to chapter one, each step passing a null on;
 * dynamic_cast then turns a foreign node into null.
 */
#include "scenes/hub/ChapterOneHook.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

namespace hub {

ChapterOneHook* runningChapterOne() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    engine::Node* hubLayer = running ? running->getChildByTag(kHubLayerTag) : nullptr;
    engine::Node* chapter = hubLayer ? hubLayer->getChildByTag(kChapterOneTag) : nullptr;
    return dynamic_cast<ChapterOneHook*>(chapter);
}

}  // namespace hub
