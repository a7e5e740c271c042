#pragma once
// A growable byte buffer: bytes are appended at the writer index and read at the reader index.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

class CBuffer : public engine::Ref {
public:
    static constexpr size_t kInitialCapacity = 512;

    CBuffer();
    // A new buffer handed to the autorelease pool.
    static CBuffer* create();

    // Appends n bytes at the writer index, doubling the capacity until they fit.
    void writeData(const char* bytes, size_t n);
    // Appends the text's bytes; an empty text is logged as an error and writes nothing.
    void writeString(const std::string& text);
    // The byte at the reader index (the index moves on), or 0 when no byte is left.
    char readChar();

    // Number of bytes held (the highest byte written).
    size_t length() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return bytes_.size(); }
    // The content, `length()` bytes.
    const char* data() const { return bytes_.data(); }

    // A new autoreleased buffer with the same content; null when this one is empty.
    CBuffer* copy() const;
    // Indices and size back to 0, bytes zeroed.
    void clear();
    // A copy of the content (empty when there is none); the reader index moves to the end.
    std::vector<char> readWholeData();
    void moveReaderIndexToFront() { reader_ = 0; }

private:
    std::vector<char> bytes_;
    size_t writer_ = 0;
    size_t reader_ = 0;
    size_t size_ = 0;
};
