/*
 * Makes the key for each direction from a key exchange, the password's key and the handshake's
 * bytes. A KeyExchange draws its key pair when it is built; sessionKeys then runs libsodium's
 * crypto_kx in the given role, so that one end's send key is the other's receive key, and bindKey
 * replaces each with a hash that also depends on password and handshake.
 */
#include "game/net/session_keys.h"

#include <sodium.h>

#include "game/net/sodium_start.h"

namespace varnholt::net {

static_assert(publicKeyBytes == crypto_kx_PUBLICKEYBYTES);
static_assert(sizeof(SecretKey::bytes) == crypto_kx_SECRETKEYBYTES);
static_assert(sizeof(SecretKey::bytes) == crypto_kx_SESSIONKEYBYTES);

namespace {
// One direction's key: the exchange's key and the handshake's hash, hashed
// under the password's key.
void bindKey(SecretKey& key, const SecretKey& password, std::span<const uint8_t> handshakeHash) {
    crypto_generichash_state state;
    crypto_generichash_init(&state, password.bytes.data(), password.bytes.size(), key.bytes.size());
    // The exchange's key is taken in before final writes the new one over it, so one buffer serves
    // as input and output.
    crypto_generichash_update(&state, key.bytes.data(), key.bytes.size());
    crypto_generichash_update(&state, handshakeHash.data(), handshakeHash.size());
    crypto_generichash_final(&state, key.bytes.data(), key.bytes.size());
    sodium_memzero(&state, sizeof state);
}
}  // namespace

KeyExchange::KeyExchange() {
    startSodium();
    crypto_kx_keypair(public_.data(), secret_.bytes.data());
}

bool KeyExchange::sessionKeys(KeyRole role, const PublicKey& peer, const SecretKey& password,
                              std::span<const uint8_t> handshake, SessionKeys& keys) const {
    uint8_t* receive = keys.receive.bytes.data();
    uint8_t* send = keys.send.bytes.data();
    const int result =
        role == KeyRole::client
            ? crypto_kx_client_session_keys(receive, send, public_.data(), secret_.bytes.data(), peer.data())
            : crypto_kx_server_session_keys(receive, send, public_.data(), secret_.bytes.data(), peer.data());
    // crypto_kx fails on a peer key it cannot accept; `keys` must not be used then.
    if (result != 0) return false;
    std::array<uint8_t, crypto_generichash_BYTES> handshakeHash{};
    // Hashed without a key, once for both directions.
    crypto_generichash(handshakeHash.data(), handshakeHash.size(), handshake.data(), handshake.size(), nullptr, 0);
    bindKey(keys.send, password, handshakeHash);
    bindKey(keys.receive, password, handshakeHash);
    return true;
}

}  // namespace varnholt::net
