/*
 * Maps the server's match code to a type and to a config key through two separate switches over
 * the same codes, so a new kind of match needs a case in both. Code 4 is in neither and gives an
 * empty optional.
 */
#include "data/MatchType.h"

std::optional<MatchType> matchTypeFromCode(int code) {
    switch (code) {
        case 1:
            return MatchType::League;
        case 2:
            return MatchType::Ranked;
        case 3:
            return MatchType::Challenge;
        case 5:
            return MatchType::Group;
        case 6:
            return MatchType::Road;
        default:
            return std::nullopt;
    }
}

std::optional<std::string> matchScriptKey(int code) {
    switch (code) {
        case 1:
            return std::string("pve_json");
        case 2:
            return std::string("pvp_json");
        case 3:
            return std::string("challenge_json");
        case 5:
            return std::string("group_json");
        case 6:
            return std::string("road_json");
        default:
            return std::nullopt;
    }
}
