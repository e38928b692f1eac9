/*
 * Turns image files into drawable sprites, decoding a file once and then handing out copies from a
 * cache keyed by file name. Copies have their own position, scale and frame but share one platform
 * record, which prepare overwrites with the values of the sprite about to be drawn. A sprite must
 * therefore be submitted before another one of the same file is prepared.
 */
#include "corvane/sprite.h"

#include <unordered_map>

#include "corvane/clock.h"
#include "corvane/console.h"
#include "corvane/platform/image.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"

namespace corvane {

namespace {
std::unordered_map<std::wstring, GameSprite>& spriteCache() {
    static std::unordered_map<std::wstring, GameSprite> cache;
    return cache;
}
}  // namespace

int32_t loadSprite(GameSprite& sprite, const std::wstring& fileName) {
    auto& cache = spriteCache();
    if (auto found = cache.find(fileName); found != cache.end()) {
        // Replaces the whole record, so position, scale and animation settings must be made after
        // loading.
        sprite = found->second;
        return spriteLoaded;
    }
    platform::LoadedImage image = platform::loadImage(narrow(fileName));
    // Failures are not cached, so a later call tries the file again. The caller's sprite is still
    // untouched here.
    if (!image.readable) {
        consolePrint("Failed to load image " + narrow(fileName));
        return spriteUnreadable;
    }
    sprite = GameSprite();
    sprite.imageWidth = static_cast<float>(image.width);
    sprite.imageHeight = static_cast<float>(image.height);
    sprite.frameWidth = static_cast<float>(tileSize);
    sprite.frameHeight = static_cast<float>(tileSize);
    sprite.frameCount = image.width / tileSize;
    sprite.platformSprite = std::make_shared<PlatformSprite>();
    if (!image.texture.valid()) return image.textureError;
    sprite.platformSprite->texture = image.texture;
    sprite.size = {sprite.imageWidth, sprite.imageHeight};
    cache.emplace(fileName, sprite);
    return spriteLoaded;
}

void showOneFrame(GameSprite& sprite, float frameWidth, float frameHeight) {
    if (!sprite.platformSprite || sprite.imageWidth <= 0 || sprite.imageHeight <= 0) return;
    // A 32-pixel frame of a 128-pixel-wide image gives a texture width of 0.25.
    sprite.platformSprite->texSize = {frameWidth / sprite.imageWidth, frameHeight / sprite.imageHeight};
}

void clearSpriteCache() { spriteCache().clear(); }
size_t spriteCacheSize() { return spriteCache().size(); }

void GameSprite::prepare() {
    if (!platformSprite) return;
    const float w = size.x * scaleX;
    const float h = size.y * scaleY;
    platformSprite->color = color;
    if (animated) {
        // Frame periods elapsed, wrapped to the strip: at 1000 ms, with 200 ms a frame and 4
        // frames, 5 % 4 gives frame 1.
        currentFrame = frameCount > 0 && frameMillis > 0 ? (clockMillis() / frameMillis) % frameCount : 0;
        texOffset.x = static_cast<float>(currentFrame) * (1.0f / (imageWidth / tileSize));
        texOffset.y = static_cast<float>(row) * (1.0f / (imageHeight / tileSize));
    }
    // Translate, then scale: the unit quad lands on the pixel rectangle
    // (x, y) to (x + w, y + h) under the batch's window-pixel projection.
    const float tx = (w / 2 + position.x) / w;
    // With y = 10 and h = 20, ty is -1; the quad's edges at -1.5 and -0.5, times -20, land on 30
    // and 10.
    const float ty = -(h / 2 + position.y) / h;
    platformSprite->world = translation(tx, ty, position.z) * scaling(w, -h, 1);
    platformSprite->texCoord = texOffset;
}

std::pair<int32_t, int32_t> GameSprite::scaledSize() const {
    return {static_cast<int32_t>(imageWidth * scaleX), static_cast<int32_t>(imageHeight * scaleY)};
}

}  // namespace corvane
