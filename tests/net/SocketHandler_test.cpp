/*
 * Feeds single replies, each a code and a body text, to SocketHandler::messageReceived and checks
 * whether a registered handler ran, whether the global status["exception"] was set and what went
 * to the log. RecordingHandlers takes the place of the real handlers and keeps each call as a pair
 * of code and body. SocketHandler::logText is called directly as well, since the dispatcher's own
 * log line must be the same text. The log sink is process-wide, so a test that installs one puts
 * the earlier sink back at its end.
 */
#include "net/SocketHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "net/Message.h"
#include "platform/engine/Log.h"
#include "tests/net/RecordingHandlers.h"
#include "tests/support/GameTest.h"

namespace {

class SocketHandlerTest : public testsupport::GameTest {
protected:
    // The message lives on the stack for this one call, and dispatch has finished when it returns,
    // so a test can look at the recorded calls, status and log lines at once without running
    // frames.
    void deliver(const std::string& code, const std::string& body) {
        Message message(code, body);
        SocketHandler::messageReceived(&message);
    }
};

}  // namespace

TEST_F(SocketHandlerTest, ServerExceptionsScalarsArraysAndLettersEachGetTheirOutcome) {
    // The two flags allow three outcomes: handled, refused with the exception flag set, or dropped
    // with neither. No row sets both, because a reply that raises the exception is kept from its
    // handler.
    struct Case {
        const char* code;
        const char* body;
        bool handled;
        bool exception;
    };
    const Case cases[] = {
        {"s002", R"({"ret":2,"money":9})", false, true},  // server-side exception
        {"s002", R"({"ret":2.0})", false, true},
        {"s002", R"({"ret":"2"})", false, true},  // a text "ret" is a type error: dropped, unreadable
        {"s002", R"({"ret":true})", false, true},
        {"s002", R"({"ret":[0]})", false, true},
        {"s002", R"({"ret":null})", true, false},  // null counts as 0
        {"s002", R"({"ret":0})", true, false},
        {"s002", R"({"ret":1})", true, false},
        {"s002", R"({})", true, false},
        {"s002", "{\"ret\":0}\r", true, false},   // a carriage return before the line feed
        {"a003", R"([{"ret":2}])", true, false},  // arrays skip the "ret" test
        {"a003", R"([])", true, false},
        {"s002", "42", false, false},
        {"s002", "\"text\"", false, false},
        {"s002", "true", false, false},
        {"s002", "null", false, false},
        {"s002", "{not json", false, false},
        {"s002", "", false, false},
        {"s002", "{\"a\":1}{\"b\":2}", false, false},
        {"s002", "/* before */ {\"ret\":0}", true, false},  // comments around the value
        {"s002", "{\"ret\":0} // after", true, false},
        {"s002", "// a line\n{\"ret\":2} /* after */", false, true},
        {"s002", "{\"ret\":0} /* never closed", false, false},
        {"z002", "{}", false, false},  // no family
        {"S002", "{}", false, false},
        {"s005", "{}", false, false},  // no such "s" reply
        {"sx02", "{}", false, false},
        {"i999", "{}", false, false},
    };
    RecordingHandlers handlers({"s002", "a003", "s001"});
    for (const Case& c : cases) {
        // Both globals outlive a reply, so each row starts from fresh values; otherwise the true
        // left by the "ret":2 row would also show up in the "ret":0 row. No body carries -1, so a
        // write to RET would be noticed.
        status["exception"] = false;
        RET["s002"] = -1;
        handlers.calls.clear();
        deliver(c.code, c.body);
        EXPECT_EQ(handlers.calls.size(), c.handled ? 1u : 0u) << c.code << " " << c.body;
        if (c.handled) {
            EXPECT_EQ(handlers.calls[0].first, c.code);
            // The handler gets the body byte for byte: the carriage return and the comments around
            // a value are still there, although the parser accepted the text.
            EXPECT_EQ(handlers.calls[0].second, c.body);
        }
        EXPECT_EQ(json::getBool(status, "exception"), c.exception) << c.code << " " << c.body;
        EXPECT_EQ(RET["s002"], -1) << "dispatch never writes RET";
    }
}

