/*
 * Builds the exact bytes of server replies and the way they are cut into writes. The line
 * functions make text, and whole, split and together wrap such text into chunks with their pauses.
 */
#include "tests/support/ReplyBuilder.h"

#include <stdexcept>

#include "app/JsonUtil.h"

namespace testsupport {
namespace replies {

std::string crlfLine(const std::string& code, const Json::Value& body) {
    return code + json::writeCompact(body) + "\r\n";
}

std::string longLine(const std::string& code, size_t length, size_t straddle) {
    const std::string head = code + "{\"t\":\"";
    const std::string tail = "\"}\n";
    const std::string wide = "\xe7\x90\x83";  // 球
    // With a four-byte code, head is 10 bytes. For length 600 and straddle 512 that means 501 a's,
    // the character at offsets 511 to 513, 83 b's and 3 bytes of tail. The check keeps these
    // unsigned subtractions from wrapping.
    if (straddle < head.size() + 1 || straddle + 2 + tail.size() > length) {
        throw std::invalid_argument("longLine: the character does not fit where asked");
    }
    std::string text = head;
    text.append(straddle - 1 - head.size(), 'a');
    text += wide;  // bytes straddle-1, straddle, straddle+1
    text.append(length - tail.size() - text.size(), 'b');
    text += tail;
    return text;
}

// Drops a four-byte code and the line feed.
std::string longLineBody(const std::string& line) { return line.substr(4, line.size() - 5); }

Reply whole(const std::string& bytes) { return {Chunk{bytes, 0}}; }

Reply split(const std::string& bytes, const std::vector<size_t>& cuts, int pauseMs) {
    Reply reply;
    size_t start = 0;
    for (size_t cut : cuts) {
        if (cut <= start || cut >= bytes.size())
            throw std::invalid_argument("split: cuts must grow inside the text");
        reply.push_back(Chunk{bytes.substr(start, cut - start), pauseMs});
        start = cut;
    }
    reply.push_back(Chunk{bytes.substr(start), 0});
    return reply;
}

Reply together(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l;
    return whole(bytes);
}

}  // namespace replies
}  // namespace testsupport
