#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The bytes of a message: integers little-endian, texts with their length
// in front. The reader takes nothing on trust: every read first checks that
// the bytes are there and, once one fails, every later read fails too, so
// that a decoder may read a whole message and look at ok() once.

namespace varnholt::net {

class WireWriter {
public:
    // Appends to `out`, which the writer does not own.
    explicit WireWriter(std::vector<uint8_t>& out) : out_(out) {}

    void u8(uint8_t value) { out_.push_back(value); }
    void u16(uint16_t value);
    void u32(uint32_t value);
    void u64(uint64_t value);
    void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
    void bytes(std::span<const uint8_t> data) { out_.insert(out_.end(), data.begin(), data.end()); }
    // The length in two bytes, then the text; the caller keeps it under 65536.
    void text(const std::string& value);

private:
    std::vector<uint8_t>& out_;
};

class WireReader {
public:
    explicit WireReader(std::span<const uint8_t> data) : data_(data) {}

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    uint64_t u64();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    // Copies `out.size()` bytes.
    void bytes(std::span<uint8_t> out);
    // A text of at most `limit` bytes; a longer one fails the reader.
    std::string text(size_t limit);
    // The rest of the bytes, at most `limit` of them.
    std::vector<uint8_t> rest(size_t limit);

    // False once any read found too few bytes or too long a text.
    bool ok() const { return ok_; }
    // Every byte read and every read good: what a whole message must be.
    bool finished() const { return ok_ && position_ == data_.size(); }
    size_t remaining() const { return data_.size() - position_; }
    void fail() { ok_ = false; }

private:
    // The next `count` bytes, or an empty span (and a failed reader) when
    // fewer are left.
    std::span<const uint8_t> take(size_t count);

    std::span<const uint8_t> data_;
    size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace varnholt::net
