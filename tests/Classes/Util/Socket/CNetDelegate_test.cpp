/*
 * Drives a link over real sockets against a server double, one engine frame at a time, and checks
 * both what the link reports and what arrives at the other end. RecordingLink turns the callbacks
 * into strings and byte counts, and LimitedSocket can replace its socket to cut writes short or to
 * fake one that has nothing to offer. A typical connection test aims the link, connects and pumps
 * frames, because the outcome of a connect is delivered by a frame and not by connect() itself.
 * The two opening tests cover the address and buffer types that the link works with.
 */
#include "Classes/Util/Socket/CNetDelegate.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "tests/support/GameServerDouble.h"

using testsupport::GameServerDouble;
using testsupport::pumpFrames;
using testsupport::pumpUntil;

namespace {

// A socket that writes at most `cap` bytes per call and can be told to report "nothing now" once.
class LimitedSocket : public NetSocket {
public:
    explicit LimitedSocket(int cap) : cap_(cap) {}
    // The one-shot flag is looked at first and cleared as it is used, so exactly one call is
    // refused, without touching the real socket. Otherwise the length is cut to the cap: with a
    // cap of 4096, a 10000-byte record goes out as 4096, 4096 and 1808.
    int ccWrite(const char* bytes, int length) override {
        if (writeWouldBlockOnce) {
            writeWouldBlockOnce = false;
            results.push_back(kWouldBlock);
            return kWouldBlock;
        }
        int n = NetSocket::ccWrite(bytes, length < cap_ ? length : cap_);
        results.push_back(n);
        return n;
    }
    // Reads are neither capped nor recorded; only the one-shot refusal differs from the base
    // class.
    int ccRead(char* buffer, int size) override {
        if (wouldBlockOnce) {
            wouldBlockOnce = false;
            return kWouldBlock;
        }
        return NetSocket::ccRead(buffer, size);
    }
    // What ccWrite returned, in call order and with refusals included, so a test can compare the
    // whole sequence of writes.
    std::vector<int> results;
    bool wouldBlockOnce = false;
    bool writeWouldBlockOnce = false;

private:
    int cap_;
};

// Keeps every callback as plain data, so that one assertion can check order and number together. A
// callback that fires twice leaves two entries instead of overwriting the first.
class RecordingLink : public CNetDelegate {
public:
    // With the default of 0 the link keeps its ordinary socket and `limited` stays null, so only
    // tests that pass a positive cap may use that pointer.
    explicit RecordingLink(int writeCap = 0) {
        if (writeCap > 0) {
            auto socket = std::make_unique<LimitedSocket>(writeCap);
            // The raw pointer has to be taken before the move, which empties `socket`. The link
            // owns the object from then on, so `limited` is good only as long as the link keeps
            // this socket.
            limited = socket.get();
            replaceSocket(std::move(socket));
        }
    }
    // Adds one entry to `reads` per call but joins the contents in `bytes`: the first shows how
    // the stream was cut up, the second whether it is complete and in order.
    void onMessageReceived(CBuffer& buffer) override {
        reads.push_back(buffer.length());
        bytes.append(buffer.data(), buffer.length());
    }
    void onConnected() override { events.push_back("connected"); }
    void onConnectFailed() override { events.push_back("failed"); }
    void onConnectTimeout() override { events.push_back("timeout"); }
    void onDisconnected() override { events.push_back("disconnected"); }
    // The status is stored as its number, which is why the refused connect shows up as "exception
    // 4".
    void onExceptionCaught(SocketStatus s) override { events.push_back("exception " + std::to_string(s)); }

    // Only stores the address, which the next connect() uses. A link can therefore be pointed at
    // another server between two attempts.
    void aim(const GameServerDouble& server) {
        CInetAddress address;
        address.setIp(GameServerDouble::ip());
        address.setPort(server.port());
        setInetAddress(address);
    }
    int descriptor() { return socket().descriptor(); }
    // FIONREAD asks the kernel how many bytes are ready without consuming them, so a test can wait
    // for data without running a frame that would read it. A missing descriptor or a failed call
    // also gives 0, so loops that poll this need a limit of their own.
    size_t waitingBytes() {
        int n = 0;
        if (descriptor() < 0 || ::ioctl(descriptor(), FIONREAD, &n) < 0) return 0;
        return static_cast<size_t>(n);
    }

