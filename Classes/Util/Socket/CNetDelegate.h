#pragma once
// The transport's state machine: one non-blocking TCP connection serviced once per frame by the
// engine scheduler. Per frame it moves a connect on (30 s time-out), does at most one read of up to
// 512 bytes and writes from at most one record of the send list. Bytes read go to the subclass in one
// `onMessageReceived` call per read; the subclass also hears of every link event. Nothing here knows
// about commands or their encoding.
//
// The send list keeps whole records across a lost connection and writes them after the next connect,
// ahead of anything sent later. A record that was partly written when its connection ended is dropped:
// its tail would reach the next connection as a corrupt first line. `abandon` drops them all.
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "Classes/Util/Socket/CBuffer.h"
#include "Classes/Util/Socket/CInetAddress.h"
#include "Classes/Util/Socket/NetSocket.h"
#include "Classes/Util/Socket/SocketStatus.h"
#include "platform/engine/Ref.h"

class CNetDelegate : public engine::Ref {
public:
    static constexpr int kReadSize = 512;
    static constexpr float kConnectTimeout = 30.0f;

    CNetDelegate();
    // Unregisters the service, closes the socket and frees the send list.
    ~CNetDelegate() override;

    void setInetAddress(const CInetAddress& address) { address_ = address; }
    const CInetAddress& getInetAddress() const { return address_; }

    // Starts a connect unless connected or connecting; registers the service in both outcomes (a
    // connect that cannot start is reported at the next frame). True when the connect started.
    bool connect();
    // While connected: ends the connection (status idle) and calls onDisconnected. Else nothing.
    void close();
    // Ends the connection or a connect under way at once, without a link event, and empties the send
    // list: the link is idle, nothing of this connection reaches a later one, and the next connect
    // starts its time from 0.
    void abandon();
    // While connected, appends a copy of at least one byte to the send list; otherwise drops it.
    void send(const char* bytes, size_t length);
    void send(CBuffer* buffer);

    bool isConnected() const { return status_ == SocketConnected; }
    bool isConnecting() const { return status_ == SocketConnecting; }
    SocketStatus getStatus() const { return status_; }
    bool isWritable() { return socket_->ccIsWritable(); }
    // Records waiting to be written (the front one may be partly written).
    size_t sendListSize() const { return sendList_.size(); }
    float getConnectingTime() const { return connectingTime_; }

    // Blocks up to `timeoutMillis` until the next frame's service has something to do: bytes to read
    // (or the peer closing) while connected, the end of the connect while connecting. Returns at once,
    // true, when it has something anyway (records waiting in the send list, a connect that could not
    // start); false when the time ran out or the link is idle (nothing can come).
    bool waitForTraffic(int timeoutMillis);

    // The per-frame service.
    void runSchedule(float delta);
    // One read; true when it ended the connection.
    bool runRead();
    // One write from the front record; true when it ended the connection.
    bool runWrite();
    void registerScheduler();
    void unregisterScheduler();
    bool isSchedulerRegistered() const { return schedulerRegistered_; }

    virtual void onMessageReceived(CBuffer& buffer) = 0;
    virtual void onConnected() {}
    virtual void onConnectFailed() {}
    virtual void onConnectTimeout() {}
    virtual void onDisconnected() {}
    virtual void onExceptionCaught(SocketStatus status) { (void)status; }

protected:
    NetSocket& socket() { return *socket_; }
    // Puts another socket object in place of the current one (a wrapper that limits or observes
    // writes); only while there is no connection.
    void replaceSocket(std::unique_ptr<NetSocket> socket);

private:
    struct SendBuffer {
        std::vector<char> bytes;
        size_t sent = 0;
    };

    // Unregisters, closes the socket and drops a partly written front record.
    void endConnection();

    bool schedulerRegistered_ = false;
    float connectingTime_ = 0.0f;
    float connectTimeout_ = kConnectTimeout;
    std::deque<SendBuffer> sendList_;
    engine::RefPtr<CBuffer> receiveBuffer_;
    CInetAddress address_;
    std::unique_ptr<NetSocket> socket_;
    char readArea_[kReadSize];
    SocketStatus status_ = SocketIdle;
};
