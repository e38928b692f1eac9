#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/net/message.h"

// The match's password, stretched with Argon2id under a salt the host picks
// once per match: the key that both ends fold into their session keys, so
// that the password itself never crosses the wire and every guess at it
// costs this much work.

namespace varnholt::net {

struct PasswordCost {
    uint32_t ops = 0;     // passes over the memory
    uint32_t memKiB = 0;  // the memory, in KiB
    bool operator==(const PasswordCost&) const = default;
};
// What a host asks for: about a tenth of a second and 64 MiB on a desktop.
PasswordCost standardPasswordCost();
// The least Argon2id takes, for tests and fuzzing.
PasswordCost cheapestPasswordCost();
// The most a client pays for a host's challenge: a host cannot make it spend
// more time or memory than this.
PasswordCost dearestPasswordCost();
bool costWithin(PasswordCost cost, PasswordCost dearest);

// 32 secret bytes, wiped when they go.
struct SecretKey {
    std::array<uint8_t, 32> bytes{};
    SecretKey() = default;
    SecretKey(const SecretKey&) = default;
    SecretKey& operator=(const SecretKey&) = default;
    ~SecretKey();
};

Salt newSalt();
// False when the cost is outside what Argon2id takes or the memory cannot
// be had.
bool stretchPassword(const std::string& password, const Salt& salt, PasswordCost cost, SecretKey& key);

}  // namespace varnholt::net
