#include "net/SocketHandler.h"

#include <cctype>
#include <exception>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "net/AuthCommand.h"
#include "net/ClubCommand.h"
#include "net/MatchupCommand.h"
#include "net/Message.h"
#include "net/SponsorCommand.h"
#include "net/TeamCommand.h"
#include "net/TradeCommand.h"
#include "net/UtilsCommand.h"
#include "net/VoucherCommand.h"
#include "platform/engine/Log.h"

namespace {

// Logged reply bodies are cut here (a UTF-8 character is never split).
constexpr size_t kLoggedBodyBytes = 2048;
const char* const kCredentialKeys[] = {"uuid", "password", "sno", "userid", "gameAccountList"};
const char* const kMask = "***";

bool sameIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return i == a.size() && b[i] == '\0';
}

bool isCredentialKey(const std::string& key) {
    for (const char* credential : kCredentialKeys) {
        if (sameIgnoringCase(key, credential)) return true;
    }
    return false;
}

// True when a text mentions a credential key in any letter case.
bool mentionsCredential(const std::string& text) {
    std::string lower;
    lower.reserve(text.size());
    for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const char* credential : kCredentialKeys) {
        std::string key(credential);
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.find(key) != std::string::npos) return true;
    }
    return false;
}

void maskText(Json::Value& value, int depth);

void maskValue(Json::Value& value, int depth) {
    if (depth > 64) {  // deeper than any reply: give nothing away
        value = kMask;
        return;
    }
    if (value.isObject()) {
        for (const std::string& key : value.getMemberNames()) {
            Json::Value& member = value[key];
            if (isCredentialKey(key)) {
                member = kMask;
            } else {
                maskValue(member, depth + 1);
            }
        }
    } else if (value.isArray()) {
        for (Json::Value& element : value) maskValue(element, depth + 1);
    } else if (value.isString()) {
        maskText(value, depth);
    }
}

// A text that names a credential is masked inside when it holds JSON, else replaced whole.
void maskText(Json::Value& value, int depth) {
    const std::string text = value.asString();
    if (!mentionsCredential(text)) return;
    Json::Value inner;
    if (json::parse(text, inner) && (inner.isObject() || inner.isArray())) {
        maskValue(inner, depth + 1);
        value = json::writeCompact(inner);
    } else {
        value = kMask;
    }
}

std::string cutForLog(const std::string& text) {
    if (text.size() <= kLoggedBodyBytes) return text;
    size_t end = kLoggedBodyBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "... (" + std::to_string(text.size()) + " bytes)";
}

void dispatch(char letter, Message* message) {
    switch (letter) {
        case 'a':
            UtilsCommand::runTask(message);
            break;
        case 'g':
            MatchupCommand::runTask(message);
            break;
        case 'i':
            AuthCommand::runTask(message);
            break;
        case 'p':
            TradeCommand::runTask(message);
            break;
        case 's':
            ClubCommand::runTask(message);
            break;
        case 't':
            TeamCommand::runTask(message);
            break;
        case 'v':
            VoucherCommand::runTask(message);
            break;
        case 'x':
            SponsorCommand::runTask(message);
            break;
        default:
            break;
    }
}

}  // namespace

void SocketHandler::maskCredentials(Json::Value& value) { maskValue(value, 0); }

namespace {

// Members that carry a credential under a short name in one reply only: the order serial number of
// "p001" ("s") and the opponent's user id of "g001" ("f").
void maskCodeCredentials(const std::string& code, Json::Value& parsed) {
    static const std::pair<const char*, const char*> kShortNames[] = {{"p001", "s"}, {"g001", "f"}};
    if (!parsed.isObject()) return;
    for (const auto& entry : kShortNames) {
        if (code == entry.first && parsed.isMember(entry.second)) parsed[entry.second] = kMask;
    }
}

// The log line of a reply whose body has been parsed (`parsed` false: it did not parse).
std::string describe(const std::string& code, const std::string& body, bool parsedOk, Json::Value parsed) {
    if (body.empty()) return "reply " + code + " without a body";
    if (!parsedOk) return "reply " + code + ": body is not JSON (" + std::to_string(body.size()) + " bytes)";
    if (!parsed.isObject() && !parsed.isArray()) return "reply " + code + ": body is not an object or array";
    SocketHandler::maskCredentials(parsed);
    maskCodeCredentials(code, parsed);
    return "reply " + code + " " + cutForLog(json::writeCompact(parsed));
}

}  // namespace

std::string SocketHandler::logText(const std::string& code, const std::string& body) {
    Json::Value parsed;
    bool ok = !body.empty() && json::parse(body, parsed);
    return describe(code, body, ok, std::move(parsed));
}

void SocketHandler::messageReceived(Message* message) {
    if (message == nullptr) return;
    try {
        const std::string& code = message->getCode();
        const std::string& body = message->getBody();
        Json::Value parsed;
        bool ok = !body.empty() && json::parse(body, parsed);
        engine::log(engine::LogLevel::Info, describe(code, body, ok, parsed));
        if (!ok) return;
        if (parsed.isObject()) {
            static const char kRet[] = "ret";
            const Json::Value* ret = parsed.find(kRet, kRet + 3);
            if (ret != nullptr && !ret->isNull() && json::asDouble(*ret) == 2.0) {
                status["exception"] = true;
                return;
            }
        } else if (!parsed.isArray()) {
            return;
        }
        if (code.empty()) return;
        dispatch(code[0], message);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "reply dropped: %s", e.what());
    } catch (...) {
        engine::log(engine::LogLevel::Warn, "reply dropped");
    }
}
