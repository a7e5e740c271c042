/*
 * Builds JSON reply texts by joining strings, with a '#' where a number is to go, and fills those
 * marks with extreme values. Nothing here parses the JSON, so numbers too large for any integer
 * type pass through as written. The page replies embed the player, sponsor and action point
 * templates, whose marks become marks of the larger reply. Those builders return their marks
 * unfilled, so a caller runs the text through the fill step before sending it, while the hostile
 * results come back already filled and paired with the reading expected of them.
 */
#include "tests/support/EdgeNumbers.h"

namespace testsupport {
namespace edge {

const std::vector<std::string>& numbers() {
    static const std::vector<std::string> all = {
        "1e300", "-1e300", "2147483648", "-2147483649", "9223372036854775808", "-9223372036854775809",
        "-0",    "-0.0",   "1e-300",     "-1e-300",     "2147483647",          "-2147483648",
    };
    return all;
}

// Compares spellings, not values: a new zero or tiny number in the list above has to be added here
// too, or `hostileResults` will expect it to read as another code.
bool readsAsZero(const std::string& number) {
    return number == "-0" || number == "-0.0" || number == "1e-300" || number == "-1e-300";
}

std::string fill(const std::string& templ, const std::string& number, bool alternate) {
    // The sign is changed in the text, so no number can overflow or lose digits: "-1e300" gives
    // "1e300", "2147483648" gives "-2147483648" and "-0" gives "0".
    const std::string other = number[0] == '-' ? number.substr(1) : "-" + number;
    std::string out;
    bool flip = false;
    for (char c : templ) {
        // Each '#' is a mark, even inside a quoted JSON string such as "60,#,70", so a template
        // cannot carry a literal '#'.
        if (c != '#') {
            out += c;
            continue;
        }
        // The first mark gets the number itself and the sign changes from mark to mark: "#,#,#"
        // filled with "5" gives "5,-5,5" when alternating and "5,5,5" otherwise.
        out += alternate && flip ? other : number;
        flip = !flip;
    }
    return out;
}

// The id is pasted in without escaping, so it must not hold quotes or backslashes; a '#' in it
// would be filled like the others.
std::string player(const std::string& pid) {
    return "{\"pid\":\"" + pid +
           "\",\"prid\":\"0\",\"pn\":\"名\",\"pc\":\"\",\"pl\":#,\"o\":#,\"d\":#,\"oq\":#,\"dq\":#,\"c\":#,"
           "\"p\":#,\"e\":#,\"a\":#,\"sl\":#,\"pt\":#,\"atc\":#,\"gc\":#,\"pts\":#,\"ttl\":#}";
}

std::string squad() {
    std::string list = "[";
    for (int i = 1; i <= 11; ++i) list += (i > 1 ? "," : "") + player("h" + std::to_string(i));
    return list + "]";
}

std::string crew() {
    std::string list = "{\"crew\":{";
    // The separator also opens the key's quote: slot 1 adds "1":"h1" and slot 2 adds ,"2":"h2".
    // There is no mark in this text, so filling leaves it as it is.
    for (int i = 1; i <= 11; ++i)
        list += (i > 1 ? ",\"" : "\"") + std::to_string(i) + "\":\"h" + std::to_string(i) + "\"";
    return list + "}}";
}

std::string clubRecord() {
    return "{\"clubName\":\"甲队\",\"usedFormation\":0,\"money\":#,\"cash\":#,\"h\":#,\"timestamp\":#,"
           "\"nextUpdateTime\":#,\"actionPoint\":#,\"actionPointMax\":#,\"trainLevel\":#,\"arenaLevel\":#,"
           "\"gameLevel\":#,\"maxTeamMemberCount\":#,\"leagueWinTimes\":#,\"pvpWinningTimes\":#,"
           "\"leagueGoalTimes\":#,\"pvpGoalTimes\":#,\"pvpWinningStreak\":#,\"pveWinningStreak\":#,"
           "\"leagueGameTimes\":#,\"pvpGameTimes\":#,\"pvpRank\":#,\"m\":#,\"vipttl\":#,\"statues\":#,"
           "\"clubFlag\":#}";
}

std::string sponsorList() {
    // The value of "sps" is a string that holds a list, not a list itself; its last mark puts the
    // edge number among the ordinary ids.
    return "{\"s\":{\"count101\":#,\"count102\":#,\"pew\":#,\"ppw\":#,\"peg\":#,\"ppg\":#,\"pps\":#,\"pes\":#"
           ","
           "\"stg\":#,\"hstg\":#},\"sps\":\"[101,102,601,602,603,604,605,606,610,611,501,#]\"}";
}

std::string actionPoints() {
    return "{\"actionPoint\":#,\"actionPointMax\":#,\"c\":#,\"m\":\"#\",\"nextUpdateTime\":#,\"timestamp\":#,"
           "\"sms\":#,\"vip\":#}";
}

std::string matchResult(int type) {
    // The match type is written in directly and stays an ordinary number whatever the marks are
    // filled with. The marks in "glog" and "golog" sit between plain values inside strings, so
    // filling with 1e300 makes "60,1e300,70".
    return "{\"t\":" + std::to_string(type) +
           ",\"hs\":#,\"gs\":#,\"gate\":#,\"bonus\":#,\"sbm\":#,\"sbc\":#,\"pb\":#,\"pchange\":#,\"b\":#,"
           "\"xpList\":[#,#,#,#,#,#,#,#,#,#,#],\"gps\":[#,#,1],\"gn1\":[\"甲\"],\"gn2\":[\"乙\"],"
           "\"gn3\":[\"丙\"],\"gn4\":\"丁\",\"glog\":\"60,#,70\",\"golog\":\"0,#;1,#;0,44\",\"gtn\":\"对手\","
           "\"flag\":#,\"f\":\"u9\",\"p\":1}";
}

const std::vector<std::pair<std::string, std::string>>& pageReplies() {
    // Has to stand before the table below, whose initialiser copies it into two of the replies.
    static const std::string club =
        "{\"clubID\":\"c1\",\"clubName\":\"乙队\",\"nickName\":\"k\",\"power\":#,\"pvpRank\":#,"
        "\"gameLevel\":#,\"flag\":#}";
    // Built once, on the first call, and handed out by reference. In "a005" the club is JSON text
    // escaped inside a string; its marks are filled all the same, because filling works on the raw
    // text.
    static const std::vector<std::pair<std::string, std::string>> replies = {
        {"g002",
         "{\"result\":[{\"guestClubName\":\"a\",\"atHome\":true,\"h\":#,\"g\":#}],\"schedule\":[\"b\"],"
         "\"gameAtHome\":[true],\"p\":{\"b\":#},\"roundCount\":{\"player\":#,\"b\":#},"
         "\"scoreboard\":{\"player\":#,\"b\":#},\"w\":{\"b\":#},\"d\":{\"b\":#},\"l\":{\"b\":#}}"},
        {"g003",
         "{\"rht\":#,\"rlt\":#,\"hmt\":#,\"lmt\":#,\"hapf\":#,\"lapf\":#,\"htn\":\"甲\",\"ltn\":\"乙\","
         "\"hp\":#,\"lp\":#,\"i\":#,\"highEndBonus\":{\"xp\":#,\"cash\":#,\"money\":#},"
         "\"lowEndBonus\":{\"xp\":#,\"cash\":#,\"money\":#},\"s\":#}"},
        {"g004",
         "{\"r\":[{\"c\":\"a\",\"s\":#},{\"c\":\"甲队\",\"s\":#}],\"h\":#,\"g\":#,\"b\":#,\"p\":#,"
         "\"t\":#,\"ex\":1,\"m\":#,\"a\":#}"},
        {"g005", "{\"ret\":0}"},
        {"g006", "{\"ret\":0,\"step\":#,\"hstep\":#,\"stage\":#,\"hstage\":#,"
                 "\"conquerRate\":{\"1\":#,\"9\":#},\"prefectGame\":[#,101]}"},
        {"p003",
         "{\"ret\":0,\"bonus\":{\"1\":{\"c\":#,\"t\":0,\"n\":#},\"4\":{\"c\":#,\"t\":3,\"n\":#},"
         "\"7\":{\"c\":#,\"t\":4,\"n\":#},\"9\":{\"c\":#,\"t\":6,\"n\":#}}}"},
        {"p004", "{\"ret\":0,\"req\":#,\"msg\":\"m\"}"},
        {"p002", "{\"ret\":0,\"p\":\"h9\",\"i\":" + player("h9") + "}"},
        {"s004", "{\"ret\":0,\"results\":[" + player("o1") + "]}"},
        {"s008", "{\"ret\":0,\"player\":{\"enhancedDefenseQuality\":#,\"enhancedOffenseQuality\":#}}"},
        {"s009", "{\"ret\":0,\"player\":" + player("h2") + "}"},
        {"s010", "{\"ret\":0,\"player\":{\"pid\":\"h1\",\"sl\":#,\"d\":#,\"o\":#}}"},
        {"s011", "{\"ret\":0,\"money\":#}"},
        {"s012", "{\"transferList\":[" + player("o2") + "]}"},
        {"s015", "{\"ret\":0,\"pid\":\"h3\",\"d\":#,\"o\":#}"},
        {"s016", "{\"ttl\":#}"},
        {"s020", "{\"ret\":0,\"money\":#,\"honor\":#}"},
        {"s099", "{\"ret\":0,\"xp\":#}"},
        {"s111", "{\"ret\":0,\"money\":#,\"honor\":#}"},
        {"t004", "{\"ret\":0,\"ap\":#,\"xpList\":[#,#,#]}"},
        {"t006", player("h7")},
        {"t007", "{\"age\":#,\"iq\":#}"},
        {"t010", "[{\"pid\":\"h8\",\"pl\":#,\"o\":#,\"d\":#,\"e\":#,\"sl\":#}]"},
        {"x001", sponsorList()},
        {"x002", "{\"ret\":0,\"sps\":#}"},
        {"x003", "{\"ret\":0,\"s\":{\"w\":#,\"l\":#,\"d\":#,\"g\":#},\"r\":#}"},
        {"a001", actionPoints()},
        {"a005", "{\"ret\":0,\"c\":\"{\\\"clubID\\\":\\\"c9\\\",\\\"power\\\":#,\\\"pvpRank\\\":#}\"}"},
        {"a007", "[" + club + "]"},
        {"a010", "[" + club + "]"},
        {"a014", "{\"ret\":0,\"report\":{\"m\":#,\"c\":#,\"w\":#,\"r\":#}}"},
        {"v001", "{\"ret\":0,\"msg\":\"m\"}"},
    };
    return replies;
}

std::vector<HostileReply> hostileResults(const std::string& templ, const std::string& withoutCode) {
    std::vector<HostileReply> replies;
    // Of the twelve numbers, four read as zero and so as success; the other eight must show up as
    // some other code.
    for (const std::string& number : numbers())
        replies.push_back({fill(templ, number), readsAsZero(number) ? Reads::Success : Reads::OtherCode});
    // Valid JSON of the wrong type, so the code is what cannot be read, not the whole body. The
    // quoted "0" belongs here: it is a string, although its text looks like the success code.
    for (const char* mistyped : {"\"0\"", "[0]", "true", "{}"}) replies.push_back({fill(templ, mistyped), Reads::Unreadable});
    // A null code and a missing one are both expected to read like 0.
    replies.push_back({fill(templ, "null"), Reads::Success});
    replies.push_back({withoutCode, Reads::Success});
    replies.push_back({"", Reads::NoAnswer});
    return replies;
}

}  // namespace edge
}  // namespace testsupport
