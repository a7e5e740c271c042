#pragma once
// Numbers at and beyond the edges of every range, and reply templates that carry one in every
// numeric member, for the tests that feed them to the handlers and the screens.
//
// A template holds '#' where the number goes; `fill` puts it in (with `alternate`, every second one
// gets the number of the other sign).
#include <string>
#include <utility>
#include <vector>

namespace testsupport {
namespace edge {

// 1e300, -1e300, 2^31, -2^31 - 1, 2^63, -2^63 - 1, -0, -0.0, 1e-300, -1e-300, INT_MAX, INT_MIN, as
// the server would write them.
const std::vector<std::string>& numbers();
// True for the numbers that read as 0 (the zeros and the tiny ones).
bool readsAsZero(const std::string& number);

std::string fill(const std::string& templ, const std::string& number, bool alternate = false);

// A player object of the squad, scout and transfer replies.
std::string player(const std::string& pid);
// "t001": the players h1 to h11.
std::string squad();
// "t005": h1 to h11 in slots 1 to 11.
std::string crew();
// "s001": the club record (formation 0, every counter a number).
std::string clubRecord();
// "x001": the sponsor counters and a claimable list of every kind of sponsor.
std::string sponsorList();
// "a001": the action points, coupons, gold, refill time and server time.
std::string actionPoints();
// "g001" of a match type.
std::string matchResult(int type);

// Replies to what the pages ask for, each a success carrying a number (or '#') in every numeric
// member: code and body template.
const std::vector<std::pair<std::string, std::string>>& pageReplies();

// What a reply with a hostile result code reads as on the page that waits for it: 0, another code,
// nothing its handler can read (the server-exception path), or no answer (silence, or a body whose
// handler writes no code).
enum class Reads { Success, OtherCode, Unreadable, NoAnswer };
struct HostileReply {
    std::string body;  // "" for silence
    Reads reads;
};
// Result codes at the edges, of the wrong types, null and missing, and silence: `templ` with its '#'
// replaced, and `withoutCode` (the reply without its code).
std::vector<HostileReply> hostileResults(const std::string& templ, const std::string& withoutCode);

}  // namespace edge
}  // namespace testsupport
