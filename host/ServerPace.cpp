/*
 * Holds the next frame back in real time while the link is connecting or has unanswered lines, but
 * only up to a bound. Each pass of the loop in beforeFrame reads the clock, brings the stored
 * deadlines in line with what the link reports now, and sleeps in waitUntil until traffic comes or
 * the nearest deadline passes. A deadline that has passed is noted in the transcript, and an
 * expired line is also dropped from the link's awaited list.
 */
#include "host/ServerPace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "host/Transcript.h"
#include "net/SocketManager.h"

namespace host {

namespace {

int64_t steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

ServerPace::ServerPace(SocketManager& link, Transcript& transcript, int64_t boundMicros, WallClock wallClock)
    : link_(link),
      transcript_(transcript),
      boundMicros_(boundMicros > 0 ? boundMicros : kDefaultBoundMicros),
      wallClock_(wallClock ? std::move(wallClock) : WallClock(steadyMicros)) {}

std::string ServerPace::boundText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(boundMicros_) / 1e6);
    return text;
}

bool ServerPace::waitUntil(int64_t deadline) {
    const int64_t start = wallClock_();
    const int64_t left = deadline - start;
    // Whole milliseconds, rounded up, so that a wait never ends just before its deadline.
    const int64_t millis = left <= 0 ? 0 : (left + 999) / 1000;
    // The cap keeps the cast to int in range. With 1500 microseconds left the wait is (1500 + 999)
    // / 1000 = 2 ms.
    const bool ready =
        link_.waitForTraffic(static_cast<int>(std::min<int64_t>(millis, std::numeric_limits<int>::max())));
    waitedMicros_ += wallClock_() - start;
    return ready;
}

void ServerPace::beforeFrame() {
    while (true) {
        const int64_t now = wallClock_();
        if (link_.isConnecting()) {
            // Set only when a connect is first seen, so the bound covers the whole connect and
            // does not start again with each frame.
            if (connectDeadline_ < 0) connectDeadline_ = now + boundMicros_;
            if (now >= connectDeadline_) {
                if (!connectGivenUp_) {
                    transcript_.print("host", "the connect is not done within " + boundText() +
                                                  " of real time; game time goes on");
                    // The deadline stays in the past while this connect goes on, so later frames
                    // return at once; the flag keeps the note to one per connect.
                    connectGivenUp_ = true;
                }
                return;
            }
            if (waitUntil(connectDeadline_)) return;
            continue;
        }
        connectDeadline_ = -1;
        connectGivenUp_ = false;

        const auto& awaited = link_.awaitedReplies();
        if (!link_.isConnected() || awaited.empty()) {
            deadlines_.clear();
            return;
        }
        // The deadlines of the lines listed now (answered lines drop out), each from when it was
        // first seen.
        std::map<uint64_t, int64_t> deadlines;
        std::vector<std::pair<uint64_t, std::string>> expired;
        int64_t next = std::numeric_limits<int64_t>::max();
        // A line first seen at 5000000 with the default bound gets 7000000 and keeps it on later
        // passes. Expired lines are copied out, so that stopAwaiting is not called while this list
        // is being walked.
        for (const SocketManager::AwaitedReply& line : awaited) {
            auto known = deadlines_.find(line.id);
            const int64_t deadline = known != deadlines_.end() ? known->second : now + boundMicros_;
            if (deadline <= now) {
                expired.emplace_back(line.id, line.code);
            } else {
                deadlines.emplace(line.id, deadline);
                if (deadline < next) next = deadline;
            }
        }
        deadlines_ = std::move(deadlines);
        for (const auto& line : expired) {
            transcript_.print("host", "no reply to " + line.second + " within " + boundText() +
                                          " of real time; game time goes on");
            link_.stopAwaiting(line.first);
        }
        if (deadlines_.empty()) return;
        // On false the loop runs again, which expires the line that was due or picks up a changed
        // link state.
        if (waitUntil(next)) return;
    }
}

}  // namespace host
