#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "corvane/math.h"
#include "corvane/platform/sprite_batch.h"

namespace corvane {

using platform::PlatformSprite;

// The one picture record. Copies are cheap: every copy of a sprite loaded from
// one file shares that file's texture and platform record, so a texture-size
// change made through one copy shows in all of them.
struct GameSprite {
    float imageWidth = 0, imageHeight = 0;
    float frameWidth = 0, frameHeight = 0;
    Vec3 position;
    float scaleX = 1, scaleY = 1;
    Vec2 origin;
    Vec2 texOffset;
    Vec2 size;
    Color color;
    bool animated = false;
    int32_t currentFrame = 0;
    int32_t frameCount = 0;
    int32_t frameMillis = 200;
    int32_t row = 0;
    std::shared_ptr<PlatformSprite> platformSprite;

    // Makes the shared platform record ready to be submitted for this copy;
    // the submission must follow at once.
    void prepare();
    // Image size times scale, each truncated towards zero.
    std::pair<int32_t, int32_t> scaledSize() const;
    bool hasTexture() const { return platformSprite && platformSprite->texture.valid(); }
};

constexpr int32_t spriteLoaded = 777;
constexpr int32_t spriteUnreadable = -1;

// Fills `sprite` from an image file, decoding each file once per run. Returns
// 777 on success (also from the cache), -1 when the image cannot be read (and
// prints "Failed to load image <name>"), or the platform's negative error code
// when no texture could be made.
int32_t loadSprite(GameSprite& sprite, const std::wstring& fileName);

// Shows one `frameWidth` x `frameHeight` pixel frame of the image at a time.
// The span is kept in the shared platform record, so it holds for every
// sprite of the same file. Nothing happens for a sprite without an image.
void showOneFrame(GameSprite& sprite, float frameWidth, float frameHeight);

// Empties the cache; the drawing device is about to go away. For tests and
// program shutdown only.
void clearSpriteCache();
size_t spriteCacheSize();

}  // namespace corvane
