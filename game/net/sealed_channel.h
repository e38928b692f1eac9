#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/net/message.h"
#include "game/net/session_keys.h"

// Sealing a connection's messages once the keys are known: ChaCha20-Poly1305
// (IETF) with a nonce made of the channel and a counter of the messages sent
// on it. The counter is not sent: each end counts what it opened, so a
// message replayed, left out or put out of its order fails to open, as does
// one with a byte changed. A sealed datagram is a marker byte, the sealed
// message and its 16-byte tag.

namespace varnholt::net {

// Unlike any message kind, so a sealed datagram is never taken for a plain one.
constexpr uint8_t sealedMarker = 0x80;
constexpr size_t sealOverheadBytes = 1 + 16;

inline bool isSealed(std::span<const uint8_t> datagram) { return !datagram.empty() && datagram[0] == sealedMarker; }

class SealedChannels {
public:
    explicit SealedChannels(const SessionKeys& keys) : keys_(keys) {}

    // Replaces `out` with the sealed datagram of `message` on `channel`.
    void seal(uint8_t channel, std::span<const uint8_t> message, std::vector<uint8_t>& out);
    // Replaces `message` with what the datagram held; false, with nothing
    // counted, when it does not open as the next message on `channel`.
    bool open(uint8_t channel, std::span<const uint8_t> datagram, std::vector<uint8_t>& message);

private:
    SessionKeys keys_;
    std::array<uint64_t, channelCount> sent_{};
    std::array<uint64_t, channelCount> opened_{};
};

}  // namespace varnholt::net
