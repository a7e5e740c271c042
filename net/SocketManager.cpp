/*
 * Frames requests as lines, gets them onto the one server connection and hands arriving lines to
 * the dispatcher. A request goes through `sendMessage` to the send list while connected, otherwise
 * into `queue_`, which `onConnected` empties. `awaited_` runs beside both: `await` adds a line
 * when it is handed on, `replyCame` or `stopAwaiting` takes it off, and the callbacks for a failed
 * connect or a lost connection clear it. The connect callbacks also set the global `serverStatus`.
 */
#include "net/SocketManager.h"

#include <cstdint>
#include <exception>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "net/SocketHandler.h"
#include "platform/engine/Log.h"

SocketManager* SocketManager::getInstance() {
    static SocketManager* link = new SocketManager();
    return link;
}

void SocketManager::startSocket(const std::string& ip, int port) {
    launchIp_ = ip;
    launchPort_ = port;
    connect(ip, port);
}

// The arguments are only the fallback: they stay in force when there is no provider, no current
// server, or a lookup that throws. The address must be set before the base class connects, since
// its `connect` takes none.
void SocketManager::connect(const std::string& ip, int port) {
    std::string targetIp = ip;
    int targetPort = port;
    if (currentServer_) {
        try {
            if (std::optional<ServerAddress> current = currentServer_()) {
                targetIp = current->ip;
                targetPort = current->port;
            }
        } catch (const std::exception& e) {
            engine::logf(engine::LogLevel::Warn, "current server lookup failed: %s", e.what());
        }
    }
    setAddress(targetIp, targetPort);
    CNetDelegate::connect();
}

void SocketManager::setAddress(const std::string& ip, int port) {
    CInetAddress address;
    address.setIp(ip);
    address.setPort(static_cast<uint16_t>(port));
    setInetAddress(address);
}

void SocketManager::closeSocket() { close(); }

// `onDisconnected` clears only the queue and the awaited list, and closing acts only on a
// connected link, so the send list, a connect under way and a half-received line are dealt with
// here. `nextAwaitedId_` runs on, so an id kept from the old server never matches a line for the
// next one.
void SocketManager::leaveServer() {
    closeSocket();
    const size_t dropped = sendListSize() + queue_.size();
    if (dropped > 0)
        engine::logf(engine::LogLevel::Info, "leaving the server: %zu waiting lines dropped", dropped);
    abandon();
    queue_.clear();
    awaited_.clear();
    accumulator_.clear();
}

void SocketManager::resetForTests() {
    leaveServer();
    nextAwaitedId_ = 1;
    launchIp_.clear();
    launchPort_ = 0;
    setInetAddress(CInetAddress());
    currentServer_ = nullptr;
}

void SocketManager::sendMessage(const std::string& body, const std::string& code) {
    // An empty body still gives a complete line: code "x001" becomes "x001{}" and a line feed.
    std::string frame = code + (body.empty() ? std::string("{}") : body) + "\n";
    // The code only: request bodies may hold credentials and are never logged.
    engine::logf(engine::LogLevel::Info, "request %s", code.c_str());
    if (isConnected()) {
        send(frame.data(), frame.size());
        await(code);
        return;
    }
    if (isConnecting()) {
        queue_.push_back(std::move(frame));
        await(code);
        return;
    }
    // Both lists go together: entries left in `awaited_` would wait for lines that have just been
    // thrown away.
    queue_.clear();
    awaited_.clear();
    connect(launchIp_, launchPort_);
    // The re-login is optional: if its text cannot be read, the request still goes out alone. When
    // there is one, it must enter the queue first, because `onConnected` sends from the front.
    std::string relogin;
    try {
        relogin = json::getString(status, "i005");
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "no re-login line: %s", e.what());
    }
    if (!relogin.empty()) {
        engine::log(engine::LogLevel::Info, "request i005 (re-login ahead of the next request)");
        queue_.push_back("i005" + relogin + "\n");
        await("i005");
    }
    queue_.push_back(std::move(frame));
    await(code);
}

bool SocketManager::getsReply(const std::string& code) {
    return code != "i999" && code != "s013" && code != "x005" && code != "a018";
}

void SocketManager::await(const std::string& code) {
    if (getsReply(code)) awaited_.push_back({nextAwaitedId_++, code});
}

// Matches by code, oldest first: with t001, x001 and t001 waiting as ids 1, 2 and 3, a t001 reply
// removes id 1. A line nobody waits for changes nothing.
void SocketManager::replyCame(const std::string& code) {
    for (auto it = awaited_.begin(); it != awaited_.end(); ++it) {
        if (it->code == code) {
            awaited_.erase(it);
            return;
        }
    }
}

// Goes by id because the same code can be waiting more than once. An id already answered or
// cleared is simply not found.
void SocketManager::stopAwaiting(uint64_t id) {
    for (auto it = awaited_.begin(); it != awaited_.end(); ++it) {
        if (it->id == id) {
            awaited_.erase(it);
            return;
        }
    }
}

bool SocketManager::isAwaitingServer() const {
    return isConnecting() || (isConnected() && !awaited_.empty());
}

void SocketManager::writeOut() {
    while (isConnected() && sendListSize() > 0 && isWritable()) {
        size_t before = sendListSize();
        if (runWrite()) break;
        // A socket that took nothing (or only part of a record) would be asked again in vain now.
        if (sendListSize() == before) break;
    }
}

void SocketManager::onMessageReceived(CBuffer& buffer) {
    engine::log(engine::LogLevel::Debug, "onMessageReceived");
    // The reply leaves the list before its handler runs, so a line the dispatcher then drops still
    // counts as answered.
    accumulator_.feed(buffer.data(), buffer.length(), [this](Message& message) {
        replyCame(message.getCode());
        SocketHandler::messageReceived(&message);
    });
}

void SocketManager::onConnected() {
    engine::logf(engine::LogLevel::Info, "onConnected! %d", static_cast<int>(queue_.size()));
    serverStatus = true;
    // A line cut by the end of an earlier connection can never be completed.
    accumulator_.clear();
    // `awaited_` is left alone here: these lines were listed when they were queued.
    while (!queue_.empty()) {
        send(queue_.front().data(), queue_.front().size());
        queue_.pop_front();
    }
}

void SocketManager::onConnectFailed() {
    engine::log(engine::LogLevel::Info, "onConnectFailed");
    serverStatus = false;
    awaited_.clear();
}

void SocketManager::onConnectTimeout() {
    engine::log(engine::LogLevel::Info, "onConnectTimeout");
    serverStatus = false;
    awaited_.clear();
}

void SocketManager::onDisconnected() {
    engine::log(engine::LogLevel::Info, "onDisconnected");
    queue_.clear();
    awaited_.clear();
}

void SocketManager::onExceptionCaught(SocketStatus socketStatus) {
    engine::logf(engine::LogLevel::Info, "onExceptionCaught %d", static_cast<int>(socketStatus));
    // A connect that ended in an error: the queued lines are never sent.
    if (socketStatus == SocketConnectError) awaited_.clear();
}
