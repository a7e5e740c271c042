/*
 * Drives one connection from connect to close through status_, which decides what each scheduled
 * call does. connect starts the socket and registers the service; runSchedule then polls the
 * connect, and once it is up reads first and writes second. send just queues a copy, which a later
 * runWrite passes to the socket. Each path that ends a link unregisters the service and closes the
 * socket before telling the subclass, so a handler finds a settled state.
 */
#include "Classes/Util/Socket/CNetDelegate.h"

#include <cstdint>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"

namespace {

const char* const kServiceKey = "CNetDelegate::runSchedule";

}  // namespace

CNetDelegate::CNetDelegate() : socket_(std::make_unique<NetSocket>()) {
    CBuffer* buffer = new CBuffer();
    receiveBuffer_.reset(buffer);
    buffer->release();  // the RefPtr holds the one reference
}

CNetDelegate::~CNetDelegate() {
    // The scheduled lambda holds a bare this, so it has to be gone before the object is.
    unregisterScheduler();
    socket_->ccClose();
}

bool CNetDelegate::connect() {
    if (status_ == SocketConnected || status_ == SocketConnecting) return false;
    // Copied to the socket at every connect, so a changed address or a replaced socket takes
    // effect here.
    socket_->setInetAddress(address_);
    bool started = socket_->ccConnect();
    status_ = started ? SocketConnecting : SocketConnectFailed;
    // Registered after a failed start too, because runSchedule is what calls onConnectFailed.
    registerScheduler();
    return started;
}

void CNetDelegate::close() {
    if (status_ != SocketConnected) return;
    endConnection();
    // Set before the callback, so that onDisconnected may call connect again without being refused
    // as still connected.
    status_ = SocketIdle;
    onDisconnected();
}

void CNetDelegate::abandon() {
    unregisterScheduler();
    socket_->ccClose();
    sendList_.clear();
    connectingTime_ = 0.0f;
    status_ = SocketIdle;
}

void CNetDelegate::send(const char* bytes, size_t length) {
    if (status_ != SocketConnected || bytes == nullptr || length == 0) return;
    SendBuffer record;
    record.bytes.assign(bytes, bytes + length);
    sendList_.push_back(std::move(record));
}

void CNetDelegate::send(CBuffer* buffer) {
    if (buffer == nullptr) return;
    send(buffer->data(), buffer->length());
}

void CNetDelegate::replaceSocket(std::unique_ptr<NetSocket> socket) {
    if (!socket || status_ == SocketConnected || status_ == SocketConnecting) return;
    socket_ = std::move(socket);
}

void CNetDelegate::endConnection() {
    unregisterScheduler();
    socket_->ccClose();
    // runWrite works on the front record alone, so no other record can be partly written. A front
    // record with sent 0 is still whole and stays queued.
    if (!sendList_.empty() && sendList_.front().sent > 0) {
        engine::logf(engine::LogLevel::Warn, "dropping a record cut after %zu of %zu bytes",
                     sendList_.front().sent, sendList_.front().bytes.size());
        sendList_.pop_front();
    }
}

bool CNetDelegate::waitForTraffic(int timeoutMillis) {
    switch (status_) {
        case SocketConnected:
            if (!sendList_.empty()) return true;
            return socket_->ccWaitReadable(timeoutMillis);
        case SocketConnecting:
            return socket_->ccWaitWritable(timeoutMillis);
        case SocketConnectFailed:
            // The status stays SocketConnectFailed after the failure has been reported; the
            // registration tells whether the report is still due.
            return schedulerRegistered_;
        default:
            return false;
    }
}