    std::vector<std::string> events;
    std::vector<size_t> reads;
    std::string bytes;
    LimitedSocket* limited = nullptr;
};

// Runs frames until the connect times out, checking at each frame the service's rule: the time-out
// fires at the first frame that finds more than 30 s summed (starting from `carried`), the frame
// deltas being summed as floats. Returns the number of frames.
int pumpUntilTimeout(RecordingLink& link, float carried) {
    // Kept as a float like the time it mirrors; a double would round differently and could pass 30
    // one frame sooner or later.
    float summed = carried;
    const size_t eventsBefore = link.events.size();
    for (int frame = 1; frame <= 2000; ++frame) {
        // Decided before the frame runs, from the deltas of earlier frames only. The frame whose
        // delta takes the sum past 30 does not fire; the one after it does. At about 1/30 s per
        // frame, 900 or 901 deltas are needed depending on rounding, so the time-out comes at
        // frame 901 or 902.
        const bool due = summed > 30.0f;
        const int64_t dt = engine::Director::getInstance()->mainLoop();
        if (due) {
            EXPECT_EQ(link.events.size(), eventsBefore + 1) << "frame " << frame;
            EXPECT_EQ(link.events.back(), "timeout");
            return frame;
        }
        EXPECT_EQ(link.events.size(), eventsBefore) << "frame " << frame;
        EXPECT_EQ(link.getStatus(), SocketConnecting) << "frame " << frame;
        // An early event ends the run with a negative number, which also fails the callers' lower
        // bounds on the frame count.
        if (link.events.size() != eventsBefore) return -frame;
        // mainLoop() gives microseconds; each delta is narrowed to float before it is added, not
        // after.
        summed += static_cast<float>(dt / 1e6);
    }
    // No time-out within 2000 frames, over twice the number that 30 s needs. Like the negative
    // result, 0 lies below the range the callers accept.
    return 0;
}

// Waits for both ends: first the link has to report the connection, then the server has to have
// accepted it. The result of connect() is not looked at, since a failed start makes the first wait
// fail.
bool connectTo(RecordingLink& link, const GameServerDouble& server) {
    link.aim(server);
    link.connect();
    return pumpUntil([&] { return link.isConnected(); }, 60, &server) && server.waitForConnections(1);
}

}  // namespace

TEST(CInetAddress, ParsesDottedAddressesOnly) {
    CInetAddress address;
    EXPECT_EQ(address.getIp(), "0.0.0.0");
    EXPECT_EQ(address.getPort(), 0);
    EXPECT_EQ(address.getLength(), 16u);
    address.setIp("10.1.2.3");
    address.setPort(9999);
    EXPECT_EQ(address.getIp(), "10.1.2.3");
    EXPECT_EQ(address.getPort(), 9999);
    address.setIp("game.example.org");  // names are not resolved
    EXPECT_EQ(address.getIp(), "255.255.255.255");
}

