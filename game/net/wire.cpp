/*
 * Writes and reads the fields of a message byte by byte, so the result does not depend on the
 * machine's byte order. All of the reader's methods that consume bytes go through take(), which
 * alone advances the position.
 */
#include "game/net/wire.h"

#include <algorithm>

namespace varnholt::net {

namespace {
template <typename T>
void put(std::vector<uint8_t>& out, T value) {
    // Lowest byte first: the 16-bit value 0x1234 is appended as 0x34, 0x12.
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

template <typename T>
T get(std::span<const uint8_t> bytes) {
    T value = 0;
    // Loops over the bytes given rather than sizeof(T), so the empty span of a failed take()
    // yields 0.
    for (size_t i = 0; i < bytes.size(); ++i)
        value = static_cast<T>(value | static_cast<T>(T{bytes[i]} << (8 * i)));
    return value;
}
}  // namespace

void WireWriter::u16(uint16_t value) { put(out_, value); }
void WireWriter::u32(uint32_t value) { put(out_, value); }
void WireWriter::u64(uint64_t value) { put(out_, value); }

void WireWriter::text(const std::string& value) {
    u16(static_cast<uint16_t>(value.size()));
    out_.insert(out_.end(), value.begin(), value.end());
}

std::span<const uint8_t> WireReader::take(size_t count) {
    // Comparing with what remains, rather than adding count to the position, cannot overflow.
    if (!ok_ || count > remaining()) {
        ok_ = false;
        return {};
    }
    const std::span<const uint8_t> taken = data_.subspan(position_, count);
    position_ += count;
    return taken;
}

uint8_t WireReader::u8() { return get<uint8_t>(take(1)); }
uint16_t WireReader::u16() { return get<uint16_t>(take(2)); }
uint32_t WireReader::u32() { return get<uint32_t>(take(4)); }
uint64_t WireReader::u64() { return get<uint64_t>(take(8)); }

void WireReader::bytes(std::span<uint8_t> out) {
    const std::span<const uint8_t> taken = take(out.size());
    // After a failed read the destination keeps its old contents.
    if (taken.size() == out.size()) std::copy(taken.begin(), taken.end(), out.begin());
}

std::string WireReader::text(size_t limit) {
    const uint16_t length = u16();
    // Fails even when the bytes are present; with a limit of 32, a length of 33 is refused before
    // any text is copied.
    if (length > limit) {
        ok_ = false;
        return {};
    }
    const std::span<const uint8_t> taken = take(length);
    return std::string(taken.begin(), taken.end());
}

std::vector<uint8_t> WireReader::rest(size_t limit) {
    if (remaining() > limit) {
        ok_ = false;
        return {};
    }
    const std::span<const uint8_t> taken = take(remaining());
    return std::vector<uint8_t>(taken.begin(), taken.end());
}

}  // namespace varnholt::net
