#include "net/TradeCommand.h"

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "net/Message.h"
#include "net/PlayerObject.h"
#include "net/ReplyUtil.h"
#include "platform/engine/Log.h"

namespace {

// The code the group page reads as a system error.
constexpr int kSystemError = 2;

CommandFamily::Result tradeSno(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) status["sno"] = reply["s"];
    return ret;
}

CommandFamily::Result playerSwap(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        status["pid"] = reply["p"];
        const Json::Value& player = json::getObject(reply, "i");
        if (playerobject::hasId(player)) {
            Card card;
            playerobject::fillCard(player, card);
            CardDao::saveCard(&card);
        } else {
            // The server has made the exchange, but there is no player to store: no card comes in
            // (the next squad reply brings him) and the replacement page shows no new player.
            engine::log(engine::LogLevel::Warn, "reply p002: a new player without an id is not stored");
        }
    }
    return ret;
}

CommandFamily::Result exchangeInfo(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    const Json::Value& bonus = reply["bonus"];
    if (!bonus.empty()) {
        // The prize table is replaced only by an object (prizes keyed by their number).
        json::requireObject(bonus, "prize table");
        status["groupExchangeInfo"] = bonus;
    }
    // The honour points come from the group state of the ranking reply sent just before.
    clubInfo["h"] = json::getInt(json::getObject(status, "groupInfo"), "h");
    return ret;
}

CommandFamily::Result exchangeHonorPoint(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    int code = json::getInt(reply, "ret");
    if (json::has(reply, "req")) {
        status["groupExchangeReq"] = json::getInt(reply, "req");
    } else {
        status["groupExchangeReq"] = 0;
        code = kSystemError;
    }
    if (json::has(reply, "msg")) {
        status["groupExchangeMsg"] = json::getString(reply, "msg");
    } else {
        status["groupExchangeMsg"] = "";
        code = kSystemError;
    }
    return code;
}

CommandFamily& family() {
    static CommandFamily table('p', {
                                        {1, &tradeSno},
                                        {2, &playerSwap},
                                        {3, &exchangeInfo},
                                        {4, &exchangeHonorPoint},
                                    });
    return table;
}

}  // namespace

void TradeCommand::runTask(Message* message) { family().runTask(message); }

void TradeCommand::runTask(Message* message, Json::Value& parsed) { family().runTask(message, parsed); }

bool TradeCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler TradeCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void TradeCommand::tradeSno(const std::string& body) { family().call(1, body); }
void TradeCommand::playerSwap(const std::string& body) { family().call(2, body); }
void TradeCommand::exchangeInfo(const std::string& body) { family().call(3, body); }
void TradeCommand::exchangeHonorPoint(const std::string& body) { family().call(4, body); }
