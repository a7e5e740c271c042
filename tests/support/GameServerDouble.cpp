/*
 * Runs a small scripted TCP server on a background thread and gives the test's thread ways to
 * steer it and to wait for it. The server's loop polls its sockets, cuts incoming bytes into
 * lines, looks up a reply for a line and queues that reply as writes with pauses. The two threads
 * meet at mutex_: the test's calls either change the shared state under it or queue a command for
 * the loop to run, and changed() wakes those who wait. The waits for rest compare the kernel's
 * view of both ends of a loopback connection, and runFrame puts them around one turn of the
 * director's main loop.
 */
#include "tests/support/GameServerDouble.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include "Classes/Util/Socket/CNetDelegate.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"

namespace testsupport {

using Clock = std::chrono::steady_clock;

// One accepted socket with its input, output and pause state. The object stays in connections_
// after its socket closes, so indexes keep their meaning and a pointer to it is good for as long
// as the double lives.
struct GameServerDouble::Connection {
    struct Pending {
        std::string bytes;
        // Bytes of this write already handed to the kernel; a partial send resumes from here.
        size_t offset = 0;
        // Pause after these bytes, before the next entry in the queue.
        int pauseMs = 0;
    };
    int fd = -1;
    bool open = true;
    uint16_t peer = 0;  // the client's port
    size_t sent = 0;    // bytes written on this connection
    // Kept by the waits for rest (the test's thread): the client's descriptor when the client is a
    // socket of this process, and whether a closed connection needs no more looking at.
    int client = -1;
    bool finished = false;
    std::string received;
    // What arrived after the last line feed: the beginning of a request whose end is still to
    // come.
    std::string line;
    std::deque<Pending> out;
    // The default is the clock's epoch, which lets a new connection write at once.
    // time_point::max() blocks writes while the client still has to read.
    Clock::time_point notBefore{};
    // A pause after a write starts once the client has read everything written so far.
    bool pauseAwaitsReader = false;
    int pauseMs = 0;
};

namespace {

uint16_t localPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) < 0) return 0;
    return ntohs(address.sin_port);
}

uint16_t peerPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) < 0) return 0;
    return ntohs(address.sin_port);
}

sockaddr_in loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// ---- the client's side of a connection, for the waits for rest ----

constexpr int kClientUnknown = -1;    // not looked for yet
// Both markers are negative, so a test for >= 0 tells a usable descriptor from either of them.
constexpr int kClientElsewhere = -2;  // no socket of this process (another process, or closed)

// TCP states as tcp_info reports them.
constexpr uint8_t kEstablished = 1;
constexpr uint8_t kFinWait1 = 4;
constexpr uint8_t kFinWait2 = 5;
constexpr uint8_t kCloseWait = 8;

// True when `fd` is an IPv4 socket bound to port `local` and connected to port `remote`.
bool joins(int fd, uint16_t local, uint16_t remote) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) < 0 ||
        address.sin_family != AF_INET || ntohs(address.sin_port) != local) {
        return false;
    }
    // getsockname stored its result size in length, so the full size is set again for the second
    // call.
    length = sizeof(address);
    return ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
           address.sin_family == AF_INET && ntohs(address.sin_port) == remote;
}

// This process's socket from port `local` to port `remote`, or kClientElsewhere.
int findSocket(uint16_t local, uint16_t remote) {
    // This directory has one entry for each open descriptor, named by its number. The order of the
    // ports picks the right end: for a client on 40000 and a double on 50000, the client's socket
    // is 40000 to 50000, while the accepted one is 50000 to 40000 and does not match.
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return kClientElsewhere;
    int found = kClientElsewhere;
    while (dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are not numbers, and the descriptor opened for this listing.
        if (end == entry->d_name || *end != '\0' || fd == ::dirfd(dir)) continue;
        if (joins(static_cast<int>(fd), local, remote)) {
            found = static_cast<int>(fd);
            break;
        }
    }
    ::closedir(dir);
    return found;
}

struct ClientState {
    uint8_t state = 0;
    int unacked = 0;        // written and not yet acknowledged by the double's side
    int unread = 0;         // arrived and not yet read by the client
    bool counts = false;    // whether `received` is known
    uint64_t received = 0;  // bytes that arrived from the double
};

