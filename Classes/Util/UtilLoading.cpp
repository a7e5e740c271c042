/*
 * Sets up a touch-swallowing overlay with a spinner that turns without end, and resets the counter
 * and limit of the wait. The spinner's frames are looked up by name in the shared sprite-frame
 * cache, so their sheet must be loaded before an overlay is created.
 */
#include "Classes/Util/UtilLoading.h"

#include <cstdio>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/SpriteFrame.h"

bool UtilLoading::init() {
    elapsed = 0;
    timeout = kDefaultTimeout;
    const engine::Size window = popup::windowSize();
    if (!initSwallowing(engine::Color4B(0, 0, 0, 100), window, popup::kLoadingPriority)) return false;

    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= 8; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "progress_%d.png", i);
        frames.push_back(cache->spriteFrameByName(name));
    }
    // Eight frames at 0.1 s each make one turn last 0.8 s.
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, 0.1f);
    spinner_ = engine::Sprite::createWithSpriteFrameName("progress_1.png");
    spinner_->setScale(2.0f);
    spinner_->setPosition(popup::windowCentre());
    addChild(spinner_);
    spinner_->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    return true;
}
