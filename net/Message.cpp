/*
 * Cuts a byte stream into messages across reads of any size: line_ carries an unfinished line from
 * one feed to the next, and skipping_ remembers that the current line was already dropped.
 */
#include "net/Message.h"

#include <cstring>

#include "platform/engine/Log.h"

void ReceiveAccumulator::feed(const char* bytes, size_t count, const LineHandler& onLine) {
    size_t offset = 0;
    while (offset < count) {
        const void* found = std::memchr(bytes + offset, '\n', count - offset);
        size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - bytes) : count;
        size_t piece = end - offset;
        if (!skipping_) {
            // Checked before appending, so line_ never outgrows the limit: with a limit of 10 and
            // 8 bytes held, 2 more fit and 3 drop the line.
            if (line_.size() + piece > maxLineBytes_) {
                engine::logf(engine::LogLevel::Warn, "dropping a received line longer than %zu bytes",
                             maxLineBytes_);
                line_.clear();
                line_.shrink_to_fit();
                skipping_ = true;
            } else {
                line_.append(bytes + offset, piece);
            }
        }
        if (!found) break;
        offset = end + 1;
        if (skipping_) {
            skipping_ = false;
            continue;
        }
        if (line_.size() >= Message::kCodeLength) {
            Message message(line_.substr(0, Message::kCodeLength), line_.substr(Message::kCodeLength));
            // Emptied before the callback, or a handler that throws would leave this line to be
            // joined with later bytes.
            line_.clear();
            onLine(message);
        } else {
            if (!line_.empty())
                engine::logf(engine::LogLevel::Debug, "dropping a %zu-byte line", line_.size());
            line_.clear();
        }
    }
}

void ReceiveAccumulator::clear() {
    line_.clear();
    skipping_ = false;
}
