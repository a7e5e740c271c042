/*
 * Runs a SocketManager link against GameServerDouble, a scripted server, and compares what each
 * side receives. sendMessage frames a request as code, body and newline; the line waits while a
 * connect is under way and goes out when frames are pumped, or at once through writeOut. Reply
 * lines come back through the dispatcher to RecordingHandlers. Two globals are shared with the
 * link: status["i005"], the body of the re-login line that a reconnect sends first, and
 * serverStatus, which a failed connect clears. Tests therefore check the queues before they pump
 * and the bytes afterwards.
 */
#include "net/SocketManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "platform/engine/Log.h"
#include "tests/net/RecordingHandlers.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/GameTest.h"
#include "tests/support/ReplyBuilder.h"

using testsupport::GameServerDouble;
using testsupport::pumpFrames;
using testsupport::pumpUntil;
namespace replies = testsupport::replies;

namespace {

// A link of its own for each test (the process-wide one is never destroyed).
class TestLink : public SocketManager {};

class SocketManagerTest : public testsupport::GameTest {
protected:
    // json::write ends its text with a newline. On the wire this body is followed by that newline
    // and by the one of the framing, which is why the expected texts add a single "\n" after
    // relogin().
    static std::string relogin() {
        Json::Value body;
        body["groupid"] = 200;
        body["uniqueCode"] = "device-1";
        body["uuid"] = "uuid-1";
        return json::write(body);
    }
    // Waits for both ends: the link can report a connection before the double has taken it, and a
    // later push or closeConnection needs the double's side to exist.
    static bool connect(TestLink& link, const GameServerDouble& server) {
        link.startSocket(GameServerDouble::ip(), server.port());
        return pumpUntil([&] { return link.isConnected(); }, 60, &server) && server.waitForConnections(1);
    }
    // The size is a lower limit, so callers still compare the whole text afterwards to catch extra
    // lines. The link must also be up when the bytes have arrived.
    static bool receive(const GameServerDouble& server, size_t bytes, TestLink& link) {
        return pumpUntil([&] { return server.received().size() >= bytes; }, 60, &server) &&
               server.waitForReceived(bytes) && link.isConnected();
    }
};

}  // namespace

TEST_F(SocketManagerTest, FramesRequestsByteForByte) {
    GameServerDouble server;
    TestLink link;
    // The connect has just begun and no frame runs before the four requests, so they are all
    // queued while connecting and must leave in the order they were given.
    link.startSocket(GameServerDouble::ip(), server.port());
    Json::Value group;
    group["groupid"] = 200;
    Json::Value named;
    named["name"] = "球员";
    named["age"] = 3;
    link.sendMessage("", "s001");
    link.sendMessage(json::write(group), "i007");
    link.sendMessage(json::write(named), "t006");
    link.sendMessage("{}", "a001");
    // The object ends with the newline of json::write and the framing adds another: 4 letters of
    // code, 15 bytes for {"groupid":200} and 2 newlines make 21. The empty body of s001 is sent as
    // {} and gets the framing's newline alone.
    const std::string i007 = "i007{\"groupid\":200}\n\n";
    EXPECT_EQ(i007.size(), 21u);
    const std::string expected = "s001{}\n" + i007 + "t006{\"age\":3,\"name\":\"球员\"}\n\n" + "a001{}\n";
    ASSERT_TRUE(receive(server, expected.size(), link));
    EXPECT_EQ(server.received(), expected);  // no re-login line before the first club login
    EXPECT_TRUE(serverStatus);
    // The double cuts the stream into lines and leaves out the empty ones that the doubled
    // newlines make.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"s001{}", "i007{\"groupid\":200}",
                                                           "t006{\"age\":3,\"name\":\"球员\"}", "a001{}"}));
}

