#pragma once
// A fresh database directory (tests/data/DbFixture.h) and the game link connected to a game-server
// double, so a test can deliver replies over the wire and read the requests the handlers send.
#include <json/json.h>

#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "net/SocketManager.h"
#include "tests/data/DbFixture.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/ReplyBuilder.h"

class LinkTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        RET.clear();
        serverStatus = false;
        SocketManager* link = SocketManager::getInstance();
        link->startSocket(testsupport::GameServerDouble::ip(), server.port());
        ASSERT_TRUE(testsupport::pumpUntil([&] { return link->isConnected(); }, 60, &server));
        ASSERT_TRUE(server.waitForConnections(1));
    }
    void TearDown() override {
        SocketManager::getInstance()->closeSocket();
        RET.clear();
        DbTest::TearDown();
    }

    // The server sends one reply line; frames run until `RET` holds something other than -1 under
    // the code (the code is marked awaited first, as a screen does). False when it never does.
    bool deliver(const std::string& code, const Json::Value& body) {
        return deliverRaw(code, json::writeCompact(body));
    }
    bool deliverRaw(const std::string& code, const std::string& body) {
        RET[code] = -1;
        if (!server.push(testsupport::replies::rawLine(code, body))) return false;
        return testsupport::pumpUntil([&] { return RET[code] != -1; }, 60, &server);
    }
    // Runs frames until the server has `count` request lines, then a few more, so that a request
    // sent after them would show; the lines received.
    std::vector<std::string> requestsAfter(size_t count) {
        testsupport::pumpUntil([&] { return server.requests().size() >= count; }, 120, &server);
        server.waitForRequests(count, testsupport::milliseconds(200));
        testsupport::pumpFrames(10);
        return server.requests();
    }

    testsupport::GameServerDouble server;
};
