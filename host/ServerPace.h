#pragma once
// The host's default pace: server-paced virtual time. Game time advances frame by frame as fast as the
// machine runs the frames, except while the game waits for its server: before a frame, while the link
// is connecting or a line it sent has not been answered yet (see SocketManager::awaitedReplies), the
// host waits in real time for the server's bytes (or the end of the connect) and only then runs the
// frame. So a reply arrives after the same game time on a fast or a slow machine, and a walk needs no
// wall-clock pacing.
//
// The wait is bounded: each awaited line is waited for at most `bound` of real time from when the pace
// first saw it, and each connect as long; after that the pace notes it in the transcript ("host" line),
// stops waiting for it and lets game time go on, so that the game's own time-outs run as they would.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class SocketManager;

namespace host {

class Transcript;

class ServerPace {
public:
    static constexpr int64_t kDefaultBoundMicros = 2000000;

    // Microseconds of a steady real-time clock.
    using WallClock = std::function<int64_t()>;

    ServerPace(SocketManager& link, Transcript& transcript, int64_t boundMicros = kDefaultBoundMicros,
               WallClock wallClock = nullptr);

    // Before a frame: returns once the next frame has something from the server to work on, nothing
    // is awaited any more, or the bound ran out.
    void beforeFrame();

    // Real time spent waiting in `beforeFrame` so far.
    int64_t waitedMicros() const { return waitedMicros_; }

private:
    // Waits for the link up to `deadline`; true when the link has something for the frame.
    bool waitUntil(int64_t deadline);
    std::string boundText() const;

    SocketManager& link_;
    Transcript& transcript_;
    int64_t boundMicros_;
    WallClock wallClock_;
    std::map<uint64_t, int64_t> deadlines_;  // awaited line id -> real time its wait ends
    int64_t connectDeadline_ = -1;           // -1: no connect being waited for
    bool connectGivenUp_ = false;
    int64_t waitedMicros_ = 0;
};

}  // namespace host
