/*
 * Encrypts and authenticates messages channel by channel, with nonces that each end works out from
 * its own counts. Sealing uses up one number of sent_, and opening advances opened_ only once the
 * tag has checked out, so the two ends stay in step while a channel delivers everything in order.
 */
#include "game/net/sealed_channel.h"

#include <sodium.h>

namespace varnholt::net {

static_assert(sealOverheadBytes == 1 + crypto_aead_chacha20poly1305_ietf_ABYTES);

namespace {
using Nonce = std::array<uint8_t, crypto_aead_chacha20poly1305_ietf_NPUBBYTES>;

Nonce nonceFor(uint8_t channel, uint64_t counter) {
    // Bytes 1 to 3 stay zero and the counter follows, low byte first: channel 1 with counter 258
    // gives 1, 0, 0, 0, 2, 1 and then zeros.
    Nonce nonce{};
    nonce[0] = channel;
    for (size_t i = 0; i < 8; ++i)
        nonce[4 + i] = static_cast<uint8_t>(counter >> (8 * i));
    return nonce;
}
}  // namespace

void SealedChannels::seal(uint8_t channel, std::span<const uint8_t> message, std::vector<uint8_t>& out) {
    out.resize(sealOverheadBytes + message.size());
    out[0] = sealedMarker;
    // The count moves on with every seal, because one key must never meet the same nonce twice.
    const Nonce nonce = nonceFor(channel, sent_.at(channel)++);
    // The marker is bound in as associated data.
    unsigned long long sealedBytes = 0;
    crypto_aead_chacha20poly1305_ietf_encrypt(out.data() + 1, &sealedBytes, message.data(), message.size(), out.data(),
                                              1, nullptr, nonce.data(), keys_.send.bytes.data());
    out.resize(1 + static_cast<size_t>(sealedBytes));
}

bool SealedChannels::open(uint8_t channel, std::span<const uint8_t> datagram, std::vector<uint8_t>& message) {
    // The size check also keeps the subtraction below from wrapping.
    if (channel >= channelCount || datagram.size() < sealOverheadBytes || !isSealed(datagram)) return false;
    const Nonce nonce = nonceFor(channel, opened_[channel]);
    message.resize(datagram.size() - sealOverheadBytes);
    unsigned long long openedBytes = 0;
    if (crypto_aead_chacha20poly1305_ietf_decrypt(message.data(), &openedBytes, nullptr, datagram.data() + 1,
                                                  datagram.size() - 1, datagram.data(), 1, nonce.data(),
                                                  keys_.receive.bytes.data()) != 0) {
        message.clear();
        return false;
    }
    message.resize(static_cast<size_t>(openedBytes));
    ++opened_[channel];
    return true;
}

}  // namespace varnholt::net
