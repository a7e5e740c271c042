#pragma once
// The stand-in's game driven in-process, with a clock the test moves: a fixture that asks it
// requests and reads the single reply of each, and makes accounts with clubs.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/JsonUtil.h"
#include "tools/GameServerStandIn.h"

namespace toolstest {

using standin::GameServerStandIn;

constexpr int64_t kStart = 1798675200;  // 2026-12-31 00:00:00 UTC
constexpr int64_t kDay = 86400;

struct StandInGame : ::testing::Test {
    // `coupons`: the stored coupons of new clubs (below 0: the default); `veterans`: new clubs get the
    // stand-in's veterans.
    explicit StandInGame(int coupons = -1, bool veterans = false) : StandInGame(options(coupons, veterans)) {}
    // Options of the test's own (the clock is the test's in any case).
    explicit StandInGame(standin::StandInOptions o)
        : game(withClock(std::move(o)),
               {{2001, "一服", "127.0.0.1", 4000, 0}, {2002, "二服", "127.0.0.1", 4001, 1}}) {
        game.setLog([this](const std::string& text) { log += text + "\n"; });
        session = game.openSession(2001);
    }

    static standin::StandInOptions options(int coupons, bool veterans) {
        standin::StandInOptions o;
        o.coupons = coupons;
        o.veterans = veterans;
        o.productTags = {201, 501, 101};
        return o;
    }
    standin::StandInOptions withClock(standin::StandInOptions o) {
        o.clock = [this] { return now; };
        return o;
    }

    // The single reply of a request, parsed; null when there is none.
    Json::Value ask(const std::string& code, const std::string& body = "{}\n", int on = 0) {
        const std::vector<std::string> lines = game.handle(on ? on : session, code + body);
        if (lines.empty()) return Json::Value();
        EXPECT_EQ(1u, lines.size());
        EXPECT_EQ(code, lines[0].substr(0, 4));
        EXPECT_EQ('\n', lines[0].back());
        Json::Value parsed;
        EXPECT_TRUE(json::parse(lines[0].substr(4), parsed)) << lines[0];
        return parsed;
    }

    // A registered account with a club on server 2001, logged in on `session` (or on `on`).
    std::string newClub(const std::string& email = "a@example.com", const std::string& name = "晨星",
                        int on = 0) {
        const Json::Value reg =
            ask("i002",
                R"({"clientID":1,"password":"d41d8cd98f00b204e9800998ecf8427e","uc":"u","username":")" +
                    email + "\"}\n",
                on);
        lastUserId = json::getInt64(reg, "userid");
        Json::Value create;
        json::parse(
            R"({"channelID":200,"device":"h","dpi":"1","flagid":5,"nickName":"乙","os":"l","uniqueCode":"u"})",
            create);
        create["clubName"] = name;
        create["userid"] = reg["userid"];
        const std::string uuid = json::getString(ask("i004", json::write(create), on), "uuid");
        EXPECT_EQ(
            0, json::getInt(ask("i005", R"({"groupid":200,"uniqueCode":"u","uuid":")" + uuid + "\"}\n", on),
                            "ret"));
        return uuid;
    }
    // The club ids of a friend or request list reply.
    static std::vector<std::string> clubIds(const Json::Value& list) {
        std::vector<std::string> ids;
        for (const Json::Value& c : list) ids.push_back(json::getString(c, "clubID"));
        return ids;
    }
    static std::string body(const char* key, const std::string& value) {
        Json::Value b(Json::objectValue);
        b[key] = value;
        return json::write(b);
    }

    int64_t now = kStart;
    int64_t lastUserId = 0;  // of the account `newClub` registered last
    std::string log;
    GameServerStandIn game;
    int session = 0;
};

}  // namespace toolstest