ClientState clientState(int fd) {
    ClientState out;
    tcp_info info{};
    socklen_t length = sizeof(info);
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0) {
        out.state = info.tcpi_state;
        // The kernel reports how much of the structure it filled. A shorter answer lacks the byte
        // counter, and callers then fall back on the double's own send queue.
        if (length >= offsetof(tcp_info, tcpi_bytes_received) + sizeof(info.tcpi_bytes_received)) {
            out.counts = true;
            out.received = info.tcpi_bytes_received;
        }
    }
    if (::ioctl(fd, SIOCOUTQ, &out.unacked) < 0) out.unacked = 0;
    // Taken after the byte counter, and the order matters: bytes that land between the two calls
    // show up as unread. The other way round they would count as arrived with none unread, and
    // readByClient would take them for read.
    if (::ioctl(fd, FIONREAD, &out.unread) < 0) out.unread = 0;
    return out;
}

// A zero timeout makes this a snapshot. poll reports hangups and errors unasked, so they count as
// readable too.
bool readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0 && entry.revents != 0;
}

// The live doubles, for the waits between frames.
std::mutex& liveMutex() {
    static std::mutex mutex;
    return mutex;
}

// Guarded by liveMutex(); the list does not own the doubles.
std::vector<GameServerDouble*>& liveDoubles() {
    static std::vector<GameServerDouble*> doubles;
    return doubles;
}

}  // namespace

GameServerDouble::GameServerDouble(Mode mode) : mode_(mode) {
    // Non-blocking, because the loop drains it by reading until a read fails, and it does so with
    // mutex_ held.
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (wakeFd_ < 0 || listenFd_ < 0) throw std::runtime_error("GameServerDouble: no socket");
    sockaddr_in address = loopback(0);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) < 0) {
        throw std::runtime_error("GameServerDouble: bind failed");
    }
    // The bind asked for port 0, so the number the kernel picked has to be read back. In Refuse
    // mode the socket stays bound without listening.
    port_ = localPort(listenFd_);
    if (mode_ == Mode::Accept) {
        ::listen(listenFd_, 16);
    } else if (mode_ == Mode::NeverAnswer) {
        // An accept queue of one place, taken by a connection never accepted: further SYNs are dropped.
        ::listen(listenFd_, 0);
        makeFiller();
    }
    // Started after the sockets and the filler are in place, so the setup above needs no lock. The
    // double joins the live list last, when settleServers can already use it.
    thread_ = std::thread([this] { run(); });
    std::lock_guard<std::mutex> lock(liveMutex());
    liveDoubles().push_back(this);
}

