#pragma once
// A scripted game server on 127.0.0.1 for tests that talk to the server.
//
// It listens on an ephemeral port on its own thread, records every byte it receives (per connection
// and in all), cuts what it receives into request lines and answers them from scripts: a reply for
// every request of a code (`replyTo`), a reply for the next request of a code (`replyOnceTo`, ahead of
// `replyTo`), or the next reply of a sequence for any request no code script answers
// (`replyInSequence`). Replies are lists of writes with pauses (tests/support/ReplyBuilder.h), so one
// reply can be split over several writes and several replies put in one write; a pause starts once a
// client of this process has read everything written before it, so that the client reads the writes
// apart however busy the machine is. It can also write at once without a request (`push`), close the
// connection and accept a new one, stop reading, refuse connections (a bound port that does not
// listen) and leave connects unanswered (a full accept queue).
//
// Every wait is bounded in real time; the client under test is driven only by frames of the virtual
// clock (`runFrame`, `pumpFrames`, `pumpUntil`). Between frames those wait until the exchange with
// every live double is at rest (`settled`), so a reply reaches the client after the same frames on a
// fast or a busy machine: what happens in virtual time never depends on how fast the double's
// thread or the loopback runs.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ReplyBuilder.h"

namespace testsupport {

using std::chrono::milliseconds;

class GameServerDouble {
public:
    enum class Mode {
        Accept,       // accepts and answers
        NeverAnswer,  // connects stay in progress until `startAnswering`
        Refuse,       // connects are refused
    };
    static constexpr milliseconds kWait{5000};
    static constexpr milliseconds kSettleWait{10000};

    explicit GameServerDouble(Mode mode = Mode::Accept);
    ~GameServerDouble();
    GameServerDouble(const GameServerDouble&) = delete;
    GameServerDouble& operator=(const GameServerDouble&) = delete;

    static const char* ip() { return "127.0.0.1"; }
    uint16_t port() const { return port_; }
    // False while connects stay in progress (NeverAnswer).
    bool answersConnects() const;

    // Scripts (a request line is the code and body without the line feed; empty lines are no requests).
    void replyTo(const std::string& code, Reply reply);
    void replyOnceTo(const std::string& code, Reply reply);
    void replyInSequence(Reply reply);

    // Writes on the newest open connection now; true once everything is written.
    bool push(Reply reply, milliseconds timeout = kWait);
    bool push(const std::string& bytes, milliseconds timeout = kWait) {
        return push(replies::whole(bytes), timeout);
    }
    // The same without waiting for the writes (for replies with pauses that the client reads while
    // its frames run); true once the writes are scheduled.
    bool pushAsync(Reply reply, milliseconds timeout = kWait);
    // Closes the newest open connection (the next connect is accepted as a new one).
    bool closeConnection(milliseconds timeout = kWait);
    // Stops or resumes reading from the connections (a client's writes then fill the socket).
    bool setReading(bool reading, milliseconds timeout = kWait);
    // NeverAnswer -> Accept: the connect in progress completes (at the client's next SYN retry).
    bool startAnswering(milliseconds timeout = kWait);
    // Accept -> NeverAnswer: new connects stay in progress.
    bool stopAnswering(milliseconds timeout = kWait);

    // What was received: all bytes of all connections in arrival order, one connection's bytes, the
    // request lines.
    std::string received() const;
    std::string receivedOn(size_t connection) const;
    std::vector<std::string> requests() const;
    size_t connectionCount() const;  // connections accepted so far
    size_t openConnections() const;
    size_t bytesWritten() const;

    // Bounded waits for the double's side of things.
    bool waitForConnections(size_t count, milliseconds timeout = kWait) const;
    bool waitForReceived(size_t bytes, milliseconds timeout = kWait) const;
    bool waitForRequests(size_t count, milliseconds timeout = kWait) const;
    // Every scripted write of every connection is done.
    bool waitUntilWritten(milliseconds timeout = kWait) const;
    // Waits up to `timeout` for the double to do anything (used between frames).
    void waitForActivity(milliseconds timeout) const;

    // At rest: no connect waits to be accepted; every byte a client of this process wrote has been
    // read and answered (unless reading is stopped); every byte written to such a client so far is in
    // its socket, or its socket holds a whole read of the link already; a connection closed here has
    // reached its client as the end of the stream. A write waiting out its pause is not in flight.
    // Clients of other processes are not looked at.
    bool settled();
    // Waits up to `timeout` until `settled`; false when it is not by then.
    bool waitUntilSettled(milliseconds timeout = kSettleWait);
    // The wait between frames: `waitUntilSettled`, a test failure when it runs out, and no more
    // waiting from then on.
    void settleBetweenFrames();

private:
    struct Connection;
    using Command = std::function<void()>;

    void run();
    void addConnection(int fd);
    bool readByClient(Connection& connection);  // under the lock
    bool runOnThread(Command command, milliseconds timeout);
    void acceptPending();
    void readFrom(Connection& connection);
    void writeTo(Connection& connection);
    void answer(Connection& connection, const std::string& request);
    void enqueue(Connection& connection, const Reply& reply);
    Connection* newestOpen();
    void closeConnectionNow(Connection& connection);
    void makeFiller();
    void dropFillers();
    void wake();
    void changed();  // under the lock: bump the activity counter and notify

    Mode mode_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    uint16_t port_ = 0;
    std::vector<int> fillers_;
    bool reading_ = true;

    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    uint64_t activity_ = 0;
    bool stopping_ = false;
    std::deque<Command> commands_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::string received_;
    std::vector<std::string> requests_;
    std::map<std::string, Reply> always_;
    std::map<std::string, std::deque<Reply>> once_;
    std::deque<Reply> sequence_;
    size_t written_ = 0;
    bool unsettled_ = false;  // a wait for rest ran out: later frames do not wait again
    std::thread thread_;
};

// `settleBetweenFrames` on every live double; and when the game's link is connecting to a live
// double that answers or refuses connects, a wait (as bounded) for that connect to end, so that it
// ends by the next frame however long the loopback handshake takes.
void settleServers();
// One frame of the virtual clock with `settleServers` before and after it; the frame's length in
// microseconds.
int64_t runFrame();

// Runs frames (`runFrame`) until `done` holds, at most `maxFrames` frames (and 60 s of real time);
// with a `server`, each frame is also followed by a short real-time wait for that double to do
// something (for replies that pause in real time between their writes). True when `done` held.
bool pumpUntil(const std::function<bool()>& done, int maxFrames = 300,
               const GameServerDouble* server = nullptr);
// Runs exactly `frames` frames (`runFrame`).
void pumpFrames(int frames);

}  // namespace testsupport
