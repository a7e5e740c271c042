/*
 * Swaps the handlers behind chosen reply codes for ones that log each call, and puts the earlier
 * handlers back on destruction. The first letter of a code selects the command family, whose
 * static functions then read and set the handler by number. Handlers are registered per family
 * rather than per object, so a recorder affects whatever dispatches through that family while it
 * lives.
 */
#pragma once
// Test handlers installed behind reply codes for the life of the object: each records the body it is
// given (and may then run an action); the handlers that were installed before come back afterwards.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "net/AuthCommand.h"
#include "net/BaseCommand.h"
#include "net/ClubCommand.h"
#include "net/MatchupCommand.h"
#include "net/SponsorCommand.h"
#include "net/TeamCommand.h"
#include "net/TradeCommand.h"
#include "net/UtilsCommand.h"
#include "net/VoucherCommand.h"

struct FamilyFunctions {
    bool (*registerHandler)(int, ReplyHandler) = nullptr;
    ReplyHandler (*registeredHandler)(int) = nullptr;
};

inline FamilyFunctions familyOf(char letter) {
    switch (letter) {
        case 'a':
            return {&UtilsCommand::registerHandler, &UtilsCommand::registeredHandler};
        case 'g':
            return {&MatchupCommand::registerHandler, &MatchupCommand::registeredHandler};
        case 'i':
            return {&AuthCommand::registerHandler, &AuthCommand::registeredHandler};
        case 'p':
            return {&TradeCommand::registerHandler, &TradeCommand::registeredHandler};
        case 's':
            return {&ClubCommand::registerHandler, &ClubCommand::registeredHandler};
        case 't':
            return {&TeamCommand::registerHandler, &TeamCommand::registeredHandler};
        case 'v':
            return {&VoucherCommand::registerHandler, &VoucherCommand::registeredHandler};
        case 'x':
            return {&SponsorCommand::registerHandler, &SponsorCommand::registeredHandler};
        default:
            // Both pointers stay null for an unlisted letter. RecordingHandlers calls them
            // unchecked, so its codes must start with a letter handled above.
            return {};
    }
}

class RecordingHandlers {
public:
    using Action = std::function<void(const ReplyBody& body)>;

    explicit RecordingHandlers(const std::vector<std::string>& codes) {
        for (const std::string& code : codes) {
            FamilyFunctions family = familyOf(code[0]);
            int number = CommandFamily::codeNumber(code);
            // Must be read before the registration below, which replaces it. List each code once,
            // since a repeat would save this object's own handler as the previous one.
            previous_.emplace_back(code, family.registeredHandler(number));
            family.registerHandler(number, [this, code](const ReplyBody& body) {
                // Recorded before the action runs, so an action already sees its own call in the
                // list.
                calls.emplace_back(code, body.text);
                // Looked up at call time, so an action may be set or replaced after construction.
                auto action = actions_.find(code);
                if (action != actions_.end()) action->second(body);
            });
        }
    }
    ~RecordingHandlers() {
        for (auto& [code, handler] : previous_) {
            familyOf(code[0]).registerHandler(CommandFamily::codeNumber(code), handler);
        }
    }
    // The installed handlers hold this object's address, so it must stay in place until the
    // destructor removes them.
    RecordingHandlers(const RecordingHandlers&) = delete;
    RecordingHandlers& operator=(const RecordingHandlers&) = delete;

    void setAction(const std::string& code, Action action) { actions_[code] = std::move(action); }
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const auto& call : calls) out.push_back(call.first);
        return out;
    }

    // Pairs of code and body in order of arrival, across all the recorded codes.
    std::vector<std::pair<std::string, std::string>> calls;

private:
    std::vector<std::pair<std::string, ReplyHandler>> previous_;
    std::map<std::string, Action> actions_;
};
