#include "platform/engine/Director.h"

#include <cmath>

#include "platform/engine/Clock.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director();
    return director;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) animationInterval_ = seconds;
}

int64_t Director::nextFrameMicros() {
    // Whole microseconds per frame whose running sum stays exact (33333, 33333, 33334, ...).
    accumulated_ += animationInterval_ * 1e6;
    int64_t target = static_cast<int64_t>(std::llround(accumulated_));
    int64_t dt = target - emitted_;
    emitted_ = target;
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
    if (!animating_) return dt;
    scheduler_.runQueuedFunctions();
    scheduler_.update(dt);
    for (auto& hook : hooks_) hook(dt);
    AutoreleasePool::getInstance()->clear();
    return dt;
}

void Director::advance(double seconds) {
    int64_t remaining = static_cast<int64_t>(std::llround(seconds * 1e6));
    while (remaining > 0) remaining -= mainLoop();
}

void Director::addFrameHook(std::function<void(int64_t)> hook) { hooks_.push_back(std::move(hook)); }

}  // namespace engine
