#pragma once
// The thin wrapper of one non-blocking IPv4 TCP socket. Every call returns at once, except the two
// waits, which block for at most the time they are given.
#include "Classes/Util/Socket/CInetAddress.h"
#include "Classes/Util/Socket/SocketStatus.h"

class NetSocket {
public:
    // `ccRead` and `ccWrite` result when the socket has nothing to give or take this frame
    // (EAGAIN, EWOULDBLOCK, EINTR): not an error and not a closed connection.
    static constexpr int kWouldBlock = -2;

    NetSocket() = default;
    // Closes the descriptor.
    virtual ~NetSocket();
    NetSocket(const NetSocket&) = delete;
    NetSocket& operator=(const NetSocket&) = delete;

    // Closes a previous descriptor, then makes a TCP socket, non-blocking, with TCP_NODELAY.
    bool ccInit();
    // Starts a connect to the address (making the socket first when there is none): true when it
    // completed or is in progress.
    bool ccConnect();
    // Progress of the connect: SocketConnecting while it is under way, SocketConnected when it
    // succeeded (SO_ERROR 0), SocketConnectError for any error.
    SocketStatus ccIsConnected();
    bool ccIsReadable();
    bool ccIsWritable();
    // Blocks up to `timeoutMillis` (0: not at all) until the socket is readable (or in error, or
    // closed by the peer); false when the time ran out or there is no socket.
    bool ccWaitReadable(int timeoutMillis);
    // The same until it is writable (a connect under way has ended, one way or the other).
    bool ccWaitWritable(int timeoutMillis);
    // recv into the buffer: the count (0: the peer closed), -1 on an error or without a socket,
    // kWouldBlock when nothing is waiting.
    virtual int ccRead(char* buffer, int size);
    // send without SIGPIPE: the count written, -1 on an error (a peer that closed included) or without
    // a socket, kWouldBlock when the socket takes nothing now.
    virtual int ccWrite(const char* bytes, int length);
    void ccClose();
    void ccDisconnect();
    void setInetAddress(const CInetAddress& address) { address_ = address; }
    const CInetAddress& getInetAddress() const { return address_; }
    int descriptor() const { return fd_; }

private:
    // Readiness test for the given poll events, waiting at most `timeoutMillis`.
    bool ready(short events, int timeoutMillis = 0);

    int fd_ = -1;
    CInetAddress address_;
};
