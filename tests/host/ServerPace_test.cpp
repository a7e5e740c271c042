// The host's server-paced time: before a frame it waits in real time while the game waits for its
// server, and only so long.
#include "host/ServerPace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Global.h"
#include "host/Transcript.h"
#include "net/SocketManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "tests/net/RecordingHandlers.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/GameTest.h"
#include "tests/support/ReplyBuilder.h"

namespace {

using testsupport::GameServerDouble;
namespace replies = testsupport::replies;

class TestLink : public SocketManager {};

class ServerPaceTest : public testsupport::GameTest {
protected:
    // Frames as the host runs them: the pace, then the frame.
    static void frame(host::ServerPace& pace) {
        pace.beforeFrame();
        engine::Director::getInstance()->mainLoop();
    }
    static bool connect(TestLink& link, host::ServerPace& pace, const GameServerDouble& server) {
        link.startSocket(GameServerDouble::ip(), server.port());
        for (int i = 0; i < 60 && !link.isConnected(); ++i) frame(pace);
        return link.isConnected() && server.waitForConnections(1);
    }
    size_t linesWith(const std::string& fragment) const {
        size_t n = 0;
        for (const std::string& line : lines) n += line.find(fragment) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;
    host::Transcript transcript{[this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(ServerPaceTest, AReplyThatTakesItsTimeCostsNoGameTime) {
    GameServerDouble server;
    TestLink link;
    RecordingHandlers handlers({"s001"});
    host::ServerPace pace(link, transcript);
    ASSERT_TRUE(connect(link, pace, server));
    // The reply's first bytes come at once, the rest 300 ms of real time later.
    server.replyTo("s001", replies::split(replies::retLine("s001", 0), {4}, 300));
    link.sendMessage("", "s001");
    const int64_t sent = engine::Clock::nowMicros();
    for (int i = 0; i < 300 && handlers.calls.empty(); ++i) frame(pace);
    ASSERT_EQ(handlers.calls.size(), 1u);
    // Unpaced, some 300 ms of frames would have run by then; paced, the frames to write the line and
    // read the two pieces of its reply.
    EXPECT_LE(engine::Clock::nowMicros() - sent, 200000);
    EXPECT_GE(pace.waitedMicros(), 250000);
    EXPECT_EQ(linesWith("no reply"), 0u);
    EXPECT_FALSE(link.isAwaitingServer());
}

TEST_F(ServerPaceTest, AnUnansweredLineIsWaitedForOnlyUpToTheBound) {
    GameServerDouble server;  // no script: nothing is answered
    TestLink link;
    host::ServerPace pace(link, transcript, 100000);
    ASSERT_TRUE(connect(link, pace, server));
    link.sendMessage("", "t001");
    link.sendMessage("", "g002");
    for (int i = 0; i < 100 && link.isAwaitingServer(); ++i) frame(pace);
    EXPECT_FALSE(link.isAwaitingServer());
    EXPECT_GE(pace.waitedMicros(), 90000);
    EXPECT_LT(pace.waitedMicros(), 1000000);
    EXPECT_EQ(linesWith("host     no reply to t001 within 0.1 s of real time; game time goes on"), 1u);
    EXPECT_EQ(linesWith("host     no reply to g002 within 0.1 s of real time; game time goes on"), 1u);

    // Given up: the frames go on without waiting, and a request that gets no reply is not waited for.
    const int64_t waited = pace.waitedMicros();
    link.sendMessage("", "x005");
    link.sendMessage("", "i999");
    for (int i = 0; i < 30; ++i) frame(pace);
    ASSERT_TRUE(server.waitForRequests(4));
    EXPECT_LT(pace.waitedMicros() - waited, 50000);
    EXPECT_EQ(linesWith("no reply"), 2u);
}

TEST_F(ServerPaceTest, AConnectIsWaitedForUpToTheBoundOnce) {
    GameServerDouble server(GameServerDouble::Mode::NeverAnswer);
    TestLink link;
    host::ServerPace pace(link, transcript, 100000);
    link.startSocket(GameServerDouble::ip(), server.port());
    ASSERT_TRUE(link.isConnecting());
    pace.beforeFrame();
    EXPECT_GE(pace.waitedMicros(), 90000);
    EXPECT_TRUE(link.isConnecting());
    EXPECT_EQ(linesWith("host     the connect is not done within 0.1 s of real time; game time goes on"), 1u);
    // The same connect is not waited for again; the frames run its own time-out in game time.
    const int64_t waited = pace.waitedMicros();
    for (int i = 0; i < 30; ++i) frame(pace);
    EXPECT_LT(pace.waitedMicros() - waited, 50000);
    EXPECT_EQ(linesWith("the connect is not done"), 1u);
    link.closeSocket();
}

TEST_F(ServerPaceTest, NothingAwaitedNothingWaited) {
    TestLink link;
    host::ServerPace pace(link, transcript, 100000);
    for (int i = 0; i < 30; ++i) frame(pace);  // idle link
    EXPECT_EQ(pace.waitedMicros(), 0);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
