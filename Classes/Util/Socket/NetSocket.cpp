/*
 * Wraps the system calls for one descriptor, where fd_ at -1 means there is no socket. ccConnect
 * creates the socket on demand and starts the connect, ccIsConnected then tells how it ended, and
 * ccRead and ccWrite move the bytes. The readiness tests and waits all go through ready, which
 * polls the descriptor. Failures while making or connecting the socket close it, so the next
 * ccConnect starts with a fresh one.
 */
#include "Classes/Util/Socket/NetSocket.h"

#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/engine/Log.h"

namespace {

// Errors that leave the connection usable; the caller just tries again later.
bool transient(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

}  // namespace

NetSocket::~NetSocket() { ccClose(); }

bool NetSocket::ccInit() {
    ccClose();
    fd_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (fd_ < 0) {
        engine::log(engine::LogLevel::Error, "create socket failed");
        fd_ = -1;
        return false;
    }
    // The existing flags are read first so that adding O_NONBLOCK keeps them.
    int flags = ::fcntl(fd_, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0) {
        engine::log(engine::LogLevel::Error, "set unblocking failed");
        ccClose();
        return false;
    }
    int on = 1;
    // Turns off Nagle's algorithm, so small writes are not held back to be joined with later ones.
    if (::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) < 0) {
        engine::log(engine::LogLevel::Error, "set nodelay failed");
        ccClose();
        return false;
    }
    return true;
}

bool NetSocket::ccConnect() {
    if (address_.getPort() == 0) {
        engine::log(engine::LogLevel::Error, "connect: the address has port 0");
    }
    if (fd_ < 0 && !ccInit()) return false;
    int result = ::connect(fd_, address_.sockAddr(), address_.getLength());
    // EINPROGRESS is the normal answer of a non-blocking connect; the outcome is fetched later by
    // ccIsConnected.
    if (result == 0 || errno == EINPROGRESS) return true;
    engine::logf(engine::LogLevel::Warn, "connect to %s:%u failed at once (errno %d)",
                 address_.getIp().c_str(), static_cast<unsigned>(address_.getPort()), errno);
    // A socket whose connect failed is not used again: the next attempt makes a new one.
    ccClose();
    return false;
}

bool NetSocket::ready(short events, int timeoutMillis) {
    if (fd_ < 0) return false;
    pollfd entry{fd_, events, 0};
    int result;
    // A negative time would make poll wait without limit, so it is turned into 0.
    do {
        // An interrupted wait starts again with its whole time: a signal only lengthens it.
        result = ::poll(&entry, 1, timeoutMillis < 0 ? 0 : timeoutMillis);
    } while (result < 0 && errno == EINTR);
    // Errors and hang-ups count as ready, so the caller goes on to the call that reports them
    // instead of waiting.
    return result > 0 && (entry.revents & (events | POLLERR | POLLHUP)) != 0;
}

SocketStatus NetSocket::ccIsConnected() {
    if (fd_ < 0) return SocketConnectError;
    // A connect that has ended makes the socket writable whether it succeeded or failed, so
    // SO_ERROR has to tell the two apart.
    if (!ready(POLLOUT)) return SocketConnecting;
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) < 0) return SocketConnectError;
    if (error == 0) return SocketConnected;
    engine::logf(engine::LogLevel::Warn, "connect to %s:%u ended with error %d", address_.getIp().c_str(),
                 static_cast<unsigned>(address_.getPort()), error);
    return SocketConnectError;
}

bool NetSocket::ccIsReadable() { return ready(POLLIN); }

bool NetSocket::ccIsWritable() { return ready(POLLOUT); }

bool NetSocket::ccWaitReadable(int timeoutMillis) { return ready(POLLIN, timeoutMillis); }

bool NetSocket::ccWaitWritable(int timeoutMillis) { return ready(POLLOUT, timeoutMillis); }

int NetSocket::ccRead(char* buffer, int size) {
    if (fd_ < 0) return -1;
    ssize_t n = ::recv(fd_, buffer, static_cast<size_t>(size), 0);
    if (n < 0) return transient(errno) ? kWouldBlock : -1;
    return static_cast<int>(n);
}

int NetSocket::ccWrite(const char* bytes, int length) {
    if (fd_ < 0) return -1;
    // The count may be less than length; the caller keeps track of the rest. MSG_NOSIGNAL turns a
    // closed peer into an error result instead of a signal that would end the process.
    ssize_t n = ::send(fd_, bytes, static_cast<size_t>(length), MSG_NOSIGNAL);
    if (n < 0) return transient(errno) ? kWouldBlock : -1;
    return static_cast<int>(n);
}

void NetSocket::ccClose() {
    if (fd_ >= 0) ::close(fd_);
    // Resetting the descriptor makes a second close harmless and keeps a reused number from being
    // closed by mistake.
    fd_ = -1;
}

void NetSocket::ccDisconnect() {
    if (fd_ >= 0) ccClose();
}