TEST_F(SocketManagerTest, AReconnectSendsTheReloginLineThenTheRequestsInOrder) {
    GameServerDouble server;
    TestLink link;
    ASSERT_TRUE(connect(link, server));
    // Stored after the first connect, so the re-login line can belong to the second connection
    // alone.
    status["i005"] = relogin();
    ASSERT_TRUE(server.closeConnection());
    ASSERT_TRUE(pumpUntil([&] { return !link.isConnected(); }, 30, &server));
    EXPECT_TRUE(serverStatus);  // a dropped link keeps the flag until a connect fails
    pumpFrames(30);
    EXPECT_EQ(server.connectionCount(), 1u);  // never reconnects by itself

    link.sendMessage("", "s001");
    link.sendMessage("{\"a\":1}\n", "t001");
    link.sendMessage("", "x001");
    // The first request starts the reconnect and puts the re-login line ahead of itself; the other
    // two join behind it. That makes 1 + 3 lines: the re-login line is added once for the
    // connection, not once for each request.
    EXPECT_EQ(link.queuedCount(), 4u);
    const std::string expected = "i005" + relogin() + "\n" + "s001{}\n" + "t001{\"a\":1}\n\n" + "x001{}\n";
    ASSERT_TRUE(receive(server, expected.size(), link));
    // Connections are numbered from 0, so 1 is the connection made after the close.
    EXPECT_EQ(server.receivedOn(1), expected);
    EXPECT_EQ(link.queuedCount(), 0u);
}

TEST_F(SocketManagerTest, TheAttemptAfterATimeOutSendsOnlyTheReloginLineAndItsOwnRequest) {
    GameServerDouble server(GameServerDouble::Mode::NeverAnswer);
    TestLink link;
    // The re-login body is already there, but a connect begun by startSocket does not queue it:
    // the count below is 2, not 3.
    status["i005"] = relogin();
    // Starts as true so that the false seen after the time-out must come from the failed connect.
    serverStatus = true;
    link.startSocket(GameServerDouble::ip(), server.port());
    link.sendMessage("", "s001");
    link.sendMessage("", "a001");
    EXPECT_EQ(link.queuedCount(), 2u);  // connecting: queued as they are
    ASSERT_TRUE(pumpUntil([&] { return link.getStatus() == SocketDisconnected; }, 1000));
    EXPECT_FALSE(serverStatus);
    EXPECT_EQ(link.queuedCount(), 2u);  // kept until the next request

    ASSERT_TRUE(server.startAnswering());
    link.sendMessage("", "g002");
    // The number is the same as before, but the lines are different: s001 and a001 were dropped
    // when the new attempt began, as the received text below shows.
    EXPECT_EQ(link.queuedCount(), 2u);  // re-login line and the new request
    const std::string expected = "i005" + relogin() + "\n" + "g002{}\n";
    ASSERT_TRUE(receive(server, expected.size(), link));
    // receive() returns as soon as the expected size is reached; these extra frames give a
    // left-over s001 or a001 time to show up.
    pumpFrames(5);
    EXPECT_EQ(server.received(), expected);
    EXPECT_TRUE(serverStatus);
}

TEST_F(SocketManagerTest, ARefusedConnectKeepsItsQueueUntilTheNextRequestGoesToTheCurrentServer) {
    GameServerDouble refusing(GameServerDouble::Mode::Refuse);
    GameServerDouble current;
    // Declared after both servers and so destroyed before them, because the provider installed
    // below holds a reference to the second one.
    TestLink link;
    link.startSocket(GameServerDouble::ip(), refusing.port());
    link.sendMessage("", "s001");
    ASSERT_TRUE(pumpUntil([&] { return link.getStatus() == SocketConnectError; }, 10));
    EXPECT_EQ(link.queuedCount(), 1u);

    // The current server of the server table takes the place of the launch address.
    link.setCurrentServerProvider([&] {
        return std::optional<ServerAddress>({GameServerDouble::ip(), current.port()});
    });
    // This request makes the link ask the provider for the address. The s001 that waited for the
    // refused connect is dropped, so the 7 bytes of t005, {} and the newline are all that arrives.
    link.sendMessage("", "t005");
    ASSERT_TRUE(receive(current, 7, link));
    EXPECT_EQ(current.received(), "t005{}\n");

    // A lookup that fails leaves the given address.
    link.setCurrentServerProvider(
        []() -> std::optional<ServerAddress> { throw std::runtime_error("no table"); });
    link.closeSocket();
    link.sendMessage("", "a001");
    // The given address is still the refusing port, so a connect error shows that the exception
    // was caught and that the link did not stay with the address the provider returned earlier,
    // where the connect would have succeeded.
    ASSERT_TRUE(pumpUntil([&] { return link.getStatus() == SocketConnectError; }, 10));
}

