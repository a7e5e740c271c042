#include "net/BaseCommand.h"

#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/CrewName.h"
#include "data/KompexSQLiteManage.h"
#include "net/Message.h"
#include "platform/engine/Log.h"

namespace {

// The shared state a handler may change, as it was before the reply: a reply that fails puts it back,
// so that memory agrees with the rolled-back cache.
struct SharedState {
    Json::Value status = ::status;
    Json::Value clubInfo = ::clubInfo;
    Json::Value sponsorInfo = ::sponsorInfo;
    std::map<std::string, int> ret = RET;
    std::vector<std::string> crew = crewName;
    int clockFix = timestampFix;
    int version = versionCheck;

    void restore() {
        ::status.swap(status);
        ::clubInfo.swap(clubInfo);
        ::sponsorInfo.swap(sponsorInfo);
        RET.swap(ret);
        crewName.swap(crew);
        timestampFix = clockFix;
        versionCheck = version;
    }
};

// The end of a reply that failed: nothing of it is kept, and the wait for it ends the way a reply
// the server could not complete ends it.
void abandon(SharedState& before) {
    before.restore();
    if (!::status.isObject()) ::status = Json::Value(Json::objectValue);
    ::status["exception"] = true;
}

}  // namespace

CommandFamily::CommandFamily(char letter, std::initializer_list<Route> routes) : letter_(letter) {
    for (const Route& route : routes) routes_[route.number] = route.builtIn;
}

int CommandFamily::codeNumber(const std::string& code) {
    if (code.size() != Message::kCodeLength) return -1;
    int number = 0;
    for (size_t i = 1; i < Message::kCodeLength; ++i) {
        char c = code[i];
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

void CommandFamily::runTask(const Message* message, Json::Value& parsed) const {
    if (message == nullptr) return;
    int number = codeNumber(message->getCode());
    if (number < 0) {
        engine::logf(engine::LogLevel::Debug, "ignoring a reply whose code has no number");
        return;
    }
    if (!routes(number)) return;
    try {
        call(number, ReplyBody{message->getBody(), parsed});
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "reply %c%03d abandoned: %s", letter_, number, e.what());
    } catch (...) {
        engine::logf(engine::LogLevel::Warn, "reply %c%03d abandoned", letter_, number);
    }
}

void CommandFamily::runTask(const Message* message) const {
    if (message == nullptr) return;
    const int number = codeNumber(message->getCode());
    Json::Value parsed;
    if (number >= 0 && routes(number) && !parseBody(number, message->getBody(), parsed)) return;
    runTask(message, parsed);
}

bool CommandFamily::parseBody(int number, const std::string& body, Json::Value& out) const {
    if (!body.empty() && json::parse(body, out)) return true;
    engine::logf(engine::LogLevel::Warn, "reply %c%03d ignored: the body is not JSON", letter_, number);
    return false;
}

bool CommandFamily::registerHandler(int number, ReplyHandler handler) {
    if (!routes(number)) {
        engine::logf(engine::LogLevel::Warn, "no reply %c%03d to handle", letter_, number);
        return false;
    }
    if (handler) {
        handlers_[number] = std::move(handler);
    } else {
        handlers_.erase(number);
    }
    return true;
}

ReplyHandler CommandFamily::registeredHandler(int number) const {
    auto found = handlers_.find(number);
    return found == handlers_.end() ? ReplyHandler() : found->second;
}

void CommandFamily::call(int number, const ReplyBody& body) const {
    auto found = handlers_.find(number);
    const bool registered = found != handlers_.end() && found->second;
    auto route = routes_.find(number);
    if (!registered && route == routes_.end()) return;
    char purpose[16];
    std::snprintf(purpose, sizeof purpose, "reply %c%03d", letter_, number % 1000);
    SharedState before;
    db::Transaction transaction(purpose);
    try {
        if (registered) {
            // A copy: the handler may register another handler for its own number while it runs.
            ReplyHandler handler = found->second;
            handler(body);
        } else {
            route->second(body);
        }
    } catch (...) {
        transaction.rollBack();
        abandon(before);
        throw;
    }
    if (!transaction.commit()) abandon(before);  // a reply handled inside it failed
}

void CommandFamily::call(int number, const std::string& body) const {
    if (!routes(number)) return;
    Json::Value parsed;
    if (!parseBody(number, body, parsed)) return;
    call(number, ReplyBody{body, parsed});
}
