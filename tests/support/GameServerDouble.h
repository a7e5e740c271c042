#pragma once
// A scripted game server on 127.0.0.1 for tests that talk to the server.
//
// It listens on an ephemeral port on its own thread, records every byte it receives (per connection
// and in all), cuts what it receives into request lines and answers them from scripts: a reply for
// every request of a code (`replyTo`), a reply for the next request of a code (`replyOnceTo`, ahead of
// `replyTo`), or the next reply of a sequence for any request no code script answers
// (`replyInSequence`). Replies are lists of writes with pauses (tests/support/ReplyBuilder.h), so one
// reply can be split over several writes and several replies put in one write. It can also write at
// once without a request (`push`), close the connection and accept a new one, stop reading, refuse
// connections (a bound port that does not listen) and leave connects unanswered (a full accept queue).
//
// Every wait is bounded in real time; the client under test is driven only by frames of the virtual
// clock (`pumpUntil`).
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

    explicit GameServerDouble(Mode mode = Mode::Accept);
    ~GameServerDouble();
    GameServerDouble(const GameServerDouble&) = delete;
    GameServerDouble& operator=(const GameServerDouble&) = delete;

    static const char* ip() { return "127.0.0.1"; }
    uint16_t port() const { return port_; }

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

private:
    struct Connection;
    using Command = std::function<void()>;

    void run();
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
    std::thread thread_;
};

// Runs frames of the virtual clock until `done` holds, at most `maxFrames` frames (and 10 s of real
// time); between frames it lets the server's thread run. True when `done` held.
bool pumpUntil(const std::function<bool()>& done, int maxFrames = 300,
               const GameServerDouble* server = nullptr);
// Runs exactly `frames` frames.
void pumpFrames(int frames);

}  // namespace testsupport
