#pragma once
// Reply-handler tests end to end: each test gets a fresh database directory, emptied shared state,
// a client link of its own connected to a game-server double, and every log line captured.
//
// Replies reach the handlers the way they do in the game: the double writes the lines, the link
// reads them frame by frame on the virtual clock, cuts them into messages and hands them to the
// dispatcher.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "net/SocketManager.h"
#include "platform/engine/Log.h"
#include "tests/support/GameServerDouble.h"

namespace testsupport {

// The JSON value of a text (a test failure when it does not parse).
Json::Value parsedJson(const std::string& text);
// A reply line of the code with the JSON text's compact form as body.
std::string jsonLine(const std::string& code, const std::string& jsonText);

// A client link of its own (the process-wide one would carry one test's connection into the next).
class TestLink : public SocketManager {
public:
    TestLink() = default;
};

class ReplyHandlerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the lines in one write, followed by a marker line ("i005" with a result no server sends),
    // and runs frames until the client has handled the marker, so every line before it has been
    // dispatched. False when that does not happen in time.
    bool deliver(const std::vector<std::string>& lines);
    bool deliver(const std::string& line) { return deliver(std::vector<std::string>{line}); }
    // Sends a request the way a screen does (-1 under the code in `RET`, then `sendMessage`), lets
    // the double answer it with `reply`, and runs frames until `RET` of the code holds another value.
    bool request(const std::string& code, const std::string& body, const std::string& reply);

    // `RET` of a code, or `kUnset` when the key is absent.
    static constexpr int kUnset = -999;
    static int ret(const std::string& code);

    // Column 0 of every row of a query on the cache database, as text.
    std::vector<std::string> query(const std::string& sql);
    // True when any captured log line contains the text.
    bool logged(const std::string& text) const;

    std::string dir;
    std::unique_ptr<GameServerDouble> server;
    TestLink* link = nullptr;
    std::vector<std::string> logs;

private:
    static void resetSharedState();

    engine::LogSink previousSink_;
    int marker_ = 0;
};

}  // namespace testsupport