void CNetDelegate::runSchedule(float delta) {
    switch (status_) {
        case SocketConnected:
            // A true result means the read ended the connection, so there is nothing left to write
            // to.
            if (socket_->ccIsReadable() && runRead()) return;
            // Something run by the read (a reply handler) may have closed the link.
            if (status_ != SocketConnected) return;
            if (!sendList_.empty() && socket_->ccIsWritable()) runWrite();
            break;
        case SocketConnecting:
            switch (socket_->ccIsConnected()) {
                case SocketConnecting:
                    // The time is tested before delta is added: at exactly 30.0 the connect gets
                    // another frame, and with a delta of 0.5 the time-out comes on the following
                    // one, at 30.5.
                    if (connectingTime_ > connectTimeout_) {
                        unregisterScheduler();
                        socket_->ccClose();
                        status_ = SocketDisconnected;
                        onConnectTimeout();
                        connectingTime_ = 0.0f;
                    } else {
                        connectingTime_ += delta;
                    }
                    break;
                case SocketConnected:
                    // Set before the callback, because send drops its bytes unless the status is
                    // SocketConnected.
                    status_ = SocketConnected;
                    onConnected();
                    break;
                default:
                    // Unregistering comes before the callback: if the handler calls connect, its
                    // new registration must not be undone afterwards.
                    unregisterScheduler();
                    socket_->ccClose();
                    status_ = SocketConnectError;
                    onExceptionCaught(SocketConnectError);
                    break;
            }
            break;
        case SocketConnectFailed:
            // Unregistered first, so the failure is reported once and a connect made in the
            // handler can register again.
            unregisterScheduler();
            onConnectFailed();
            break;
        default:
            break;
    }
}

bool CNetDelegate::runRead() {
    int n = socket_->ccRead(readArea_, kReadSize);
    // kWouldBlock is negative as well, so it must be tested before the check below, which takes 0
    // (peer closed) and errors as the end of the link.
    if (n == NetSocket::kWouldBlock) return false;
    if (n <= 0) {
        endConnection();
        status_ = SocketIdle;
        onDisconnected();
        return true;
    }
    engine::logf(engine::LogLevel::Debug, "socket read %d bytes", n);
    receiveBuffer_->writeData(readArea_, static_cast<size_t>(n));
    // The handler gets its own autoreleased copy and the receive buffer is emptied first, so no
    // bytes carry over into the next read, whatever the handler does.
    CBuffer* copy = receiveBuffer_->copy();
    receiveBuffer_->clear();
    if (copy) onMessageReceived(*copy);
    return false;
}

bool CNetDelegate::runWrite() {
    if (status_ != SocketConnected || sendList_.empty()) return false;
    SendBuffer& record = sendList_.front();
    size_t left = record.bytes.size() - record.sent;
    // ccWrite takes an int, so a longer remainder is capped and the rest goes out in later calls.
    int chunk = left > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(left);
    int n = socket_->ccWrite(record.bytes.data() + record.sent, chunk);
    if (n == NetSocket::kWouldBlock) return false;
    if (n < 0) {
        endConnection();
        status_ = SocketIdle;
        onDisconnected();
        return true;
    }
    // A socket may take just part of the bytes. Of a 1000-byte record with 400 taken, sent becomes
    // 400 and the next write starts there with 600 left.
    if (static_cast<size_t>(n) >= left) {
        sendList_.pop_front();
    } else {
        record.sent += static_cast<size_t>(n);
    }
    engine::logf(engine::LogLevel::Debug, "socket wrote %d bytes", n);
    return false;
}

void CNetDelegate::registerScheduler() {
    if (schedulerRegistered_) return;
    engine::Director::getInstance()->getScheduler()->schedule([this](float delta) { runSchedule(delta); },
                                                              this, kServiceKey, 0.0f, engine::kRepeatForever,
                                                              0.0f, false);
    schedulerRegistered_ = true;
}

void CNetDelegate::unregisterScheduler() {
    if (!schedulerRegistered_) return;
    // The key and this together name the entry, so they must match those given in
    // registerScheduler.
    engine::Director::getInstance()->getScheduler()->unschedule(kServiceKey, this);
    schedulerRegistered_ = false;
}
