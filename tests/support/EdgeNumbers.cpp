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

bool readsAsZero(const std::string& number) {
    return number == "-0" || number == "-0.0" || number == "1e-300" || number == "-1e-300";
}

std::string fill(const std::string& templ, const std::string& number, bool alternate) {
    const std::string other = number[0] == '-' ? number.substr(1) : "-" + number;
    std::string out;
    bool flip = false;
    for (char c : templ) {
        if (c != '#') {
            out += c;
            continue;
        }
        out += alternate && flip ? other : number;
        flip = !flip;
    }
    return out;
}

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
    return "{\"s\":{\"count101\":#,\"count102\":#,\"pew\":#,\"ppw\":#,\"peg\":#,\"ppg\":#,\"pps\":#,\"pes\":#"
           ","
           "\"stg\":#,\"hstg\":#},\"sps\":\"[101,102,601,602,603,604,605,606,610,611,501,#]\"}";
}

std::string actionPoints() {
    return "{\"actionPoint\":#,\"actionPointMax\":#,\"c\":#,\"m\":\"#\",\"nextUpdateTime\":#,\"timestamp\":#,"
           "\"sms\":#,\"vip\":#}";
}

std::string matchResult(int type) {
    return "{\"t\":" + std::to_string(type) +
           ",\"hs\":#,\"gs\":#,\"gate\":#,\"bonus\":#,\"sbm\":#,\"sbc\":#,\"pb\":#,\"pchange\":#,\"b\":#,"
           "\"xpList\":[#,#,#,#,#,#,#,#,#,#,#],\"gps\":[#,#,1],\"gn1\":[\"甲\"],\"gn2\":[\"乙\"],"
           "\"gn3\":[\"丙\"],\"gn4\":\"丁\",\"glog\":\"60,#,70\",\"golog\":\"0,#;1,#;0,44\",\"gtn\":\"对手\","
           "\"flag\":#,\"f\":\"u9\",\"p\":1}";
}

std::vector<HostileReply> hostileResults(const std::string& templ, const std::string& withoutCode) {
    std::vector<HostileReply> replies;
    for (const std::string& number : numbers())
        replies.push_back({fill(templ, number), readsAsZero(number) ? Reads::Success : Reads::OtherCode});
    for (const char* mistyped : {"\"0\"", "[0]", "true", "{}"}) replies.push_back({fill(templ, mistyped), Reads::Unreadable});
    replies.push_back({fill(templ, "null"), Reads::Success});
    replies.push_back({withoutCode, Reads::Success});
    replies.push_back({"", Reads::NoAnswer});
    return replies;
}

}  // namespace edge
}  // namespace testsupport
