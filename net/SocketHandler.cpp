#include "net/SocketHandler.h"

#include <cctype>
#include <exception>
#include <string_view>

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
// The credential keys in lower case; a key or text matches them in any letter case.
const char* const kCredentialKeys[] = {"uuid", "password", "sno", "userid", "gameaccountlist"};
const char* const kMask = "***";

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool isCredentialKey(std::string_view key) {
    for (const char* credential : kCredentialKeys) {
        const std::string_view expected(credential);
        if (key.size() != expected.size()) continue;
        size_t i = 0;
        while (i < key.size() && lower(key[i]) == expected[i]) ++i;
        if (i == key.size()) return true;
    }
    return false;
}

// True when `text` holds `key` (lower case) in any letter case.
bool containsIgnoringCase(std::string_view text, std::string_view key) {
    if (text.size() < key.size()) return false;
    for (size_t at = 0; at + key.size() <= text.size(); ++at) {
        size_t i = 0;
        while (i < key.size() && lower(text[at + i]) == key[i]) ++i;
        if (i == key.size()) return true;
    }
    return false;
}

// True when a text mentions a credential key in any letter case.
bool mentionsCredential(std::string_view text) {
    for (const char* key : kCredentialKeys) {
        if (containsIgnoringCase(text, key)) return true;
    }
    return false;
}

// Nesting past which a logged value is masked whole.
constexpr int kMaskDepth = 64;

// True when masking would change anything in the value: the read-only twin of `maskValue`, so that
// a reply without credentials is written for the log as it is, without a copy.
bool needsMasking(const Json::Value& value, int depth) {
    if (depth > kMaskDepth) return true;
    if (value.isObject()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const char* end = nullptr;
            const char* key = it.memberName(&end);
            if (isCredentialKey(std::string_view(key, static_cast<size_t>(end - key))) ||
                needsMasking(*it, depth + 1)) {
                return true;
            }
        }
    } else if (value.isArray()) {
        for (const Json::Value& element : value) {
            if (needsMasking(element, depth + 1)) return true;
        }
    } else if (value.isString()) {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (value.getString(&begin, &end) &&
            mentionsCredential(std::string_view(begin, static_cast<size_t>(end - begin)))) {
            return true;
        }
    }
    return false;
}

void maskText(Json::Value& value, int depth);

void maskValue(Json::Value& value, int depth) {
    if (depth > kMaskDepth) {  // deeper than any reply: give nothing away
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

void dispatch(char letter, Message* message, Json::Value& parsed) {
    switch (letter) {
        case 'a':
            UtilsCommand::runTask(message, parsed);
            break;
        case 'g':
            MatchupCommand::runTask(message, parsed);
            break;
        case 'i':
            AuthCommand::runTask(message, parsed);
            break;
        case 'p':
            TradeCommand::runTask(message, parsed);
            break;
        case 's':
            ClubCommand::runTask(message, parsed);
            break;
        case 't':
            TeamCommand::runTask(message, parsed);
            break;
        case 'v':
            VoucherCommand::runTask(message, parsed);
            break;
        case 'x':
            SponsorCommand::runTask(message, parsed);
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
const std::pair<const char*, const char*> kShortNames[] = {{"p001", "s"}, {"g001", "f"}};

bool hasCodeCredentials(const std::string& code, const Json::Value& parsed) {
    if (!parsed.isObject()) return false;
    for (const auto& entry : kShortNames) {
        if (code == entry.first && parsed.isMember(entry.second)) return true;
    }
    return false;
}

void maskCodeCredentials(const std::string& code, Json::Value& parsed) {
    if (!parsed.isObject()) return;
    for (const auto& entry : kShortNames) {
        if (code == entry.first && parsed.isMember(entry.second)) parsed[entry.second] = kMask;
    }
}

// The log line of a reply whose body has been parsed (`parsedOk` false: it did not parse). The tree
// is copied and masked only when it holds something to mask.
std::string describe(const std::string& code, const std::string& body, bool parsedOk,
                     const Json::Value& parsed) {
    if (body.empty()) return "reply " + code + " without a body";
    if (!parsedOk) return "reply " + code + ": body is not JSON (" + std::to_string(body.size()) + " bytes)";
    if (!parsed.isObject() && !parsed.isArray()) return "reply " + code + ": body is not an object or array";
    if (!needsMasking(parsed, 0) && !hasCodeCredentials(code, parsed)) {
        return "reply " + code + " " + cutForLog(json::writeCompact(parsed));
    }
    Json::Value masked = parsed;
    SocketHandler::maskCredentials(masked);
    maskCodeCredentials(code, masked);
    return "reply " + code + " " + cutForLog(json::writeCompact(masked));
}

}  // namespace

namespace {

// A reply that could not be read at all (a "ret" that is not a number) ends the wait for it the way
// a reply the server could not complete does.
void unreadable() {
    if (!status.isObject()) status = Json::Value(Json::objectValue);
    status["exception"] = true;
}

}  // namespace

std::string SocketHandler::logText(const std::string& code, const std::string& body) {
    Json::Value parsed;
    bool ok = !body.empty() && json::parse(body, parsed);
    return describe(code, body, ok, parsed);
}

void SocketHandler::messageReceived(Message* message) {
    if (message == nullptr) return;
    try {
        const std::string& code = message->getCode();
        const std::string& body = message->getBody();
        Json::Value parsed;
        bool ok = !body.empty() && json::parse(body, parsed);
        // The line is built only when it will be written.
        if (engine::logEnabled(engine::LogLevel::Info)) {
            engine::log(engine::LogLevel::Info, describe(code, body, ok, parsed));
        }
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
        dispatch(code[0], message, parsed);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "reply dropped: %s", e.what());
        unreadable();
    } catch (...) {
        engine::log(engine::LogLevel::Warn, "reply dropped");
        unreadable();
    }
}