TEST_F(SocketHandlerTest, BodiesNestedTooDeepAreDroppedLikeTextThatIsNotJson) {
    RecordingHandlers handlers({"s002", "a003"});
    for (size_t depth : {2000u, 100000u}) {
        const std::string arrays = std::string(depth, '[') + std::string(depth, ']');
        std::string objects;
        // Each level is the value of the "ret" above it. Had such a body been parsed, its
        // outermost "ret" would be an object, which is a type error and sets status["exception"];
        // the flag that is still false at the end shows that the body was dropped before the "ret"
        // test.
        for (size_t i = 0; i < depth; ++i) objects += "{\"ret\":";
        objects += "2" + std::string(depth, '}');
        for (const std::string& body : {arrays, objects}) {
            // JsonCpp throws when a text nests past its stack limit, so dispatch and logText each
            // have to turn that exception into a dropped body.
            EXPECT_NO_THROW(deliver("a003", body));
            EXPECT_NO_THROW(deliver("s002", body));
            EXPECT_NO_THROW(SocketHandler::logText("s002", body));
        }
    }
    EXPECT_TRUE(handlers.calls.empty());
    EXPECT_FALSE(json::getBool(status, "exception"));
}

TEST_F(SocketHandlerTest, CredentialsAreMaskedInTheReplyLog) {
    // Each hidden value contains SECRET, apart from the number 123456, so two searches cover keys
    // in other letter case, nested objects, JSON held in a string and the "uuid=" text under an
    // ordinary key.
    const std::string body = R"({"uuid":"U-SECRET","Password":"P-SECRET","sno":123456,"userid":"ID-SECRET",)"
                             R"("gameAccountList":[{"uuid":"L-SECRET","serverId":2001}],)"
                             R"("list":[{"nested":{"USERID":"N-SECRET"}}],)"
                             R"("config":"{\"password\":\"T-SECRET\",\"level\":3}",)"
                             R"("note":"uuid=Q-SECRET","clubName":"公园","money":5})";
    const std::string line = SocketHandler::logText("i006", body);
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    EXPECT_EQ(line.find("123456"), std::string::npos) << line;
    EXPECT_NE(line.find("公园"), std::string::npos);
    EXPECT_NE(line.find("\"money\":5"), std::string::npos);
    EXPECT_EQ(line.find("2001"), std::string::npos);             // the account list goes whole
    EXPECT_NE(line.find("\\\"level\\\":3"), std::string::npos);  // a JSON text is masked inside
    EXPECT_NE(line.find("\"uuid\":\"***\""), std::string::npos);

    // The order serial of "p001" and the opponent's user id of "g001" go by short names.
    const std::string order = SocketHandler::logText("p001", R"({"ret":0,"s":"SNO-SECRET","p":60})");
    EXPECT_EQ(order.find("SECRET"), std::string::npos) << order;
    EXPECT_NE(order.find("\"p\":60"), std::string::npos) << order;
    const std::string match = SocketHandler::logText("g001", R"({"f":"F-SECRET","s":"2:1"})");
    EXPECT_EQ(match.find("SECRET"), std::string::npos) << match;
    EXPECT_NE(match.find("2:1"), std::string::npos) << match;  // "s" is only masked in "p001"

    // A body that does not parse is never written out.
    const std::string broken = SocketHandler::logText("i006", R"({"uuid":"B-SECRET")");
    EXPECT_EQ(broken.find("SECRET"), std::string::npos);
    // A bare JSON string does parse, but no key tells whether it may be shown, so its text stays
    // out of the line too.
    EXPECT_EQ(SocketHandler::logText("i006", "\"S-SECRET\"").find("SECRET"), std::string::npos);

    // Long bodies are cut, and never inside a character.
    Json::Value big;
    big["t"] = std::string(3000, 'a') + "球";
    const std::string cut = SocketHandler::logText("s001", json::writeCompact(big));
    // The prefix takes 11 bytes, the kept part of the body 2048 and the size note 16, so the line
    // has 2075 bytes, while the whole body has 3011.
    EXPECT_LT(cut.size(), 2200u);
    EXPECT_NE(cut.find("bytes)"), std::string::npos);
}