TEST(CBuffer, GrowsCopiesAndClears) {
    engine::RefPtr<CBuffer> buffer(CBuffer::create());
    std::string big(1300, 'x');
    big[0] = 'a';
    // 1300 bytes take two doublings, from 512 to 1024, still too small, and then to 2048.
    buffer->writeData(big.data(), big.size());
    EXPECT_EQ(buffer->length(), 1300u);
    EXPECT_EQ(buffer->capacity(), 2048u);  // 512 doubled until it fits
    buffer->writeString("");               // logged and ignored
    EXPECT_EQ(buffer->length(), 1300u);
    EXPECT_EQ(buffer->readChar(), 'a');
    engine::RefPtr<CBuffer> copy(buffer->copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(std::string(copy->data(), copy->length()), big);
    // Returns all 1300 bytes although readChar() has already taken the 'a', and leaves the reader
    // at the end, so it can be moved to the front to read again.
    std::vector<char> whole = buffer->readWholeData();
    EXPECT_EQ(std::string(whole.begin(), whole.end()), big);
    EXPECT_EQ(buffer->readChar(), 0);  // the reader is at the end
    buffer->moveReaderIndexToFront();
    EXPECT_EQ(buffer->readChar(), 'a');
    buffer->clear();
    EXPECT_TRUE(buffer->empty());
    // An empty buffer has no copy, so callers must check the result of copy() for null.
    EXPECT_EQ(buffer->copy(), nullptr);
    EXPECT_TRUE(buffer->readWholeData().empty());
    // The test gives up its own references first, so that the pool's are the last ones when it is
    // cleared.
    buffer.reset();
    copy.reset();
    engine::AutoreleasePool::getInstance()->clear();  // the created buffers are gone with the pool
}

// Two attempts on one link. The first connects about 10 s in, and since close() does not reset the
// connecting time, the second has only about 20 s left. The time-out then sets the time back to 0.
TEST(CNetDelegate, ConnectsWhenTheServerAnswersAfterTenSecondsAndCarriesTheTimeIntoTheNextAttempt) {
    GameServerDouble server(GameServerDouble::Mode::NeverAnswer);
    RecordingLink link;
    link.aim(server);
    ASSERT_TRUE(link.connect());
    EXPECT_FALSE(link.connect());  // already connecting
    pumpFrames(300);
    EXPECT_EQ(link.getStatus(), SocketConnecting);
    EXPECT_TRUE(link.events.empty());

    ASSERT_TRUE(server.startAnswering());
    // The connection has to be complete before the single frame below; otherwise that frame could
    // still find the connect pending.
    ASSERT_TRUE(server.waitForConnections(1, std::chrono::seconds(10)));
    pumpFrames(1);
    EXPECT_EQ(link.getStatus(), SocketConnected);
    EXPECT_EQ(link.events, std::vector<std::string>{"connected"});
    EXPECT_TRUE(link.isSchedulerRegistered());
    const float carried = link.getConnectingTime();
    EXPECT_NEAR(carried, 10.0f, 0.05f);

    // The time of the attempt that connected counts against the next one.
    link.close();
    ASSERT_TRUE(server.stopAnswering());
    link.connect();
    const int frames = pumpUntilTimeout(link, carried);
    EXPECT_GE(frames, 590);  // about 20 s more
    EXPECT_LE(frames, 605);
    // The time-out leaves SocketDisconnected but calls onConnectTimeout() and not
    // onDisconnected(); the "disconnected" in the list below comes from close().
    EXPECT_EQ(link.getStatus(), SocketDisconnected);
    EXPECT_EQ(link.events, (std::vector<std::string>{"connected", "disconnected", "timeout"}));
    EXPECT_EQ(link.getConnectingTime(), 0.0f);
    EXPECT_FALSE(link.isSchedulerRegistered());
}

// The second pass is the point of the loop: if the first time-out left its 30 s behind, the next
// attempt would end almost at once instead of after some 901 frames.
TEST(CNetDelegate, TimesOutJustAfterThirtySecondsAndStartsTheNextAttemptFromZero) {
    GameServerDouble server(GameServerDouble::Mode::NeverAnswer);
    RecordingLink link;
    link.aim(server);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(link.connect());
        EXPECT_EQ(link.getConnectingTime(), 0.0f);
        const int frames = pumpUntilTimeout(link, 0.0f);
        EXPECT_GE(frames, 901) << "attempt " << attempt;  // just over 30 s summed
        EXPECT_LE(frames, 903) << "attempt " << attempt;
        EXPECT_EQ(link.getStatus(), SocketDisconnected) << "attempt " << attempt;
        EXPECT_EQ(link.events.size(), static_cast<size_t>(attempt + 1));
        EXPECT_EQ(link.events.back(), "timeout");
    }
    pumpFrames(30);
    EXPECT_EQ(link.events.size(), 2u);  // nothing more once unregistered
}

TEST(CNetDelegate, ARefusedConnectIsAConnectErrorAtTheNextFrame) {
    GameServerDouble server(GameServerDouble::Mode::Refuse);
    RecordingLink link;
    link.aim(server);
    // The start succeeds even though the port refuses; the refusal is only found by a later frame,
    // so a true result does not mean connected.
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(pumpUntil([&] { return !link.events.empty(); }, 5));
    EXPECT_EQ(link.events, std::vector<std::string>{"exception 4"});
    EXPECT_EQ(link.getStatus(), SocketConnectError);
    EXPECT_FALSE(link.isSchedulerRegistered());
    // 1000 frames are about 33 s, enough for a time-out to fire if the failed attempt were still
    // being timed.
    pumpFrames(1000);  // no time-out follows
    EXPECT_EQ(link.events.size(), 1u);
    EXPECT_FALSE(link.isConnected());
}

