#include "net/BaseCommand.h"

#include <cstdio>
#include <cstring>
#include <deque>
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

// Whether two values are the same, reals by their bits (0.0 and -0.0 are equal but not the same).
bool same(const Json::Value& a, const Json::Value& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Json::realValue: {
        const double x = a.asDouble();
        const double y = b.asDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Json::arrayValue:
    case Json::objectValue: {
        if (a.size() != b.size()) return false;
        const bool object = a.isObject();
        const auto aEnd = a.end();
        for (auto i = a.begin(), j = b.begin(); i != aEnd; ++i, ++j) {
            if (object) {
                const char* iEnd = nullptr;
                const char* jEnd = nullptr;
                const char* iName = i.memberName(&iEnd);
                const char* jName = j.memberName(&jEnd);
                if (iEnd - iName != jEnd - jName || std::memcmp(iName, jName, iEnd - iName) != 0) return false;
            }
            if (!same(*i, *j)) return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

// Brings `kept` to the value of `now`, copying only the members that differ: the shared state changes
// little from one reply to the next, and a whole copy of it before every reply costs more than most
// replies.
void bringUpToDate(Json::Value& kept, const Json::Value& now) {
    if (same(kept, now)) return;
    if (!kept.isObject() || !now.isObject()) {
        kept = now;
        return;
    }
    std::vector<std::string> gone;
    for (auto member = kept.begin(); member != kept.end(); ++member) {
        const char* end = nullptr;
        const char* name = member.memberName(&end);
        if (now.find(name, end) == nullptr) gone.emplace_back(name, end);
    }
    for (const std::string& name : gone) kept.removeMember(name.data(), name.data() + name.size(), nullptr);
    for (auto member = now.begin(); member != now.end(); ++member) {
        const char* end = nullptr;
        const char* name = member.memberName(&end);
        bringUpToDate(*kept.demand(name, end), *member);
    }
}

template <typename T>
void bringUpToDate(T& kept, const T& now) {
    if (kept != now) kept = now;
}

// The shared state a handler may change, as it was before the reply: a reply that fails puts it back,
// so that memory agrees with the rolled-back cache.
struct SharedState {
    Json::Value status;
    Json::Value clubInfo;
    Json::Value sponsorInfo;
    std::map<std::string, int> ret;
    std::vector<std::string> crew;
    int clockFix = 0;
    int version = 0;

    void take() {
        bringUpToDate(status, ::status);
        bringUpToDate(clubInfo, ::clubInfo);
        bringUpToDate(sponsorInfo, ::sponsorInfo);
        bringUpToDate(ret, RET);
        bringUpToDate(crew, crewName);
        clockFix = timestampFix;
        version = versionCheck;
    }

    void restore() const {
        ::status = status;
        ::clubInfo = clubInfo;
        ::sponsorInfo = sponsorInfo;
        RET = ret;
        crewName = crew;
        timestampFix = clockFix;
        versionCheck = version;
    }
};

// The state before each reply now running, one per depth (a reply may be handled inside another). Each
// is kept from one reply to the next, so that taking it copies only what changed since.
class SharedStateTaken {
public:
    SharedStateTaken() {
        static std::deque<SharedState> taken;
        if (taken.size() <= depth_) taken.emplace_back();
        state_ = &taken[depth_++];
        state_->take();
    }
    ~SharedStateTaken() { --depth_; }
    SharedStateTaken(const SharedStateTaken&) = delete;
    SharedStateTaken& operator=(const SharedStateTaken&) = delete;

    const SharedState& state() const { return *state_; }

private:
    static inline size_t depth_ = 0;
    SharedState* state_;
};

// The end of a reply that failed: nothing of it is kept, and the wait for it ends the way a reply
// the server could not complete ends it.
void abandon(const SharedState& before) {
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
    char code[8];
    std::snprintf(code, sizeof code, "%c%03d", letter_, number % 1000);
    char purpose[16];
    std::snprintf(purpose, sizeof purpose, "reply %s", code);
    SharedStateTaken before;
    db::Transaction transaction(purpose);
    try {
        if (registered) {
            // A copy: the handler may register another handler for its own number while it runs.
            ReplyHandler handler = found->second;
            handler(body);
        } else if (const Result result = route->second(body)) {
            RET[code] = *result;
        }
    } catch (...) {
        transaction.rollBack();
        abandon(before.state());
        throw;
    }
    if (!transaction.commit()) abandon(before.state());  // a reply handled inside it failed
}

void CommandFamily::call(int number, const std::string& body) const {
    if (!routes(number)) return;
    Json::Value parsed;
    if (!parseBody(number, body, parsed)) return;
    call(number, ReplyBody{body, parsed});
}
