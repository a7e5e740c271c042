#pragma once
// The kinds of match the server decides, and where the playback script of each is kept.
#include <optional>
#include <string>

enum class MatchType : int {
    League = 1,     // league fixture
    Ranked = 2,     // ranked (player against player)
    Challenge = 3,  // daily challenge
    Group = 5,      // group league
    Road = 6,       // road campaign
};

// The match type of a "t" code; empty for any code outside 1, 2, 3, 5, 6.
std::optional<MatchType> matchTypeFromCode(int code);

// Config key that holds the unwatched script of a match type: "pve_json", "pvp_json",
// "challenge_json", "group_json", "road_json". Empty (never an empty text) for a "t" code, or a value
// cast to MatchType, that names no match type, so nothing is ever stored under an empty key.
std::optional<std::string> matchScriptKey(int code);
inline std::optional<std::string> matchScriptKey(MatchType type) {
    return matchScriptKey(static_cast<int>(type));
}