// The order matters. The double leaves the live list first, then the loop is told to stop and
// woken, since its poll may have no timeout. The descriptors are closed after the join, because
// the loop could otherwise poll a number that has since gone to another socket.
GameServerDouble::~GameServerDouble() {
    {
        std::lock_guard<std::mutex> lock(liveMutex());
        auto& doubles = liveDoubles();
        doubles.erase(std::remove(doubles.begin(), doubles.end(), this), doubles.end());
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake();
    if (thread_.joinable()) thread_.join();
    for (auto& connection : connections_) {
        if (connection->open) ::close(connection->fd);
    }
    for (int fd : fillers_) ::close(fd);
    if (listenFd_ >= 0) ::close(listenFd_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

// The connect returns at once on a non-blocking socket. The poll gives the handshake up to a
// second, so that the queue's place is taken before a client tries to connect.
void GameServerDouble::makeFiller() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(port_);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    pollfd entry{fd, POLLOUT, 0};
    ::poll(&entry, 1, 1000);
    fillers_.push_back(fd);
}

void GameServerDouble::dropFillers() {
    // Gathered while the fillers are still open, because getsockname needs the live socket. A
    // filler bound to port 41000 comes out of the queue as a socket whose peer port is 41000.
    std::set<uint16_t> fillerPorts;
    for (int fd : fillers_) fillerPorts.insert(localPort(fd));
    // The fillers' accepted ends come out of the queue first; anything else is a real connection.
    for (;;) {
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        if (fillerPorts.count(peerPort(fd))) {
            ::close(fd);
            continue;
        }
        // No changed() is needed here: the wrapper made by runOnThread calls it once the command
        // has finished.
        addConnection(fd);
    }
    for (int fd : fillers_) ::close(fd);
    fillers_.clear();
}

void GameServerDouble::wake() {
    uint64_t one = 1;
    // The eventfd adds up its writes, so several wakes may merge into one. The loop therefore runs
    // the whole command queue on a wake. A write that fails because the counter is full does no
    // harm, as the descriptor is readable already.
    ssize_t ignored = ::write(wakeFd_, &one, sizeof(one));
    (void)ignored;
}

void GameServerDouble::changed() {
    // waitForActivity compares this counter, so a spurious wakeup is not taken for progress.
    ++activity_;
    cv_.notify_all();
}

void GameServerDouble::run() {
    // Held for the whole loop except during poll. Commands and the handlers called from here run
    // under it and must not lock mutex_ again.
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        std::vector<pollfd> fds;
        // Runs parallel to fds, with null for the wake descriptor and the listener.
        std::vector<Connection*> owners;
        fds.push_back({wakeFd_, POLLIN, 0});
        owners.push_back(nullptr);
        bool listening = mode_ == Mode::Accept;
        if (listening) {
            fds.push_back({listenFd_, POLLIN, 0});
            owners.push_back(nullptr);
        }
        // -1 lets poll sleep until a socket or the wake descriptor has something; a pause shortens
        // it.
        int timeoutMs = -1;
        const Clock::time_point now = Clock::now();
        for (auto& connection : connections_) {
            if (!connection->open) continue;
            if (connection->pauseAwaitsReader) {
                if (readByClient(*connection)) {
                    connection->pauseAwaitsReader = false;
                    connection->notBefore = now + milliseconds(connection->pauseMs);
                } else {
                    timeoutMs = 1;  // the client's reads wake nothing here: looked at again soon
                }
            }
            short events = reading_ ? POLLIN : 0;
            // Output is polled for only when a write is due. An idle socket is nearly always
            // writable and would end each poll at once.
            if (!connection->out.empty() && !connection->pauseAwaitsReader) {
                if (connection->notBefore <= now) {
                    events |= POLLOUT;
                } else {
                    // The cast drops the fraction, so one is added: 4.6 ms left gives a timeout of
                    // 5. Without it the last fraction of a pause would become a timeout of 0 and
                    // the loop would spin.
                    auto wait =
                        std::chrono::duration_cast<milliseconds>(connection->notBefore - now).count() + 1;
                    timeoutMs =
                        timeoutMs < 0 ? static_cast<int>(wait) : std::min(timeoutMs, static_cast<int>(wait));
                }
            }
            fds.push_back({connection->fd, events, 0});
            owners.push_back(connection.get());
        }
        // Other threads can queue commands and scripts meanwhile. The pointers in owners stay
        // good, because connections are added on this thread alone and are not removed while it
        // runs.
        lock.unlock();
        ::poll(fds.data(), fds.size(), timeoutMs);
        lock.lock();
        if (stopping_) break;
        uint64_t count;
        while (::read(wakeFd_, &count, sizeof(count)) > 0) {
        }
        while (!commands_.empty()) {
            Command command = std::move(commands_.front());
            commands_.pop_front();
            command();
        }
        // Slot 1 holds the listener only if it was polled this turn, and a command that just ran
        // may have changed the mode, so both are checked.
        if (listening && mode_ == Mode::Accept && (fds[1].revents & POLLIN)) acceptPending();
        for (size_t i = 0; i < fds.size(); ++i) {
            Connection* connection = owners[i];
            // A command run above may have closed this connection after poll filled in its events.
            if (connection == nullptr || !connection->open) continue;
            if (reading_ && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) readFrom(*connection);
            // Tried without looking at POLLOUT: writeTo checks the pause itself, and a full socket
            // just makes its send return.
            if (connection->open) writeTo(*connection);
        }
    }
}

void GameServerDouble::acceptPending() {
    for (;;) {
        // Repeated until the non-blocking listener has no more, so one turn takes in several
        // waiting connects.
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        addConnection(fd);
        changed();
    }
}

bool GameServerDouble::readByClient(Connection& connection) {
    // Descriptor numbers are reused, so a remembered one is checked against its ports before it is
    // trusted to be the client.
    if (connection.client >= 0 && !joins(connection.client, connection.peer, port_)) {
        connection.client = kClientElsewhere;
    }
    if (connection.client == kClientUnknown) connection.client = findSocket(connection.peer, port_);
    if (connection.client < 0) return true;  // a client elsewhere: the pause counts from the write
    const ClientState client = clientState(connection.client);
    if (client.unread > 0) return false;
    // Nothing is unread at this point, so what has arrived has been read. With 120 bytes sent and
    // 80 arrived, 40 are still on their way and the answer is false.
    if (client.counts) return client.received >= connection.sent;
    // Without the counter, an empty send queue on the double's side shows that the client's socket
    // has acknowledged everything.
    int unacked = 0;
    return ::ioctl(connection.fd, SIOCOUTQ, &unacked) == 0 && unacked == 0;
}

void GameServerDouble::addConnection(int fd) {
    // Every write leaves at once, and what the client writes is acknowledged at once: the waits for
    // rest then never sit out the stack's delays.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    ::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof(one));
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    connection->peer = peerPort(fd);
    // Connections are kept in the order of accepting, which is the index receivedOn takes.
    connections_.push_back(std::move(connection));
}

void GameServerDouble::readFrom(Connection& connection) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::recv(connection.fd, buffer, sizeof(buffer), 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            // Acknowledges what was read now rather than after the delayed-acknowledgement timer.
            int one = 1;
            ::setsockopt(connection.fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof(one));
            return;
        }
        // Zero is the end of the client's stream; other errors end the connection the same way.
        // Replies still queued for it are dropped.
        if (n <= 0) {
            closeConnectionNow(connection);
            return;
        }
        std::string bytes(buffer, static_cast<size_t>(n));
        connection.received += bytes;
        received_ += bytes;
        connection.line += bytes;
        size_t end;
        // One read may hold several lines or a part of one. If "ab" arrives and then "c\n\nd", the
        // request is "abc", the empty line is skipped and "d" waits for its line feed.
        while ((end = connection.line.find('\n')) != std::string::npos) {
            std::string request = connection.line.substr(0, end);
            connection.line.erase(0, end + 1);
            if (request.empty()) continue;
            requests_.push_back(request);
            answer(connection, request);
        }
        changed();
    }
}

