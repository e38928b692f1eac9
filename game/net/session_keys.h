#pragma once

#include <cstdint>
#include <span>

#include "game/net/message.h"
#include "game/net/password_key.h"

// The keys of one connection: an X25519 exchange of fresh key pairs, each
// direction's key then hashed (BLAKE2b) together with the stretched password
// as the hash's key and a hash of the handshake so far. Someone who saw the
// exchange but lacks the password has nothing to test guesses against; a
// wrong password makes other keys, so the first sealed message fails.

namespace varnholt::net {

struct SessionKeys {
    SecretKey send;
    SecretKey receive;
};

enum class KeyRole { host, client };

class KeyExchange {
public:
    // A fresh key pair, for this connection alone.
    KeyExchange();
    const PublicKey& publicKey() const { return public_; }

    // The session's keys for `role`, from the peer's public key, the
    // password's key and the hash of the handshake (hello and challenge, as
    // sent). False for a peer's key that is no good.
    bool sessionKeys(KeyRole role, const PublicKey& peer, const SecretKey& password, std::span<const uint8_t> handshake,
                     SessionKeys& keys) const;

private:
    PublicKey public_{};
    SecretKey secret_;
};

}  // namespace varnholt::net