TEST_F(SocketManagerTest, WriteOutPutsTheLeavingLineOnTheWireBeforeTheLinkCloses) {
    GameServerDouble server;
    TestLink link;
    ASSERT_TRUE(connect(link, server));
    link.sendMessage("", "i999");
    // sendMessage just puts the line into the send list, and closing the socket empties that list,
    // so without this call the line would be lost.
    link.writeOut();  // no frame runs in between
    link.closeSocket();
    EXPECT_EQ(link.getStatus(), SocketIdle);
    EXPECT_EQ(link.sendListSize(), 0u);
    ASSERT_TRUE(server.waitForReceived(7));
    EXPECT_EQ(server.received(), "i999{}\n");
    link.writeOut();  // not connected: nothing
}

TEST_F(SocketManagerTest, LeavingTheServerDropsEverythingThatWaitedForIt) {
    GameServerDouble server;
    TestLink link;
    RecordingHandlers handlers({"s001"});
    ASSERT_TRUE(connect(link, server));
    ASSERT_TRUE(server.push("s001{\"cut\":"));
    // The pushed text has no newline, so it stays in the link's line buffer. Waiting until it is
    // there gives leaveServer a part line to clear.
    ASSERT_TRUE(pumpUntil([&] { return link.pendingLineBytes() > 0; }, 30, &server));
    link.sendMessage("", "t001");
    link.sendMessage("", "x001");
    // No frame has run since the two calls, so both lines are still unsent.
    ASSERT_EQ(link.sendListSize(), 2u);
    link.leaveServer();
    EXPECT_EQ(link.getStatus(), SocketIdle);
    EXPECT_EQ(link.sendListSize(), 0u);
    EXPECT_TRUE(link.awaitedReplies().empty());
    EXPECT_EQ(link.pendingLineBytes(), 0u);

    // A connect under way is given up with the lines queued for it.
    status["i005"] = relogin();
    link.sendMessage("", "a001");
    ASSERT_TRUE(link.isConnecting());
    // A request on an idle link starts the connect itself and queues the re-login line before its
    // own, hence 2.
    ASSERT_EQ(link.queuedCount(), 2u);
    link.leaveServer();
    EXPECT_FALSE(link.isConnecting());
    EXPECT_EQ(link.queuedCount(), 0u);
    EXPECT_TRUE(link.awaitedReplies().empty());
    link.leaveServer();  // nothing left: nothing happens

    // The next request connects afresh and carries only its own lines.
    status["i005"] = "";
    link.sendMessage("", "g002");
    ASSERT_TRUE(receive(server, 7, link));
    pumpFrames(5);
    EXPECT_EQ(server.received(), "g002{}\n");
    // The s001 line was cut before its newline, so it must not reach its handler, neither when the
    // link was left nor when the next connection opened.
    EXPECT_TRUE(handlers.calls.empty());
}