// The code is the first four characters, or the whole line when it is shorter. With reply A queued
// by replyOnceTo and B set by replyTo, the first request gets A and later ones B. A request that
// no script matches is recorded but gets no reply.
void GameServerDouble::answer(Connection& connection, const std::string& request) {
    const std::string code = request.substr(0, 4);
    auto once = once_.find(code);
    if (once != once_.end() && !once->second.empty()) {
        Reply reply = std::move(once->second.front());
        once->second.pop_front();
        enqueue(connection, reply);
        return;
    }
    auto always = always_.find(code);
    if (always != always_.end()) {
        enqueue(connection, always->second);
        return;
    }
    if (!sequence_.empty()) {
        Reply reply = std::move(sequence_.front());
        sequence_.pop_front();
        enqueue(connection, reply);
    }
}

void GameServerDouble::enqueue(Connection& connection, const Reply& reply) {
    for (const Chunk& chunk : reply) connection.out.push_back({chunk.bytes, 0, chunk.pauseMs});
    // Tried at once, so that a request is read and its reply begun in one turn under the lock;
    // settled() relies on this. If a pause is running, the reply waits behind it.
    writeTo(connection);
}

void GameServerDouble::writeTo(Connection& connection) {
    while (connection.open && !connection.out.empty() && connection.notBefore <= Clock::now()) {
        Connection::Pending& front = connection.out.front();
        // A chunk without bytes skips the send and contributes just its pause.
        if (front.offset < front.bytes.size()) {
            // MSG_NOSIGNAL turns a write to a client that has gone into an error; by default it
            // would raise SIGPIPE and end the test process.
            ssize_t n = ::send(connection.fd, front.bytes.data() + front.offset,
                               front.bytes.size() - front.offset, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
                closeConnectionNow(connection);
                return;
            }
            // The kernel may take a part: if 60 of 100 bytes go out, the next send starts at
            // offset 60 with the remaining 40.
            front.offset += static_cast<size_t>(n);
            connection.sent += static_cast<size_t>(n);
            written_ += static_cast<size_t>(n);
            changed();
            if (front.offset < front.bytes.size()) continue;
        }
        // Copied out first, because pop_front destroys the entry that front refers to.
        int pause = front.pauseMs;
        connection.out.pop_front();
        changed();
        if (pause > 0) {
            connection.pauseAwaitsReader = true;
            connection.pauseMs = pause;
            // Blocks this connection until run() finds that the client has read everything, and
            // then sets the real end of the pause. A pause after a reply's last chunk holds back
            // the next reply too.
            connection.notBefore = Clock::time_point::max();
            return;
        }
    }
}

