#pragma once
// The director: owns the frame loop, the scheduler, the action manager, the touch and keypad
// dispatchers, the view and the running scene.
//
// `mainLoop()` runs one frame of the animation interval (1/30 s unless the app sets another), in
// this order: the clock advances, the functions queued for the main thread run, the scheduler runs,
// then the actions, then the frame hooks, then a pending scene change happens (old scene onExit and
// cleanup, new scene onEnter and onEnterTransitionDidFinish), then the autorelease pool drains. While
// the animation is stopped a frame only advances the clock. Nothing the game's code throws leaves a
// frame or a scene start: every callback the loop runs (timers, queued functions, actions, frame
// hooks, the scene's entry and exit) is guarded, so an exception is logged and the loop goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Types.h"

namespace engine {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Scene;
class TouchDispatcher;

class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() { return touchDispatcher_.get(); }
    KeypadDispatcher* getKeypadDispatcher() { return keypadDispatcher_.get(); }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // One frame; returns the frame's length in microseconds.
    int64_t mainLoop();
    // Frames until `seconds` of virtual time have passed.
    void advance(double seconds);
    // True while mainLoop runs.
    bool isInFrame() const { return inFrame_; }
    // Length of the last frame in seconds.
    float getDeltaTime() const { return deltaTime_; }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Ends the game: the host leaves its loop when it sees the flag.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    uint64_t getTotalFrames() const { return frames_; }

    // Hooks for the parts of the engine built on top of the core: run each frame after the
    // actions, in order of registration.
    void addFrameHook(std::function<void(int64_t dtMicros)> hook);

    // ---- scenes ----
    // Starts the first scene at once (onEnter, onEnterTransitionDidFinish). With a scene already
    // running it behaves as replaceScene.
    void runWithScene(Scene* scene);
    // Replaces the running scene within the next frame, after the scheduler and the actions (a later
    // call in the same frame wins).
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }

    // ---- view ----
    GLView* getOpenGLView() { return view_.get(); }
    // Takes over the view (the director owns it from then on).
    void setOpenGLView(GLView* view);
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    // GL-state reload after the GL context was re-created: observable no-ops of the headless build.
    void reloadShaders() { ++glReloads_.shaders; }
    void resetDrawState() { ++glReloads_.drawState; }
    void setGLDefaultValues() { ++glReloads_.glDefaults; }
    struct GLReloadCounts {
        int shaders = 0, drawState = 0, glDefaults = 0;
    };
    const GLReloadCounts& getGLReloadCounts() const { return glReloads_; }

    // Frees cached sprite frames and textures nothing else holds.
    void purgeCachedData();

    // A clean director for a test: drops the running and pending scenes, timers, queued functions,
    // actions, touch and key handlers and frame hooks, drains the autorelease pool and restores the
    // defaults (1/30 s, animating, not ended, default view, counters zero).
    void resetForTests();

private:
    Director();
    ~Director();
    int64_t nextFrameMicros();
    void swapScene();
    // onEnter, then (when the scene is still the running one) onEnterTransitionDidFinish, each guarded.
    void enter(Scene* scene);

    Scheduler scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    std::unique_ptr<GLView> view_;
    std::vector<std::function<void(int64_t)>> hooks_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    double animationInterval_ = 1.0 / 30.0;
    double accumulated_ = 0;
    int64_t emitted_ = 0;
    uint64_t frames_ = 0;
    float deltaTime_ = 0;
    bool animating_ = true;
    bool ended_ = false;
    bool inFrame_ = false;
    bool displayStats_ = false;
    GLReloadCounts glReloads_;
};

}  // namespace engine
