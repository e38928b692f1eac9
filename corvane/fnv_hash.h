#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// FNV-1a over bytes, texts and numbers: small, fast and the same on every
// machine, for identities and state hashes that are compared across runs.

namespace corvane {

class FnvHash {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001B3ull;
        }
    }
    void add(const std::string& text) {
        add(text.data(), text.size());
        add(int64_t{-1});  // ends the text: "ab"+"c" is not "a"+"bc"
    }
    void add(int64_t value) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i));
        add(bytes, sizeof bytes);
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace corvane
