// Every datagram a peer sends is hostile: no bytes may crash the message
// decoder or the secure session, or make either take more than its limits.
// The input is tried twice: whole, as one message; and as datagrams (a
// channel byte and a two-byte length before each) handed to a host waiting
// for a hello and to a client that has sent one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/net/message.h"
#include "game/net/secure_session.h"

using namespace varnholt::net;

namespace {

void decodeWhole(std::span<const uint8_t> bytes) {
    Message message;
    std::string reason;
    if (!decodeMessage(bytes, message, reason)) return;
    // What was taken must be written and taken again as the same message.
    std::vector<uint8_t> again;
    encodeMessage(message, again);
    Message twice;
    if (!decodeMessage(again, twice, reason) || !(twice == message)) std::abort();
}

void handshake(std::span<const uint8_t> bytes) {
    static const GameIdentity identity{"1.0", 1};
    static const HostSecret secret = [] {
        HostSecret made;
        makeHostSecret("pw", cheapestPasswordCost(), made);
        return made;
    }();
    const auto host = SecureSession::forHost(identity, secret);
    const auto client = SecureSession::forClient(identity, "pw", "fuzz", cheapestPasswordCost());
    (void)client->start();
    std::vector<Outgoing> replies;
    std::optional<Message> message;
    while (bytes.size() >= 3) {
        const uint8_t channel = bytes[0] & 1;
        const size_t length = std::min<size_t>(bytes[1] | size_t{bytes[2]} << 8, bytes.size() - 3);
        const std::span<const uint8_t> datagram = bytes.subspan(3, length);
        bytes = bytes.subspan(3 + length);
        replies.clear();
        (void)host->receive(channel, datagram, replies, message);
        (void)client->receive(channel, datagram, replies, message);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    decodeWhole(bytes);
    handshake(bytes);
    return 0;
}