TEST_F(SocketManagerTest, AnswersScriptedRepliesByCodeAndInSequence) {
    GameServerDouble server;
    TestLink link;
    // Recorders are needed for the codes of the replies, not of the requests: x001 is answered by
    // an s001 line and x002 by an a001 line.
    RecordingHandlers handlers({"i007", "s001", "a001"});
    server.replyTo("i007", replies::whole(replies::retLine("i007", 0)));
    // The one-time answer comes before the standing one although it is registered later: the first
    // i007 gets "ret":1 and the second "ret":0.
    server.replyOnceTo("i007", replies::whole(replies::retLine("i007", 1)));
    server.replyInSequence(replies::whole(replies::retLine("s001", 0)));
    server.replyInSequence(replies::whole(replies::retLine("a001", 0)));
    ASSERT_TRUE(connect(link, server));
    link.sendMessage("", "i007");
    link.sendMessage("", "i007");
    link.sendMessage("", "x001");  // no code script: the sequence answers
    link.sendMessage("", "x002");
    ASSERT_TRUE(pumpUntil([&] { return handlers.calls.size() == 4; }, 100, &server));
    EXPECT_EQ(handlers.calls[0], (std::pair<std::string, std::string>{"i007", "{\"ret\":1}"}));
    EXPECT_EQ(handlers.calls[1], (std::pair<std::string, std::string>{"i007", "{\"ret\":0}"}));
    EXPECT_EQ(handlers.codes(), (std::vector<std::string>{"i007", "i007", "s001", "a001"}));
}

TEST_F(SocketManagerTest, HostileRepliesEachGetTheirOutcome) {
    using Calls = std::vector<std::pair<std::string, std::string>>;
    // One row is one reply as the server writes it, with the handler calls it must cause in order.
    // An empty list means that its lines are dropped without harm to the connection.
    struct Case {
        const char* name;
        testsupport::Reply reply;
        Calls calls;  // before the closing marker
        bool exception;
        // Allows the row far more frames and expects exactly one warning.
        bool bigStream;
        size_t minReads = 1;  // reads the client needs at least (a split reply arrives in pieces)
    };
    Json::Value club;
    club["clubName"] = "球会";
    club["money"] = 5;
    const std::string clubLine = replies::line("s001", club);  // "s001{"clubName":"球会","money":5}\n"
    // Cuts off the 4 letters of the code and the final newline, 5 bytes in all, which leaves the
    // body as the handler gets it.
    const std::string clubBody = clubLine.substr(4, clubLine.size() - 5);
    // The character 球 is the three bytes e7 90 83, so one past the first lies inside it. With the
    // split after 2 bytes, inside the code, and the one before the newline, the line arrives in
    // four pieces, hence the minimum of 4 reads.
    const size_t inCharacter = clubLine.find("\xe7") + 1;
    const std::string longLine = replies::longLine("s001", 1500, 512);
    Json::Value retZero;
    retZero["ret"] = 0;
    const Case cases[] = {
        {"split over writes with pauses", replies::split(clubLine, {2, inCharacter, clubLine.size() - 1}, 30),
         Calls{{"s001", clubBody}}, false, false, 4},
        {"several replies in one write",
         replies::together({replies::retLine("s002", 0), clubLine, replies::rawLine("a003", "[1]")}),
         Calls{{"s002", "{\"ret\":0}"}, {"s001", clubBody}, {"a003", "[1]"}}, false, false},
        {"long line with a character across byte 512", replies::whole(longLine),
         Calls{{"s001", replies::longLineBody(longLine)}}, false, false, 3},
        {"CRLF line", replies::whole(replies::crlfLine("s002", retZero)), Calls{{"s002", "{\"ret\":0}\r"}},
         false, false},
        {"short and empty lines", replies::whole("ab\n\n\r\ns0\ns00\n"), Calls{}, false, false},
        {"non-JSON bodies", replies::whole("s002{not json\ns002ret=0\n"), Calls{}, false, false},
        {"scalar bodies", replies::together({"s00242\n", "s002\"t\"\n", "s002true\n", "s002null\n"}), Calls{},
         false, false},
        {"array body", replies::whole(replies::rawLine("a003", "[{\"ret\":2}]")),
         Calls{{"a003", "[{\"ret\":2}]"}}, false, false},
        {"ret 2", replies::whole(replies::rawLine("s002", "{\"ret\":2,\"money\":1}")), Calls{}, true, false},
        {"ret \"2\"", replies::whole(replies::rawLine("s002", "{\"ret\":\"2\"}")), Calls{}, true, false},
        {"unknown codes", replies::together({"z001{}\n", "s005{}\n", "sab1{}\n", "S001{}\n", "i999{}\n"}),
         Calls{}, false, false},
        {"line over 1 MiB", replies::whole("s001{\"t\":\"" + std::string(1 << 20, 'x') + "\"}\n"), Calls{},
         false, true},
    };
    GameServerDouble server;
    TestLink link;
    // The marker's code x003 needs a recorder as well, since each row waits for that call.
    RecordingHandlers handlers({"s001", "s002", "a003", "x003"});
    std::vector<std::string> warnings;
    size_t reads = 0;
    // The sink serves two checks: it collects lines of level Warn and above, and it counts reads
    // by the "socket read " line that the link logs for them.
    engine::LogSink previous = engine::setLogSink([&](engine::LogLevel level, const std::string& text) {
        if (level >= engine::LogLevel::Warn) warnings.push_back(text);
        if (text.rfind("socket read ", 0) == 0) ++reads;
    });
    ASSERT_TRUE(connect(link, server));
    const std::string marker = replies::rawLine("x003", "{\"end\":1}");
    for (const Case& c : cases) {
        handlers.calls.clear();
        warnings.clear();
        reads = 0;
        status["exception"] = false;
        testsupport::Reply reply = c.reply;
        // Lines are handled in the order they arrive, so once the marker's call is recorded the
        // lines before it are done with. For a row that expects no calls this is the sole sign
        // that its bytes were consumed.
        reply.push_back({marker, 0});
        ASSERT_TRUE(server.pushAsync(reply)) << c.name;
        ASSERT_TRUE(
            pumpUntil([&] { return !handlers.calls.empty() && handlers.calls.back().first == "x003"; },
                      c.bigStream ? 20000 : 600, c.bigStream ? nullptr : &server))
            << c.name;
        // The last call is the marker's own and does not belong to the row.
        Calls calls(handlers.calls.begin(), handlers.calls.end() - 1);
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(json::getBool(status, "exception"), c.exception) << c.name;
        // Nothing may remain in the buffer, or the next row's first line would be joined to it.
        // After the line over 1 MiB this also shows that the link found the next line start again.
        EXPECT_EQ(link.pendingLineBytes(), 0u) << c.name;
        EXPECT_GE(reads, c.minReads) << c.name;
        if (c.bigStream) {
            // The oversized line is reported once as a whole, not again for each further read of
            // it.
            EXPECT_EQ(warnings.size(), 1u) << c.name;
        }
        EXPECT_TRUE(link.isConnected()) << c.name;
    }
    engine::setLogSink(previous);

    // An unsolicited close: the link goes down once and stays down.
    ASSERT_TRUE(server.closeConnection());
    ASSERT_TRUE(pumpUntil([&] { return !link.isConnected(); }, 30, &server));
    // A close by the server ends in the idle state, not in the error state of a refused connect,
    // and the next request opens connection number 1.
    EXPECT_EQ(link.getStatus(), SocketIdle);
    link.sendMessage("", "s001");
    ASSERT_TRUE(server.waitForConnections(2));
    ASSERT_TRUE(pumpUntil([&] { return server.receivedOn(1) == "s001{}\n"; }, 60, &server));
}

