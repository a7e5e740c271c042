#pragma once
// The one connection of the client to its game server.
//
// `sendMessage(body, code)` frames a request as one line (code, body or "{}", line feed) and:
// - while connected, appends it to the send list (written at the next frame);
// - while connecting, queues it;
// - otherwise empties the queue (requests queued for an attempt that failed or timed out are dropped),
//   starts a connect to the current server (else the address given at launch), queues the re-login
//   line "i005" + status "i005" when that text is not empty, then the request.
// On connect the queue moves, in order, behind whatever the send list still holds (lines kept across a
// lost connection to the same server; `leaveServer` drops them). The link never reconnects by itself:
// a link that dropped stays down until the next request.
//
// Received bytes are cut into lines (see ReceiveAccumulator) and each line goes to
// SocketHandler::messageReceived within the frame that completed it. The link reports its state only
// through `serverStatus` and the log. Main thread only.
//
// The link also keeps the list of the lines it handed on whose replies have not come back yet (a
// reply carries the code of its request), so that a host can tell whether the server still owes the
// game an answer: see `awaitedReplies`.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "Classes/Util/Socket/CNetDelegate.h"
#include "net/Message.h"

// Address of a game server.
struct ServerAddress {
    std::string ip;
    int port = 0;
};

class SocketManager : public CNetDelegate {
public:
    // Where the current server of the local server table is, when there is one. The app installs the
    // lookup (the server table lives in the data layer); until then there is no current server.
    using CurrentServerProvider = std::function<std::optional<ServerAddress>()>;

    // The process-wide link, made idle on first use and never destroyed.
    static SocketManager* getInstance();

    // The launch's connect: remembers the address for later connects and runs `connect(ip, port)`.
    void startSocket(const std::string& ip, int port);
    // Connects to the current server when there is one, else to the given address.
    void connect(const std::string& ip, int port);
    using CNetDelegate::connect;
    void setAddress(const std::string& ip, int port);
    // Ends the connection (only while connected).
    void closeSocket();
    // Leaves the server the link is on, for another one: ends the connection (onDisconnected) or a
    // connect under way, and drops whatever still waits for that server (lines in the send list or the
    // queue, the awaited replies, a reply line received in part), so that nothing meant for it
    // reaches the next connection. The next request connects afresh.
    void leaveServer();
    // Puts the process-wide link back as a fresh process has it: left (see `leaveServer`), no launch
    // address, no current-server lookup, line numbering from 1. For programs that run many sessions
    // in one process.
    void resetForTests();
    void sendMessage(const std::string& body, const std::string& code);
    // Writes out what waits in the send list now, while the link is connected and the socket takes
    // bytes: for a leaving line that must reach the server before the link is closed or the game ends.
    void writeOut();

    // A line handed on whose reply has not come back yet.
    struct AwaitedReply {
        uint64_t id = 0;  // in the order the lines were handed on, from 1
        std::string code;
    };
    // The lines awaiting their replies, oldest first. A reply takes the oldest line of its code off
    // the list. Lines that get no reply (see `getsReply`) are never listed, and the list empties when
    // the connection ends or a connect fails, since nothing can answer the lines then.
    const std::deque<AwaitedReply>& awaitedReplies() const { return awaited_; }
    // Takes a line off the list without its reply (for a caller that stopped waiting for it); a reply
    // that still comes is handled as any other.
    void stopAwaiting(uint64_t id);
    // True while a connect is under way, or while connected with a line awaiting its reply.
    bool isAwaitingServer() const;
    // False for the requests the server never answers: "i999" (leaving the server), "s013", "x005"
    // (the day's sign-in claim) and "a018" (after a share).
    static bool getsReply(const std::string& code);

    void setCurrentServerProvider(CurrentServerProvider provider) { currentServer_ = std::move(provider); }
    size_t queuedCount() const { return queue_.size(); }
    // Bytes of a reply line received in part.
    size_t pendingLineBytes() const { return accumulator_.pending(); }

    void onMessageReceived(CBuffer& buffer) override;
    void onConnected() override;
    void onConnectFailed() override;
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onExceptionCaught(SocketStatus status) override;

protected:
    // Links other than the process-wide one (tests).
    SocketManager() = default;

private:
    void await(const std::string& code);
    void replyCame(const std::string& code);

    std::deque<std::string> queue_;
    std::deque<AwaitedReply> awaited_;
    uint64_t nextAwaitedId_ = 1;
    ReceiveAccumulator accumulator_;
    std::string launchIp_;
    int launchPort_ = 0;
    CurrentServerProvider currentServer_;
};
