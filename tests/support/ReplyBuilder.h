#pragma once
// Building game-server replies as the bytes a server writes, apart from any socket handling. The plain
// line forms are shared with the stand-in server program (tools/replies/Lines.h); the hostile and
// split forms here are the double's own. Depends only on the JSON helpers.
//
// A `Reply` is a list of writes: each `Chunk` is written whole, then the server waits `pauseMs`
// milliseconds before the next one.
#include <json/json.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tools/replies/Lines.h"

namespace testsupport {

struct Chunk {
    std::string bytes;
    int pauseMs = 0;
};
using Reply = std::vector<Chunk>;

namespace replies {

// Code + compact JSON of the body + line feed (the well-behaved form); code + the body bytes as given +
// line feed (non-JSON, scalars, anything); {"ret": ret} as a line.
using standin::line;
using standin::rawLine;
using standin::retLine;
// Code + compact JSON + carriage return + line feed.
std::string crlfLine(const std::string& code, const Json::Value& body);
// A line of exactly `length` bytes (line feed included), an object {"t": "..."} whose text is filled with
// ASCII and one 3-byte UTF-8 character ("球") that starts one byte before `straddle`, so that a read
// cut at byte `straddle` of the line cuts the character.
std::string longLine(const std::string& code, size_t length, size_t straddle = 512);
// The body text `longLine` puts inside the line (for comparing what the client received).
std::string longLineBody(const std::string& line);

// One write.
Reply whole(const std::string& bytes);
// The bytes cut at the given offsets, one write per piece, `pauseMs` after each piece but the last.
Reply split(const std::string& bytes, const std::vector<size_t>& cuts, int pauseMs);
// Several lines in one write.
Reply together(const std::vector<std::string>& lines);

}  // namespace replies
}  // namespace testsupport