// connect() returns false and sets the status at once, but the callback waits for a frame, so the
// caller is not called back from inside its own connect().
TEST(CNetDelegate, AConnectThatCannotStartIsReportedAtTheNextFrame) {
    RecordingLink link;
    CInetAddress address;
    address.setIp("no.such.host");  // the "none" address cannot be connected to
    address.setPort(9999);
    link.setInetAddress(address);
    EXPECT_FALSE(link.connect());
    EXPECT_EQ(link.getStatus(), SocketConnectFailed);
    EXPECT_TRUE(link.events.empty());
    pumpFrames(1);
    EXPECT_EQ(link.events, std::vector<std::string>{"failed"});
    EXPECT_EQ(link.getStatus(), SocketConnectFailed);
    EXPECT_FALSE(link.isSchedulerRegistered());
}

// Records offered without a connection are dropped, not queued, unlike records that were queued
// while connected and outlive a close(). Empty and null records are ignored even when connected.
TEST(CNetDelegate, SendsOnlyWhileConnectedAndOnlySomething) {
    GameServerDouble server;
    RecordingLink link;
    link.send("abc", 3);  // idle: dropped
    link.aim(server);
    link.connect();
    link.send("abc", 3);  // connecting: dropped
    EXPECT_EQ(link.sendListSize(), 0u);
    ASSERT_TRUE(pumpUntil([&] { return link.isConnected(); }, 60, &server));
    link.send("abc", 0);
    link.send(static_cast<CBuffer*>(nullptr));
    EXPECT_EQ(link.sendListSize(), 0u);
    engine::RefPtr<CBuffer> buffer(CBuffer::create());
    buffer->writeString("xyz");
    link.send(buffer.get());
    EXPECT_EQ(link.sendListSize(), 1u);
    ASSERT_TRUE(pumpUntil([&] { return link.sendListSize() == 0; }, 10, &server));
    ASSERT_TRUE(server.waitForReceived(3));
    // Just "xyz" arrives, which shows that neither earlier "abc" was kept anywhere for later.
    EXPECT_EQ(server.received(), "xyz");
}

TEST(CNetDelegate, WritesALargeRecordOverSeveralFramesBeforeTheNextRecord) {
    GameServerDouble server;
    RecordingLink link(4096);
    ASSERT_TRUE(connectTo(link, server));
    std::string big(10000, 'r');
    link.send(big.data(), big.size());
    link.send("next", 4);
    // One write is made per frame, and a write does not span two records: the third carries only
    // the last 1808 bytes, and "next" waits for the fourth although there was room under the cap.
    // A record leaves the list only when its last byte is written, hence the counts 2, 2, 1, 0.
    const size_t expectedTotals[] = {4096, 8192, 10000, 10004};
    const size_t expectedRecords[] = {2, 2, 1, 0};
    for (int frame = 0; frame < 4; ++frame) {
        pumpFrames(1);
        EXPECT_EQ(link.sendListSize(), expectedRecords[frame]) << "frame " << frame;
        ASSERT_TRUE(server.waitForReceived(expectedTotals[frame]));
        EXPECT_EQ(server.received().size(), expectedTotals[frame]) << "frame " << frame;
    }
    EXPECT_EQ(server.received(), big + "next");
    EXPECT_EQ(link.limited->results, (std::vector<int>{4096, 4096, 1808, 4}));
}

