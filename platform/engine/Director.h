#pragma once
// The director: owns the frame loop, the scheduler and the virtual clock's advance.
//
// `mainLoop()` runs one frame of the animation interval (1/30 s unless the app sets another): the
// clock advances, the functions queued for the main thread run, a pending scene change happens,
// the scheduler runs, then the actions, then the autorelease pool drains. While the animation is
// stopped a frame only advances the clock.
#include <cstdint>
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"

namespace engine {

class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() { return &scheduler_; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // One frame; returns the frame's length in microseconds.
    int64_t mainLoop();
    // Frames until `seconds` of virtual time have passed.
    void advance(double seconds);

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Ends the game: the host leaves its loop when it sees the flag.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    uint64_t getTotalFrames() const { return frames_; }

    // Hooks for the parts of the engine built on top of the core (scenes, actions): run each frame
    // after the scheduler, in order of registration.
    void addFrameHook(std::function<void(int64_t dtMicros)> hook);

private:
    Director() = default;
    int64_t nextFrameMicros();

    Scheduler scheduler_;
    std::vector<std::function<void(int64_t)>> hooks_;
    double animationInterval_ = 1.0 / 30.0;
    double accumulated_ = 0;
    int64_t emitted_ = 0;
    uint64_t frames_ = 0;
    bool animating_ = true;
    bool ended_ = false;
};

}  // namespace engine
