/*
 * Keeps the virtual time in one atomic value that threads can read while the frame loop moves it.
 */
#include "platform/engine/Clock.h"

#include <sys/time.h>

#include <atomic>

namespace engine {
namespace {

int64_t wallMicros() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

std::atomic<int64_t>& current() {
    // Function-local, so the wall clock is sampled on first use and not at program start.
    static std::atomic<int64_t> value{wallMicros()};
    return value;
}

}  // namespace

int64_t Clock::nowMicros() { return current().load(); }
void Clock::setMicros(int64_t micros) { current().store(micros); }
void Clock::advanceMicros(int64_t micros) {
    if (micros > 0) current().fetch_add(micros);
}
void Clock::resetToWallClock() { current().store(wallMicros()); }

}  // namespace engine