TEST(CNetDelegate, ASocketThatTakesNothingIsNotADisconnect) {
    GameServerDouble server;
    // The cap is far above the 32 MiB record, so it shortens nothing; the limited socket is here
    // for its two one-shot flags.
    RecordingLink link(1 << 30);
    ASSERT_TRUE(connectTo(link, server));
    ASSERT_TRUE(server.setReading(false));
    std::string huge(32 << 20, 'h');
    // Marks a byte every 4099 positions with a changing letter, so that lost or reordered pieces
    // show up in the comparison, which a run of equal bytes would hide.
    for (size_t i = 0; i < huge.size(); i += 4099) huge[i] = static_cast<char>('a' + (i / 4099) % 26);
    link.send(huge.data(), huge.size());
    // The kernel buffers fill up and the socket takes nothing, frame after frame.
    pumpFrames(300);
    EXPECT_TRUE(link.isConnected());
    EXPECT_EQ(link.sendListSize(), 1u);
    link.limited->writeWouldBlockOnce = true;  // a write that takes nothing
    // Called directly and not through a frame, so that this very call meets the one-shot refusal.
    // False means that nothing moved, and the link must stay connected.
    EXPECT_FALSE(link.runWrite());
    link.limited->wouldBlockOnce = true;  // a read with nothing to give
    EXPECT_FALSE(link.runRead());
    EXPECT_TRUE(link.isConnected());
    ASSERT_TRUE(server.setReading(true));
    ASSERT_TRUE(pumpUntil([&] { return link.sendListSize() == 0; }, 3000, &server));
    ASSERT_TRUE(server.waitForReceived(huge.size()));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 32 MiB strings on a failure.
    EXPECT_TRUE(server.received() == huge);
    EXPECT_EQ(link.events, std::vector<std::string>{"connected"});
}

TEST(CNetDelegate, PeerCloseEndsTheConnectionOnceAndDropsAPartlyWrittenRecord) {
    GameServerDouble server;
    RecordingLink link(4096);
    ASSERT_TRUE(connectTo(link, server));
    std::string big(10000, 'p');
    link.send(big.data(), big.size());
    link.send("whole", 5);
    // One frame writes 4096 of the 10000 bytes, so the connection is cut with 5904 still unsent.
    pumpFrames(1);
    ASSERT_TRUE(server.waitForReceived(4096));
    ASSERT_TRUE(server.closeConnection());
    ASSERT_TRUE(pumpUntil([&] { return !link.isConnected(); }, 30, &server));
    EXPECT_EQ(link.getStatus(), SocketIdle);
    // Extra frames, to show that the close is reported once and not again.
    pumpFrames(10);
    EXPECT_EQ(link.events, (std::vector<std::string>{"connected", "disconnected"}));
    EXPECT_FALSE(link.isSchedulerRegistered());
    // The cut record is gone, the whole one behind it waits for the next connection.
    EXPECT_EQ(link.sendListSize(), 1u);
    link.connect();
    ASSERT_TRUE(pumpUntil([&] { return link.sendListSize() == 0; }, 60, &server));
    // The total covers both connections: 4096 bytes of the cut record and the 5 of "whole".
    // Sending the remaining 5904 on a new connection would give the server a record without its
    // beginning.
    ASSERT_TRUE(server.waitForReceived(4096 + 5));
    EXPECT_EQ(server.receivedOn(1), "whole");
}

TEST(CNetDelegate, CloseOnlyActsWhileConnectedAndKeepsTheSendList) {
    RecordingLink idle;
    idle.close();
    EXPECT_TRUE(idle.events.empty());

    GameServerDouble server;
    RecordingLink link;
    ASSERT_TRUE(connectTo(link, server));
    link.send("kept", 4);
    // No frame runs between send() and close(), so "kept" is still unwritten and stays queued as a
    // whole record.
    link.close();
    EXPECT_EQ(link.events, (std::vector<std::string>{"connected", "disconnected"}));
    EXPECT_EQ(link.sendListSize(), 1u);  // whole records wait for the next connection
    EXPECT_FALSE(link.isSchedulerRegistered());
    link.close();
    EXPECT_EQ(link.events.size(), 2u);
}

// The counterpart to close(): it also ends a connect under way, calls no callback and empties the
// send list.
TEST(CNetDelegate, AbandonEndsAConnectionOrAConnectWithoutAnEventAndDropsTheSendList) {
    GameServerDouble server;
    RecordingLink link;
    ASSERT_TRUE(connectTo(link, server));
    link.send("dropped", 7);
    link.abandon();
    EXPECT_EQ(link.getStatus(), SocketIdle);
    EXPECT_EQ(link.sendListSize(), 0u);
    EXPECT_FALSE(link.isSchedulerRegistered());
    EXPECT_EQ(link.events, std::vector<std::string>{"connected"});

    // A connect under way ends too, and the next one starts its time from 0.
    GameServerDouble unanswering(GameServerDouble::Mode::NeverAnswer);
    link.aim(unanswering);
    ASSERT_TRUE(link.connect());
    pumpFrames(30);
    ASSERT_GT(link.getConnectingTime(), 0.5f);
    link.abandon();
    EXPECT_EQ(link.getStatus(), SocketIdle);
    EXPECT_EQ(link.getConnectingTime(), 0.0f);
    EXPECT_FALSE(link.isSchedulerRegistered());
    // The server answers only after the abandon. Had the old socket stayed open, its connect could
    // now complete and show up in the connection count or as an event.
    ASSERT_TRUE(unanswering.startAnswering());
    pumpFrames(10);
    EXPECT_EQ(link.events.size(), 1u);
    EXPECT_EQ(unanswering.connectionCount(), 0u);

    // The next connection carries only what is sent on it.
    link.aim(server);
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(pumpUntil([&] { return link.isConnected(); }, 60, &server));
    link.send("new", 3);
    ASSERT_TRUE(pumpUntil([&] { return link.sendListSize() == 0; }, 10, &server));
    ASSERT_TRUE(server.waitForReceived(3));
    EXPECT_EQ(server.received(), "new");
}

