#pragma once
// The group league's honour-point prizes as the exchange panel reads them from status
// "groupExchangeInfo" (the "bonus" object of the "p003" reply, keys "1" to "9"): price "c" in honour
// points, kind "t" 0 to 6 and "n" (the player class for kind 0, the player template for kind 1, the
// amount otherwise), with the row text, icon and success text of each kind.
#include <string>

namespace groupprize {

constexpr int kFirst = 1;
constexpr int kLast = 9;

struct Prize {
    bool present = false;  // the entry is an object whose members are numbers (missing ones read 0)
    int cost = 0;          // "c"
    int type = 0;          // "t"
    int amount = 0;        // "n"
};

// Entry `key` of status "groupExchangeInfo"; not present for a key outside 1-9, when it is missing, not an
// object, or has a member "c", "t" or "n" that is not a number.
Prize prizeAt(int key);

// True for the kinds 0 to 6.
bool knownType(int type);
// The class word of a random player of class 1 to 9 ("业余球员" ... "史诗球员"); empty for any other.
std::string classWord(int playerClass);
// The row's name text; empty for an unknown kind.
std::string rowText(const Prize& prize);
// The row's icon frame; empty (no icon) for an unknown kind.
std::string iconFrame(int type);
// The tip after a granted exchange: by kind, `message` being the server's text (the player's name for
// kinds 0 and 1); for an unknown kind or an entry not present the new honour line "当前荣耀点数: <honour>".
std::string successText(const Prize& prize, const std::string& message, int honour);
// "当前荣耀点数: <honour>".
std::string honourLine(int honour);

}  // namespace groupprize
