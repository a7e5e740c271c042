/*
 * Checks how a byte stream is cut into reply lines, each a four-character code followed by a body
 * and ended by a line feed. The tests feed the same text in pieces of different sizes and compare
 * the messages handed to the callback. The accumulator keeps an unfinished line between calls, so
 * pending() is checked along with the messages.
 */
#include "net/Message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace {

struct Line {
    std::string code;
    std::string body;
    bool operator==(const Line& o) const { return code == o.code && body == o.body; }
};

// Lives in the namespace of Line so that GoogleTest finds it and prints readable values on a
// failure.
std::ostream& operator<<(std::ostream& out, const Line& line) { return out << line.code << "|" << line.body; }

// Feeds the stream in pieces of the given sizes (cycled).
std::vector<Line> feedInPieces(ReceiveAccumulator& accumulator, const std::string& stream,
                               std::vector<size_t> sizes) {
    std::vector<Line> lines;
    size_t offset = 0;
    for (size_t i = 0; offset < stream.size(); ++i) {
        // The last piece is cut to what is left: sizes {5, 1, 7} over 12 bytes give 5, 1 and 6.
        // The size list must not be empty, or the modulo divides by zero.
        size_t n = std::min(sizes[i % sizes.size()], stream.size() - offset);
        accumulator.feed(stream.data() + offset, n, [&](Message& m) {
            lines.push_back({m.getCode(), m.getBody()});
        });
        offset += n;
    }
    return lines;
}

}  // namespace

TEST(ReceiveAccumulator, CutsLinesWhateverTheReadSizes) {
    const std::string wide = "\xe7\x90\x83\xe5\x91\x98";  // 球员
    const std::string stream = "s001{\"a\":1}\n" + std::string("\n") + "ab\n" + "i007[1,2]\r\n" +
                               "x003{\"n\":\"" + wide + "\"}\n" + "s002\n" + "t001{}";
    // The empty line and "ab" are too short for a code and yield no message, while "s002" is just
    // long enough and has an empty body.
    const std::vector<Line> expected = {
        {"s001", "{\"a\":1}"},
        {"i007", "[1,2]\r"},  // the carriage return stays in the body
        {"x003", "{\"n\":\"" + wide + "\"}"},
        {"s002", ""},
    };
    // 512 delivers the whole stream at once; sizes 1 and 2 also split the three-byte characters.
    const std::vector<std::vector<size_t>> readSizes = {{512}, {1}, {2}, {3}, {5, 1, 7}, {13, 2}};
    for (const auto& sizes : readSizes) {
        ReceiveAccumulator accumulator;
        EXPECT_EQ(feedInPieces(accumulator, stream, sizes), expected) << "first read size " << sizes[0];
        EXPECT_EQ(accumulator.pending(), 6u);  // "t001{}" waits for its line feed
        accumulator.feed("\n", 1, [&](Message& m) { EXPECT_EQ(m.getCode() + m.getBody(), "t001{}"); });
        EXPECT_EQ(accumulator.pending(), 0u);
    }
}

TEST(ReceiveAccumulator, DropsALineOverTheLimitAndGoesOnWithTheNext) {
    std::vector<std::string> warnings;
    engine::LogSink previous = engine::setLogSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Warn) warnings.push_back(text);
    });
    struct Case {
        size_t lineBytes;  // without the line feed
        bool kept;
    };
    for (const Case& c : {Case{64, true}, Case{65, false}, Case{300, false}}) {
        ReceiveAccumulator accumulator(64);
        warnings.clear();
        std::string stream = "s001" + std::string(c.lineBytes - 4, 'z') + "\n" + "s002{}\n";
        for (size_t size : {size_t{1}, size_t{7}, size_t{512}}) {
            // For a 300-byte line fed bytewise, the bytes after the limit must be skipped up to
            // the line feed, or they would surface as a further message.
            std::vector<Line> lines = feedInPieces(accumulator, stream, {size});
            ASSERT_EQ(lines.size(), c.kept ? 2u : 1u) << c.lineBytes;
            EXPECT_EQ(lines.back(), (Line{"s002", "{}"}));
            EXPECT_LE(accumulator.pending(), 64u);
        }
        // One warning per dropped line, not per piece: three passes give 3.
        EXPECT_EQ(warnings.size(), c.kept ? 0u : 3u) << c.lineBytes;
    }
    // A peer that never sends a line feed holds at most the limit.
    ReceiveAccumulator accumulator(64);
    std::string endless(10000, 'q');
    feedInPieces(accumulator, endless, {512});
    EXPECT_EQ(accumulator.pending(), 0u);
    engine::setLogSink(previous);
    EXPECT_EQ(ReceiveAccumulator::kMaxLineBytes, 1048576u);
}

TEST(ReceiveAccumulator, ClearForgetsThePartialLine) {
    ReceiveAccumulator accumulator;
    std::vector<Line> lines;
    auto record = [&](Message& m) { lines.push_back({m.getCode(), m.getBody()}); };
    accumulator.feed("s001{\"cut", 9, record);
    accumulator.clear();
    // Without the clear, this would complete the old line as s001 with the body {"cuts002{}.
    accumulator.feed("s002{}\n", 7, record);
    EXPECT_EQ(lines, (std::vector<Line>{{"s002", "{}"}}));
}
