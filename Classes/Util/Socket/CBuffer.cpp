/*
 * Keeps bytes in a zero-filled vector whose length is the capacity, with size_ marking how much of
 * it is content and the writer and reader indices moving through it separately.
 */
#include "Classes/Util/Socket/CBuffer.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"

CBuffer::CBuffer() : bytes_(kInitialCapacity, 0) {}

CBuffer* CBuffer::create() {
    CBuffer* buffer = new CBuffer();
    buffer->autorelease();
    return buffer;
}

void CBuffer::writeData(const char* bytes, size_t n) {
    if (n == 0 || bytes == nullptr) return;
    // Doubling needs a start of at least 1. With capacity 512, writer_ 500 and n 100, the 12 free
    // bytes are too few, so the capacity becomes 1024.
    size_t capacity = std::max<size_t>(bytes_.size(), 1);
    while (capacity - writer_ < n) capacity *= 2;
    if (capacity != bytes_.size()) bytes_.resize(capacity, 0);
    std::memcpy(bytes_.data() + writer_, bytes, n);
    writer_ += n;
    size_ = std::max(size_, writer_);
}

void CBuffer::writeString(const std::string& text) {
    if (text.empty()) {
        engine::log(engine::LogLevel::Error, "CBuffer::writeString: empty text");
        return;
    }
    writeData(text.data(), text.size());
}

char CBuffer::readChar() {
    if (reader_ >= size_) return 0;
    return bytes_[reader_++];
}

CBuffer* CBuffer::copy() const {
    if (empty()) return nullptr;
    CBuffer* other = CBuffer::create();
    other->writeData(data(), size_);
    return other;
}

void CBuffer::clear() {
    std::fill(bytes_.begin(), bytes_.end(), 0);
    // The vector keeps its grown capacity, so refilling the buffer needs no new allocation up to
    // that size.
    writer_ = reader_ = size_ = 0;
}

std::vector<char> CBuffer::readWholeData() {
    if (empty()) return {};
    reader_ = size_;
    return std::vector<char>(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(size_));
}
