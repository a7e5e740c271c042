/*
 * Drives the game frame by frame in virtual time. advance() repeats mainLoop(), which takes a step
 * in whole microseconds from nextFrameMicros(), hands it to the clock, the scheduler, the actions
 * and the hooks, and applies a scene change after them, so the running scene is not swapped out
 * under that frame's callbacks. replaceScene() parks a retained scene in nextScene_ for
 * swapScene() to pick up; the director holds one reference for each of its two scene pointers.
 */
#include "platform/engine/Director.h"

#include <cmath>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Guard.h"
#include "platform/engine/KeypadDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director();
    return director;
}

Director::Director()
    : actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()),
      view_(std::make_unique<GLView>()) {}

Director::~Director() = default;

void Director::setAnimationInterval(double seconds) {
    // A zero or negative interval would give frames that do not move time forward, and advance()
    // would not end.
    if (seconds > 0) animationInterval_ = seconds;
}

int64_t Director::nextFrameMicros() {
    // Whole microseconds per frame whose running sum stays exact (33333, 33333, 33334, ...).
    accumulated_ += animationInterval_ * 1e6;
    // At 1/30 s the sum runs 33333.3, 66666.7, 100000, so the targets 33333, 66667 and 100000 give
    // frames of 33333, 33334 and 33333.
    int64_t target = static_cast<int64_t>(std::llround(accumulated_));
    int64_t dt = target - emitted_;
    emitted_ = target;
    // Both totals drop by the same amount, so the rounding remainder carries over into the next
    // frame.
    if (accumulated_ > 1e12) {  // keep the doubles small on long runs
        accumulated_ -= static_cast<double>(emitted_);
        emitted_ = 0;
    }
    return dt;
}

int64_t Director::mainLoop() {
    int64_t dt = nextFrameMicros();
    Clock::advanceMicros(dt);
    ++frames_;
    deltaTime_ = static_cast<float>(dt / 1e6);
    if (!animating_) return dt;
    inFrame_ = true;
    scheduler_.runQueuedFunctions();
    actionManager_->setFrameActive(true);
    scheduler_.update(dt);
    actionManager_->update(deltaTime_);
    actionManager_->setFrameActive(false);
    for (size_t i = 0; i < hooks_.size(); ++i) guardedCall("frame hook", [&] { hooks_[i](dt); });
    swapScene();
    inFrame_ = false;
    AutoreleasePool::getInstance()->clear();
    return dt;
}

void Director::advance(double seconds) {
    // Whole frames are run, so the end may be overshot: from a fresh start, 0.05 s at 1/30 s takes
    // two frames, 66667 microseconds.
    int64_t remaining = static_cast<int64_t>(std::llround(seconds * 1e6));
    while (remaining > 0) remaining -= mainLoop();
}

void Director::addFrameHook(std::function<void(int64_t)> hook) { hooks_.push_back(std::move(hook)); }

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log(LogLevel::Error, "runWithScene: null scene ignored");
        return;
    }
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    runningScene_ = scene;
    enter(scene);
}

void Director::enter(Scene* scene) {
    // A scene whose entry fails stays the running one with what it built.
    guardedCall("scene entry", [&] { scene->onEnter(); });
    if (runningScene_ == scene) guardedCall("scene entry", [&] { scene->onEnterTransitionDidFinish(); });
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log(LogLevel::Error, "replaceScene: null scene ignored");
        return;
    }
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    // Asking again for the scene already pending must not take a second reference.
    if (scene == nextScene_) return;
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::swapScene() {
    if (!nextScene_) return;
    Scene* next = nextScene_;
    // Cleared before any scene code runs, so a replaceScene() called from onExit or onEnter is
    // kept for the next frame.
    nextScene_ = nullptr;
    Scene* old = runningScene_;
    if (old == next) {  // replacing a scene by itself keeps it as it is
        // Gives back the reference replaceScene() took; the one held for runningScene_ remains.
        next->release();
        return;
    }
    runningScene_ = next;
    if (old) {
        guardedCall("scene exit", [&] {
            old->onExit();
            old->cleanup();
        });
        old->autorelease();  // the reference the director held; freed when the frame ends
    }
    enter(next);
}

void Director::setOpenGLView(GLView* view) {
    // Resetting the pointer to the view it already holds would delete that view, hence the
    // comparison.
    if (view && view != view_.get()) view_.reset(view);
}

Size Director::getWinSize() const { return view_->getDesignResolutionSize(); }

Size Director::getWinSizeInPixels() const { return view_->getFrameSize(); }

Size Director::getVisibleSize() const { return view_->getVisibleSize(); }

Point Director::getVisibleOrigin() const { return view_->getVisibleOrigin(); }

void Director::purgeCachedData() {
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
}

void Director::resetForTests() {
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_) {
        Scene* old = runningScene_;
        // Cleared first, so getRunningScene() no longer returns the scene while it is being torn
        // down.
        runningScene_ = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    touchDispatcher_->removeAllDelegates();
    keypadDispatcher_->removeAllDelegates();
    AutoreleasePool::getInstance()->clear();
    scheduler_.unscheduleAll();
    scheduler_.clearQueuedFunctions();
    scheduler_.update(0);  // lets the scheduler drop its dead entries
    actionManager_->removeAllActions();
    hooks_.clear();
    view_ = std::make_unique<GLView>();
    animationInterval_ = 1.0 / 30.0;
    // The two totals belong together; zeroing both makes the frame lengths repeat from the same
    // first value.
    accumulated_ = 0;
    emitted_ = 0;
    frames_ = 0;
    deltaTime_ = 0;
    animating_ = true;
    ended_ = false;
    inFrame_ = false;
    displayStats_ = false;
    glReloads_ = GLReloadCounts();
}

}  // namespace engine
