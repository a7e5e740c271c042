#pragma once
// The one clock of the program: a virtual clock in microseconds since the Unix epoch. It starts at
// the wall-clock time of its first reading (or at a time a test sets) and moves only when the frame
// loop advances it, so a run in virtual time is consistent and a test can jump to any date.
#include <cstdint>

namespace engine {

class Clock {
public:
    // Current virtual time, microseconds since the Unix epoch.
    static int64_t nowMicros();
    static int64_t nowSeconds() { return floorDiv(nowMicros(), 1000000); }
    // Sets the virtual time (tests, the host's start).
    static void setMicros(int64_t micros);
    static void setSeconds(int64_t seconds) { setMicros(seconds * 1000000); }
    // Moves the virtual time forward (the frame loop; negative values are ignored).
    static void advanceMicros(int64_t micros);
    // Restarts the clock at the current wall-clock time.
    static void resetToWallClock();

private:
    static int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
};

}  // namespace engine