TEST(CNetDelegate, ReadsAtMost512BytesPerFrame) {
    GameServerDouble server;
    RecordingLink link;
    ASSERT_TRUE(connectTo(link, server));
    std::string bytes(600, 'x');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(server.push(bytes));
    // Everything is waiting in the socket before the first read.
    for (int i = 0; i < 1000 && link.waitingBytes() < 600; ++i)
        server.waitForActivity(std::chrono::milliseconds(1));
    // All 600 bytes must be there before the frame runs. With fewer, the first read could fall
    // short of 512 and the split into 512 and 88 would depend on timing.
    ASSERT_EQ(link.waitingBytes(), 600u);
    pumpFrames(1);
    EXPECT_EQ(link.reads, std::vector<size_t>{512});
    pumpFrames(1);
    EXPECT_EQ(link.reads, (std::vector<size_t>{512, 88}));
    EXPECT_EQ(link.bytes, bytes);
    // Frames that find nothing to read must not deliver an empty buffer.
    pumpFrames(3);
    EXPECT_EQ(link.reads.size(), 2u);
}

// A true result means that the next frame has something to do; false means that the wait ran out
// or that nothing can come.
TEST(CNetDelegate, WaitsForTrafficOnlyWhileSomethingCanCome) {
    // Idle: nothing can come, the wait ends at once.
    RecordingLink idle;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(idle.waitForTraffic(2000));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));

    // A connect that could not start has its report due at the next frame.
    RecordingLink unstarted;
    CInetAddress nowhere;
    nowhere.setIp("no.such.host");
    nowhere.setPort(9999);
    unstarted.setInetAddress(nowhere);
    unstarted.connect();
    EXPECT_TRUE(unstarted.waitForTraffic(2000));

    // Connecting: the wait ends when the connect does.
    GameServerDouble server(GameServerDouble::Mode::NeverAnswer);
    RecordingLink link;
    link.aim(server);
    ASSERT_TRUE(link.connect());
    EXPECT_FALSE(link.waitForTraffic(20));
    ASSERT_TRUE(server.startAnswering());
    bool connectEnded = false;
    // At most 100 waits of 100 ms, so a connect that never ends fails the test after about 10 s
    // instead of hanging it.
    for (int i = 0; i < 100 && !connectEnded; ++i) connectEnded = link.waitForTraffic(100);
    EXPECT_TRUE(connectEnded);
    pumpFrames(1);
    ASSERT_TRUE(link.isConnected());

    // Connected: a record to write is work for the frame; otherwise the wait ends when bytes come.
    EXPECT_FALSE(link.waitForTraffic(20));
    link.send("s001{}\n", 7);
    EXPECT_TRUE(link.waitForTraffic(0));
    ASSERT_TRUE(pumpUntil([&] { return link.sendListSize() == 0; }, 10, &server));
    ASSERT_TRUE(server.pushAsync(testsupport::replies::split("s001{\"ret\":0}\n", {4}, 200)));
    EXPECT_TRUE(link.waitForTraffic(5000));
    // This frame has to read the first piece; left in the socket, it would end the next wait at
    // once and the second piece would not be tested.
    pumpFrames(1);
    EXPECT_EQ(link.bytes, "s001");
    EXPECT_TRUE(link.waitForTraffic(5000));  // the rest, 200 ms later
    pumpFrames(1);
    EXPECT_EQ(link.bytes, "s001{\"ret\":0}\n");
}
