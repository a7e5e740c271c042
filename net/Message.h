#pragma once
// One received line of the game server, and the accumulator that cuts the received byte stream into
// lines.
//
// A line is a 4-character command code, the body, a line feed. The accumulator keeps bytes as bytes:
// a line (or a UTF-8 character) cut by a read is joined whole with the rest from later reads, and a
// carriage return before the line feed stays in the body. Lines shorter than the code (empty lines
// included) carry nothing and are dropped. A line longer than the limit (1 MiB) is dropped with a
// warning as soon as it passes it, so a peer that never sends a line feed cannot grow memory without
// bound; the bytes up to its line feed are skipped and the next line is read normally.
#include <cstddef>
#include <functional>
#include <string>

class Message {
public:
    static constexpr size_t kCodeLength = 4;

    Message() = default;
    Message(std::string code, std::string body) : code_(std::move(code)), body_(std::move(body)) {}

    // The line's first 4 bytes: a letter and three digits when the server is well behaved.
    const std::string& getCode() const { return code_; }
    // The bytes after the code up to, not including, the line feed.
    const std::string& getBody() const { return body_; }
    size_t getBodyLength() const { return body_.size(); }

private:
    std::string code_;
    std::string body_;
};

class ReceiveAccumulator {
public:
    static constexpr size_t kMaxLineBytes = 1024 * 1024;
    using LineHandler = std::function<void(Message&)>;

    explicit ReceiveAccumulator(size_t maxLineBytes = kMaxLineBytes) : maxLineBytes_(maxLineBytes) {}

    // Appends the bytes of one read; every line they complete is handed to `onLine`, in order.
    void feed(const char* bytes, size_t count, const LineHandler& onLine);
    // Forgets the partial line (a new connection starts a new stream).
    void clear();
    // Bytes of the partial line held.
    size_t pending() const { return line_.size(); }

private:
    std::string line_;
    size_t maxLineBytes_;
    bool skipping_ = false;  // inside a line that passed the limit
};
