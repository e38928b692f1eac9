/*
 * Copies each drawing call into a reused slot and folds its content into a running hash. The add
 * methods take a slot from next, which mixes in the kind, then copy the caller's arrays and mix
 * the same bytes, so those arrays need not outlive the call. Each step starts from the hash so
 * far, so the order of calls counts too.
 */
#include "corvane/platform/frame_calls.h"

#include <cstring>

#include "corvane/platform/texture_image.h"

namespace corvane::platform {

// Hashed as raw bytes: none of them may hold padding.
static_assert(sizeof(DeviceVertex) == 5 * 4 && sizeof(TexturedQuad) == 9 * 4 && sizeof(ColoredVertex) == 6 * 4 &&
              sizeof(Color) == 4 * 4);

namespace {
// The last shift brings high bits down, as a multiplication carries changes only upwards.
uint64_t mixWord(uint64_t hash, uint64_t word) {
    hash ^= word + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    hash *= 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 31);
}
}  // namespace

void FrameCalls::mix(uint64_t value) { fingerprint_ = mixWord(fingerprint_, value); }

void FrameCalls::mix(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        // Copied because `data` need not be aligned for a 64-bit read.
        std::memcpy(&word, bytes + i, 8);
        fingerprint_ = mixWord(fingerprint_, word);
    }
    // Starts as the size, then the leftover bytes overwrite its first ones. With 24 bytes nothing
    // is left over, so 24 itself is mixed.
    uint64_t tail = size;
    std::memcpy(&tail, bytes + i, size - i);
    fingerprint_ = mixWord(fingerprint_, tail);
}

// The reference holds only until the next call, since growing the vector may move the slots. A
// reused slot keeps old lists of other kinds, so read only those that belong to `kind`.
FrameCalls::Call& FrameCalls::next(Call::Kind kind) {
    if (used_ == calls_.size()) calls_.emplace_back();
    Call& call = calls_[used_++];
    call.kind = kind;
    mix(static_cast<uint64_t>(kind));
    return call;
}

void FrameCalls::addClear(const Color& color) {
    Call& call = next(Call::Kind::Clear);
    call.clearColor = color;
    mix(&color, sizeof color);
}

void FrameCalls::addColoredTriangles(const ColoredVertex* vertices, int count) {
    Call& call = next(Call::Kind::ColoredTriangles);
    call.colored.assign(vertices, vertices + count);
    mix(vertices, sizeof(ColoredVertex) * static_cast<size_t>(count));
}

void FrameCalls::addGeometry(const Texture& texture, const DeviceVertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {
    Call& call = next(Call::Kind::Geometry);
    call.texture = texture;
    call.vertices.assign(vertices, vertices + vertexCount);
    call.indices.assign(indices, indices + indexCount);
    // The serial stands for the picture, whose pixels are not read; the texture must have an
    // image.
    mix(texture.image()->serial());
    mix(vertices, sizeof(DeviceVertex) * static_cast<size_t>(vertexCount));
    mix(indices, sizeof(int) * static_cast<size_t>(indexCount));
}

void FrameCalls::addQuads(const Texture& texture, const TexturedQuad* quads, int count) {
    Call& call = next(Call::Kind::Quads);
    call.texture = texture;
    call.quads.assign(quads, quads + count);
    mix(texture.image()->serial());
    mix(quads, sizeof(TexturedQuad) * static_cast<size_t>(count));
}

void FrameCalls::reset() {
    // Must run before used_ is cleared, which bounds the loop.
    for (size_t i = 0; i < used_; ++i)
        calls_[i].texture = {};
    used_ = 0;
    fingerprint_ = fingerprintSeed;
}

}  // namespace corvane::platform
