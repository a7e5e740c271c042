#include "net/BaseCommand.h"

#include <exception>

#include "net/Message.h"
#include "platform/engine/Log.h"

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

void CommandFamily::runTask(const Message* message) const {
    if (message == nullptr) return;
    int number = codeNumber(message->getCode());
    if (number < 0) {
        engine::logf(engine::LogLevel::Debug, "ignoring a reply whose code has no number");
        return;
    }
    if (!routes(number)) return;
    try {
        call(number, message->getBody());
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "reply %c%03d abandoned: %s", letter_, number, e.what());
    } catch (...) {
        engine::logf(engine::LogLevel::Warn, "reply %c%03d abandoned", letter_, number);
    }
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

void CommandFamily::call(int number, const std::string& body) const {
    auto found = handlers_.find(number);
    if (found != handlers_.end() && found->second) {
        // A copy: the handler may register another handler for its own number while it runs.
        ReplyHandler handler = found->second;
        handler(body);
        return;
    }
    auto route = routes_.find(number);
    if (route != routes_.end()) route->second(body);
}
