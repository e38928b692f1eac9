/*
 * Turns a password into a 32-byte key with Argon2id and bounds what that may cost. Passes and
 * memory are compared separately, and stretchPassword checks both before it hashes, so a cost out
 * of range is turned down without any of the work being spent.
 */
#include "game/net/password_key.h"

#include <sodium.h>

#include "game/net/sodium_start.h"

namespace varnholt::net {

static_assert(saltBytes == crypto_pwhash_SALTBYTES);

PasswordCost standardPasswordCost() {
    return {static_cast<uint32_t>(crypto_pwhash_OPSLIMIT_INTERACTIVE),
            static_cast<uint32_t>(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)};
}

PasswordCost cheapestPasswordCost() {
    return {static_cast<uint32_t>(crypto_pwhash_argon2id_OPSLIMIT_MIN),
            static_cast<uint32_t>(crypto_pwhash_argon2id_MEMLIMIT_MIN / 1024)};
}

// 8 passes over 256 MiB, written in KiB: 256 * 1024 = 262144.
PasswordCost dearestPasswordCost() { return {8, 256 * 1024}; }

bool costWithin(PasswordCost cost, PasswordCost dearest) {
    const PasswordCost cheapest = cheapestPasswordCost();
    return cost.ops >= cheapest.ops && cost.memKiB >= cheapest.memKiB && cost.ops <= dearest.ops &&
           cost.memKiB <= dearest.memKiB;
}

SecretKey::~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }

Salt newSalt() {
    startSodium();
    Salt salt;
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

bool stretchPassword(const std::string& password, const Salt& salt, PasswordCost cost, SecretKey& key) {
    if (!costWithin(cost, dearestPasswordCost()) || !startSodium()) return false;
    // libsodium wants bytes, so the KiB are widened to size_t before multiplying: 65536 KiB become
    // 67108864 bytes.
    return crypto_pwhash(key.bytes.data(), key.bytes.size(), password.data(), password.size(), salt.data(), cost.ops,
                         size_t{cost.memKiB} * 1024, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

}  // namespace varnholt::net