GameServerDouble::Connection* GameServerDouble::newestOpen() {
    for (auto it = connections_.rbegin(); it != connections_.rend(); ++it) {
        if ((*it)->open) return it->get();
    }
    return nullptr;
}

void GameServerDouble::closeConnectionNow(Connection& connection) {
    // Once closed, the descriptor number may belong to another socket, so a second close must not
    // reach it.
    if (!connection.open) return;
    ::close(connection.fd);
    connection.open = false;
    connection.out.clear();
    changed();
}

// Queues the command and sleeps until the loop has run it; the wait releases mutex_ so the loop
// can go on. Calling this from the double's own thread cannot work, as that thread would wait for
// itself. On false the command stays queued and may still run later.
bool GameServerDouble::runOnThread(Command command, milliseconds timeout) {
    // Shared with the queued command, which can outlive this call when the wait times out.
    auto done = std::make_shared<bool>(false);
    std::unique_lock<std::mutex> lock(mutex_);
    commands_.push_back([this, command = std::move(command), done] {
        command();
        *done = true;
        changed();
    });
    wake();
    return cv_.wait_for(lock, timeout, [&] { return *done; });
}

void GameServerDouble::replyTo(const std::string& code, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A later reply for the same code replaces the earlier one, whereas replyOnceTo queues them in
    // order.
    always_[code] = std::move(reply);
}

void GameServerDouble::replyOnceTo(const std::string& code, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    once_[code].push_back(std::move(reply));
}

void GameServerDouble::replyInSequence(Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    sequence_.push_back(std::move(reply));
}

bool GameServerDouble::push(Reply reply, milliseconds timeout) {
    // The timeout applies to both steps, so the call may take up to twice as long. The second step
    // waits for the writes of all open connections, not just the newest.
    return pushAsync(std::move(reply), timeout) && waitUntilWritten(timeout);
}

bool GameServerDouble::pushAsync(Reply reply, milliseconds timeout) {
    auto ok = std::make_shared<bool>(false);
    bool ran = runOnThread(
        [this, reply = std::move(reply), ok] {
            if (Connection* connection = newestOpen()) {
                enqueue(*connection, reply);
                *ok = true;
            }
        },
        timeout);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // False also when no connection was open. The flag is read under the lock because the
        // double's thread sets it there.
        return ran && *ok;
    }
}

bool GameServerDouble::closeConnection(milliseconds timeout) {
    auto ok = std::make_shared<bool>(false);
    bool ran = runOnThread(
        [this, ok] {
            if (Connection* connection = newestOpen()) {
                closeConnectionNow(*connection);
                *ok = true;
            }
        },
        timeout);
    std::lock_guard<std::mutex> lock(mutex_);
    return ran && *ok;
}

bool GameServerDouble::setReading(bool reading, milliseconds timeout) {
    return runOnThread([this, reading] { reading_ = reading; }, timeout);
}

bool GameServerDouble::startAnswering(milliseconds timeout) {
    return runOnThread(
        [this] {
            // In the other modes nothing changes, yet the call still returns true once the command
            // has run.
            if (mode_ != Mode::NeverAnswer) return;
            mode_ = Mode::Accept;
            ::listen(listenFd_, 16);
            // Comes after the longer queue is set. Accepting the fillers' ends frees the place
            // they held.
            dropFillers();
        },
        timeout);
}