TEST_F(SocketManagerTest, APartLineFromALostConnectionNeverJoinsTheNextOne) {
    GameServerDouble server;
    TestLink link;
    RecordingHandlers handlers({"s001", "s002"});
    ASSERT_TRUE(connect(link, server));
    ASSERT_TRUE(server.push("s001{\"cut\":"));
    ASSERT_TRUE(pumpUntil([&] { return link.pendingLineBytes() > 0; }, 30, &server));
    ASSERT_TRUE(server.closeConnection());
    ASSERT_TRUE(pumpUntil([&] { return !link.isConnected(); }, 30, &server));
    // If the cut text were still in the buffer, this reply would complete it to
    // s001{"cut":s002{"ret":0}, which is not JSON; no handler would run and the wait below would
    // fail.
    server.replyTo("a001", replies::whole(replies::retLine("s002", 0)));
    link.sendMessage("", "a001");
    ASSERT_TRUE(pumpUntil([&] { return !handlers.calls.empty(); }, 100, &server));
    EXPECT_EQ(handlers.calls, (std::vector<std::pair<std::string, std::string>>{{"s002", "{\"ret\":0}"}}));
}

TEST_F(SocketManagerTest, NoCredentialReachesTheLog) {
    std::vector<std::string> lines;
    // Installed before the server and the link exist, so that lines logged while connecting are
    // checked as well.
    engine::LogSink previous =
        engine::setLogSink([&](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    GameServerDouble server;
    TestLink link;
    RecordingHandlers handlers({"i006", "s001"});
    Json::Value login;
    login["groupid"] = 200;
    login["uniqueCode"] = "device-1";
    login["uuid"] = "R-SECRET";
    // The re-login body carries a value of its own to hide, since this line is sent by the link
    // itself and not through a caller's request.
    status["i005"] = json::write(login);
    Json::Value accounts;
    accounts["ret"] = 0;
    accounts["userid"] = "I-SECRET";
    accounts["gameAccountList"][0]["uuid"] = "G-SECRET";
    accounts["gameAccountList"][0]["serverId"] = 2001;
    accounts["club"]["password"] = "P-SECRET";
    accounts["club"]["sno"] = "S-SECRET";
    accounts["clubName"] = "visible-name";
    server.replyTo("i006", replies::whole(replies::line("i006", accounts)));
    server.replyTo("s001", replies::whole(replies::rawLine("s001", "{\"uuid\":\"B-SECRET\" broken")));
    ASSERT_TRUE(connect(link, server));
    link.closeSocket();  // the next request reconnects with the re-login line
    Json::Value request;
    request["password"] = "Q-SECRET";
    request["email"] = "a@b.c";
    link.sendMessage(json::write(request), "i006");
    link.sendMessage("", "s001");
    // One call is all there can be: the i006 reply is handled, while the s001 body does not parse
    // and is dropped.
    ASSERT_TRUE(pumpUntil([&] { return handlers.calls.size() == 1; }, 100, &server));
    // The three requests are the re-login line, i006 and s001.
    ASSERT_TRUE(server.waitForRequests(3));
    // The broken s001 reply leaves no call to wait for, so a few more frames let it be read and
    // logged while the sink is still in place.
    pumpFrames(10);
    engine::setLogSink(previous);
    bool replyLogged = false;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        if (line.find("visible-name") != std::string::npos) replyLogged = true;
    }
    // Without this check the test would also pass if the reply were not logged at all.
    EXPECT_TRUE(replyLogged);
    // The requests themselves went out.
    EXPECT_NE(server.received().find("R-SECRET"), std::string::npos);
    // Masking must touch the log alone; the server still needs the real values.
    EXPECT_NE(server.received().find("Q-SECRET"), std::string::npos);
}

namespace {

// Gives the codes in list order, which is the order the lines were sent in, so that a test can
// compare them as one value.
std::vector<std::string> awaitedCodes(const SocketManager& link) {
    std::vector<std::string> codes;
    for (const SocketManager::AwaitedReply& line : link.awaitedReplies()) codes.push_back(line.code);
    return codes;
}

}  // namespace

TEST_F(SocketManagerTest, ListsTheLinesWhoseRepliesHaveNotComeBack) {
    GameServerDouble server;
    TestLink link;
    RecordingHandlers handlers({"s001", "t001", "x001"});
    // The link counts as waiting while it connects or while a reply is owed; the checks that
    // follow go through idle, connecting and connected in turn.
    EXPECT_FALSE(link.isAwaitingServer());  // idle
    link.startSocket(GameServerDouble::ip(), server.port());
    EXPECT_TRUE(link.isAwaitingServer());  // connecting
    ASSERT_TRUE(pumpUntil([&] { return link.isConnected(); }, 60, &server));
    ASSERT_TRUE(server.waitForConnections(1));
    EXPECT_FALSE(link.isAwaitingServer());  // connected, nothing owed

    link.sendMessage("", "s001");
    link.sendMessage("", "x005");  // the sign-in claim: never answered, never listed
    link.sendMessage("", "t001");
    link.sendMessage("", "s001");
    link.sendMessage("", "i999");
    link.sendMessage("", "a018");
    link.sendMessage("", "s013");
    // Of the seven lines sent, x005, i999, a018 and s013 are not listed, so they cannot keep the
    // link waiting. The same code may stand in the list twice, once for each line.
    EXPECT_EQ(awaitedCodes(link), (std::vector<std::string>{"s001", "t001", "s001"}));
    const auto& awaited = link.awaitedReplies();
    EXPECT_LT(awaited[0].id, awaited[1].id);
    EXPECT_LT(awaited[1].id, awaited[2].id);
    // The id is copied out because positions shift when a reply removes an entry: this line moves
    // from index 2 to index 1 below.
    const uint64_t secondS001 = awaited[2].id;
    EXPECT_TRUE(link.isAwaitingServer());

    // A reply takes the oldest line of its code; a reply nobody asked for changes nothing.
    ASSERT_TRUE(server.push(replies::retLine("s001", 0) + replies::retLine("x001", 0)));
    ASSERT_TRUE(pumpUntil([&] { return handlers.calls.size() == 2; }, 60, &server));
    EXPECT_EQ(awaitedCodes(link), (std::vector<std::string>{"t001", "s001"}));
    // The two s001 lines differ by id alone, so this shows that the older one was taken.
    EXPECT_EQ(link.awaitedReplies()[1].id, secondS001);

    // A caller may stop waiting for a line; its reply is still handled when it comes.
    link.stopAwaiting(secondS001);
    link.stopAwaiting(secondS001 + 100);  // no such line: nothing
    EXPECT_EQ(awaitedCodes(link), (std::vector<std::string>{"t001"}));
    ASSERT_TRUE(server.push(replies::retLine("s001", 0) + replies::retLine("t001", 0)));
    // Both replies reach their handlers, although the second s001 was no longer awaited: waiting
    // and dispatch are independent.
    ASSERT_TRUE(pumpUntil([&] { return handlers.calls.size() == 4; }, 60, &server));
    EXPECT_TRUE(link.awaitedReplies().empty());
    EXPECT_FALSE(link.isAwaitingServer());

    // The connection ends: nothing can answer what is still listed.
    link.sendMessage("", "t001");
    EXPECT_TRUE(link.isAwaitingServer());
    link.closeSocket();
    EXPECT_TRUE(link.awaitedReplies().empty());
    EXPECT_FALSE(link.isAwaitingServer());
}

TEST_F(SocketManagerTest, TheLinesOfAConnectThatFailsAreNoLongerAwaited) {
    GameServerDouble refusing(GameServerDouble::Mode::Refuse);
    TestLink link;
    status["i005"] = relogin();
    link.startSocket(GameServerDouble::ip(), refusing.port());
    // The re-login body is set, but the connect came from startSocket, so this is the one line
    // queued.
    link.sendMessage("", "s001");
    // Queued while connecting: the re-login line is not sent for the launch's connect.
    EXPECT_EQ(awaitedCodes(link), (std::vector<std::string>{"s001"}));
    ASSERT_TRUE(pumpUntil([&] { return link.getStatus() == SocketConnectError; }, 10));
    // The failed connect empties the list of awaited replies even though the queue itself is kept
    // until the next request; otherwise the link would go on waiting for answers that cannot come.
    EXPECT_TRUE(link.awaitedReplies().empty());
    EXPECT_FALSE(link.isAwaitingServer());

    // The next request reconnects with the re-login line ahead of it: both are awaited.
    link.sendMessage("", "a001");
    // The s001 of the failed attempt does not return: the new attempt starts with its own two
    // lines, the re-login line first.
    EXPECT_EQ(awaitedCodes(link), (std::vector<std::string>{"i005", "a001"}));
    ASSERT_TRUE(pumpUntil([&] { return link.getStatus() == SocketConnectError; }, 10));
    EXPECT_TRUE(link.awaitedReplies().empty());
}