TEST_F(SocketHandlerTest, TheDispatchersReplyLineIsTheMaskedCutBody) {
    std::vector<std::string> lines;
    const engine::LogSink previous =
        engine::setLogSink([&lines](engine::LogLevel level, const std::string& line) {
            // Other Info lines are left out so that the exact comparison below sees the
            // dispatcher's reply line alone.
            if (level == engine::LogLevel::Info && line.rfind("reply ", 0) == 0) lines.push_back(line);
        });
    RecordingHandlers handlers({"s002", "p001"});
    std::string deep;
    for (int i = 0; i < 70; ++i) deep += "[";
    deep += "7";
    for (int i = 0; i < 70; ++i) deep += "]";
    std::string masked;
    // The body nests 70 arrays, but the line keeps 65: whatever stands inside the 65th, here five
    // more arrays and the 7, is replaced as a whole by one mask.
    for (int i = 0; i < 65; ++i) masked += "[";
    masked += "\"***\"";
    for (int i = 0; i < 65; ++i) masked += "]";
    const std::string longText = std::string(3000, 'a') + "球";
    struct Case {
        const char* code;
        std::string body;
        std::string line;
    };
    // The line is written from the parsed value, so keys come out sorted: z, a, n becomes a, n, z.
    // Of the long text the first 2048 bytes stay, 6 for the opening {"t":" and 2042 letters; the
    // note gives the full size, 6 + 3003 + 2 = 3011.
    const Case cases[] = {
        {"s002", R"({"z":1,"a":"公园","n":[1.5,true,null]})",
         R"(reply s002 {"a":"公园","n":[1.5,true,null],"z":1})"},
        {"s002", R"({"b":[1,{"UUID":"X-1"}],"a":"uuid=7","c":"{\"sno\":5,\"k\":2}"})",
         R"(reply s002 {"a":"***","b":[1,{"UUID":"***"}],"c":"{\"k\":2,\"sno\":\"***\"}"})"},
        {"p001", R"({"ret":0,"s":"SNO-1","p":60})", R"(reply p001 {"p":60,"ret":0,"s":"***"})"},
        {"s002", deep, "reply s002 " + masked},
        {"s002", "{\"t\":\"" + longText + "\"}",
         "reply s002 {\"t\":\"" + std::string(2042, 'a') + "... (3011 bytes)"},
        {"s002", "{not json", "reply s002: body is not JSON (9 bytes)"},
        {"s002", "12", "reply s002: body is not an object or array"},
        {"s002", "", "reply s002 without a body"},
    };
    for (const Case& c : cases) {
        lines.clear();
        deliver(c.code, c.body);
        EXPECT_EQ(lines, std::vector<std::string>{c.line}) << c.body.substr(0, 80);
        EXPECT_EQ(SocketHandler::logText(c.code, c.body), c.line);
    }
    // The sink refers to the local vector, so it has to go before the test returns. The checks
    // above are EXPECTs, which carry on after a failure, so this line is still reached.
    engine::setLogSink(previous);
}

TEST_F(SocketHandlerTest, ALogThatKeepsNoReplyLinesGetsNoneAndTheReplyIsStillHandled) {
    std::vector<std::string> lines;
    const engine::LogSink previous =
        engine::setLogSink([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); },
                           engine::LogLevel::Warn);
    RecordingHandlers handlers({"s002"});
    EXPECT_FALSE(engine::logEnabled(engine::LogLevel::Info));
    EXPECT_TRUE(engine::logEnabled(engine::LogLevel::Warn));
    deliver("s002", R"({"uuid":"U-1","ret":0})");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(handlers.codes(), std::vector<std::string>{"s002"});
    // Installing a sink without a level also resets the threshold: the Warn limit of the sink
    // before it does not carry over.
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    EXPECT_TRUE(engine::logEnabled(engine::LogLevel::Debug)) << "a sink gets every line by default";
    engine::setLogSink(previous);
}