bool GameServerDouble::stopAnswering(milliseconds timeout) {
    return runOnThread(
        [this] {
            // Connections already accepted are still served; the loop just leaves the listener out
            // of its poll.
            if (mode_ != Mode::Accept) return;
            mode_ = Mode::NeverAnswer;
            ::listen(listenFd_, 0);
            makeFiller();
        },
        timeout);
}

std::string GameServerDouble::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::string GameServerDouble::receivedOn(size_t connection) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connection < connections_.size() ? connections_[connection]->received : std::string();
}

std::vector<std::string> GameServerDouble::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

size_t GameServerDouble::connectionCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_.size();
}

size_t GameServerDouble::openConnections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count_if(connections_.begin(), connections_.end(),
                                             [](const std::unique_ptr<Connection>& c) { return c->open; }));
}

size_t GameServerDouble::bytesWritten() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
}

bool GameServerDouble::waitForConnections(size_t count, milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, timeout, [&] { return connections_.size() >= count; });
}

bool GameServerDouble::waitForReceived(size_t bytes, milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, timeout, [&] { return received_.size() >= bytes; });
}

bool GameServerDouble::waitForRequests(size_t count, milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

bool GameServerDouble::waitUntilWritten(milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, timeout, [&] {
        // An entry leaves the queue when its bytes are handed to the kernel, so a pause after the
        // last write does not delay this. With no connections it holds at once.
        return std::all_of(connections_.begin(), connections_.end(),
                           [](const std::unique_ptr<Connection>& c) { return !c->open || c->out.empty(); });
    });
}

void GameServerDouble::waitForActivity(milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counted from this call on: activity that happened before it does not end the wait.
    const uint64_t start = activity_;
    cv_.wait_for(lock, timeout, [&] { return activity_ != start; });
}

// Follows the data in the direction it flows: from the clients' send queues to the double's
// sockets, and from the double's writes to the clients' sockets. Bytes that move on during the
// check are thus met again at the next stage.
bool GameServerDouble::settled() {
    struct View {
        Connection* connection;
        uint16_t peer;
        int client;
        bool open = true;
        bool writeDue = false;
        size_t sent = 0;
        int ourUnacked = 0;
    };
    // Copies taken under the lock, so that the search through the process's descriptors runs
    // without holding up the double's thread.
    std::vector<View> views;
    bool reading;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reading = reading_;
        for (auto& connection : connections_) {
            if (!connection->finished)
                views.push_back({connection.get(), connection->peer, connection->client});
        }
    }
    // What each client of this process wrote is in the double's sockets: acknowledged by them.
    for (View& view : views) {
        if (view.client >= 0 && !joins(view.client, view.peer, port_)) view.client = kClientElsewhere;
        if (view.client == kClientUnknown) view.client = findSocket(view.peer, port_);
        // With reading stopped, a client's bytes may stay unread or unacknowledged for good, so
        // they are not waited for.
        if (view.client < 0 || !reading) continue;
        const ClientState client = clientState(view.client);
        if ((client.state == kEstablished || client.state == kCloseWait) && client.unacked > 0) return false;
    }
    const Clock::time_point now = Clock::now();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Remembered for the next call and for readByClient, which saves another search.
        for (View& view : views) view.connection->client = view.client;
        if (mode_ == Mode::Accept && readable(listenFd_)) return false;  // a connect not accepted yet
        for (View& view : views) {
            Connection& connection = *view.connection;
            view.open = connection.open;
            if (!connection.open) continue;
            // The double has read it all, so it has also answered it (the same turn of its thread).
            if (view.client >= 0 && reading && readable(connection.fd)) return false;
            // While the client still has to read, notBefore is at its maximum, so a held-back
            // write does not count as due.
            view.writeDue = !connection.out.empty() && connection.notBefore <= now;
            // Fixed here as the mark to reach. What the double writes after this moment does not
            // raise it for the check below.
            view.sent = connection.sent;
            if (::ioctl(connection.fd, SIOCOUTQ, &view.ourUnacked) < 0) view.ourUnacked = 0;
        }
    }
    // What the double wrote is in the clients' sockets (or a client has a whole read waiting).
    std::vector<Connection*> finished;
    for (const View& view : views) {
        if (view.client < 0) {
            if (!view.open) finished.push_back(view.connection);
            continue;
        }
        const ClientState client = clientState(view.client);
        if (!view.open) {
            if (client.state == kEstablished) return false;  // the end has not arrived
            // Kept under watch until the client has read the rest; after that later calls skip
            // this connection.
            if (client.unread == 0) finished.push_back(view.connection);
            continue;
        }
        if (client.state != kEstablished && client.state != kFinWait1 && client.state != kFinWait2) continue;
        // With this much waiting, the client's next read can be filled whatever is still on its
        // way. A reply too large for the client's buffer could not arrive in full before a frame
        // reads some of it, so waiting for it would run out.
        const bool wholeRead = client.unread >= CNetDelegate::kReadSize;
        const bool arrived = client.counts ? client.received >= view.sent : view.ourUnacked == 0;
        if (!wholeRead && (view.writeDue || !arrived)) return false;
    }
    if (!finished.empty()) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Connection* connection : finished) connection->finished = true;
    }
    return true;
}

bool GameServerDouble::waitUntilSettled(milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!settled()) {
        if (Clock::now() >= deadline) return false;
        // The double's thread says when it did something; the client's sockets are looked at again
        // after a millisecond at most.
        waitForActivity(milliseconds(1));
    }
    return true;
}

void GameServerDouble::settleBetweenFrames() {
    // After one timeout this returns at once, so a stuck exchange costs a single wait and one
    // failure rather than one for each frame.
    if (unsettled_ || waitUntilSettled()) return;
    unsettled_ = true;
    ADD_FAILURE() << "the exchange with the game-server double on port " << port_
                  << " did not come to rest within "
                  << std::chrono::duration_cast<std::chrono::seconds>(kSettleWait).count()
                  << " s of real time";
}

bool GameServerDouble::answersConnects() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Refuse counts as answering, since a refusal also brings the connect to an end.
    return mode_ != Mode::NeverAnswer;
}

void settleServers() {
    std::vector<GameServerDouble*> doubles;
    {
        std::lock_guard<std::mutex> lock(liveMutex());
        // Copied so that liveMutex() is not held during the waits below.
        doubles = liveDoubles();
    }
    SocketManager* link = SocketManager::getInstance();
    if (link->isConnecting() && link->getInetAddress().getIp() == GameServerDouble::ip()) {
        for (GameServerDouble* server : doubles) {
            // A connect to a double that leaves it unanswered would use up the whole wait, so it
            // is passed over.
            if (server->port() != link->getInetAddress().getPort() || !server->answersConnects()) continue;
            const auto bound = GameServerDouble::kSettleWait;
            if (!link->waitForTraffic(static_cast<int>(bound.count()))) {
                ADD_FAILURE() << "the game's connect to the server double on port " << server->port()
                              << " did not end within "
                              << std::chrono::duration_cast<std::chrono::seconds>(bound).count()
                              << " s of real time";
            }
            break;
        }
    }
    // Comes after the connect has ended, so the wait for rest also covers a connection that was
    // just made.
    for (GameServerDouble* server : doubles) server->settleBetweenFrames();
}

int64_t runFrame() {
    // Brings in what the test did since the last frame, such as a push. The second wait lets this
    // frame's requests be answered before the test looks at the result.
    settleServers();
    const int64_t dt = engine::Director::getInstance()->mainLoop();
    settleServers();
    return dt;
}

bool pumpUntil(const std::function<bool()>& done, int maxFrames, const GameServerDouble* server) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    for (int frame = 0; frame < maxFrames; ++frame) {
        // Tested before the first frame, so no frame runs if the condition already holds. With
        // maxFrames at 3 it is tested up to 7 times: before and after each frame, and once at the
        // end.
        if (done()) return true;
        runFrame();
        if (done()) return true;
        if (Clock::now() > deadline) return false;
        if (server) server->waitForActivity(milliseconds(1));
    }
    return done();
}

void pumpFrames(int frames) {
    for (int i = 0; i < frames; ++i) runFrame();
}

}  // namespace testsupport
