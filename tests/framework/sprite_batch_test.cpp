// What the sprite batch puts on the back buffer: the texels of a sprite one
// for one, blending only where the picture is not opaque, tints, and sprites
// the fast copies cannot draw (mirrored).

#include "corvane/platform/sprite_batch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "corvane/draw_state.h"
#include "corvane/sprite.h"
#include "tests/support/headless_device.h"

namespace corvane {
namespace {

constexpr int sheetSize = 64;

// A distinct opaque colour for every texel of the sheet.
uint32_t texel(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x * 4) << 16 | static_cast<uint32_t>(y * 4) << 8 | 0x40;
}

class SpriteBatchTest : public testing::Test {
protected:
    void SetUp() override {
        device_ = &testing_support::headlessDevice();
        setDrawSprites(true);
        setCameraPosition(0, 0);
        createSpriteBatch(*device_, 640, 480);
        drawQueuedSprites();
        pixels_.resize(sheetSize * sheetSize);
        for (int y = 0; y < sheetSize; ++y)
            for (int x = 0; x < sheetSize; ++x)
                pixels_[static_cast<size_t>(y * sheetSize + x)] = texel(x, y);
    }

    // A sprite showing the 32-pixel tile (column, row) of a sheet of the current pixels.
    GameSprite tile(int column, int row, float x, float y) {
        GameSprite sprite;
        sprite.imageWidth = sprite.imageHeight = sheetSize;
        sprite.size = {32, 32};
        sprite.position = {x, y, 0};
        sprite.texOffset = {0.5f * static_cast<float>(column), 0.5f * static_cast<float>(row)};
        sprite.platformSprite = std::make_shared<PlatformSprite>();
        sprite.platformSprite->texture = device_->createTexture(sheetSize, sheetSize, pixels_.data());
        sprite.platformSprite->texSize = {0.5f, 0.5f};
        return sprite;
    }

    uint32_t pixel(int x, int y) { return device_->readPixel(x, y) & 0xFFFFFF; }

    platform::RenderDevice* device_ = nullptr;
    std::vector<uint32_t> pixels_;
};

TEST_F(SpriteBatchTest, TileShowsEveryTexelOfItsPartOfTheSheetOnce) {
    device_->clear({0, 0, 0, 1});
    queueScreenSprite(tile(1, 1, 100, 60));
    drawQueuedSprites();
    int wrong = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            wrong += pixel(100 + x, 60 + y) != (texel(32 + x, 32 + y) & 0xFFFFFF);
    EXPECT_EQ(wrong, 0) << "pixels showing another texel than their own";
    EXPECT_EQ(pixel(99, 60), 0u);
    EXPECT_EQ(pixel(132, 60), 0u);
    EXPECT_EQ(pixel(100, 92), 0u);
}

TEST_F(SpriteBatchTest, OnlyTheTransparentPartsOfATileLetTheBackgroundThrough) {
    // Tile (0, 0) is wholly opaque; tile (1, 1) has one clear and one half-clear texel.
    pixels_[static_cast<size_t>(40 * sheetSize + 40)] = 0x00FFFFFFu;
    pixels_[static_cast<size_t>(50 * sheetSize + 33)] = 0x800000FFu;
    device_->clear({1, 0, 0, 1});
    queueScreenSprite(tile(0, 0, 0, 0));
    queueScreenSprite(tile(1, 1, 100, 0));
    drawQueuedSprites();
    EXPECT_EQ(pixel(0, 0), texel(0, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(31, 31), texel(31, 31) & 0xFFFFFF);
    EXPECT_EQ(pixel(100 + 8, 8), 0xFF0000u) << "a clear texel shows the red below";
    EXPECT_EQ(pixel(100 + 7, 8), texel(39, 40) & 0xFFFFFF);
    const uint32_t half = pixel(100 + 1, 18);  // half blue over red
    EXPECT_NEAR(static_cast<int>(half >> 16), 127, 1);
    EXPECT_EQ(half >> 8 & 0xFF, 0u);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 1);
}

TEST_F(SpriteBatchTest, TintsMultiplyTheColoursHoweverManyThereAre) {
    // More tints of one picture than it keeps tinted copies of.
    for (auto& p : pixels_)
        p = 0xFF808080u;
    device_->clear({0, 0, 0, 1});
    GameSprite sprite = tile(0, 0, 0, 0);
    constexpr int tints = 40;
    for (int i = 0; i < tints; ++i) {
        sprite.position = {static_cast<float>(i % 20) * 32, static_cast<float>(i / 20) * 32, 0};
        sprite.color = {static_cast<float>(i * 6) / 255.0f, 1.0f, 0.0f, 1.0f};
        queueScreenSprite(sprite);
    }
    sprite.position = {0, 100, 0};
    sprite.color = {1, 1, 1, 0.5f};
    queueScreenSprite(sprite);
    drawQueuedSprites();
    for (int i = 0; i < tints; ++i)
        EXPECT_EQ(pixel(i % 20 * 32 + 5, i / 20 * 32 + 5), static_cast<uint32_t>(0x80 * i * 6 / 255) << 16 | 0x8000u)
            << "tint " << i;
    EXPECT_NEAR(static_cast<int>(pixel(5, 105) & 0xFF), 0x40, 1) << "half alpha over black";
}

TEST_F(SpriteBatchTest, MirroredSpriteIsStillDrawn) {
    for (int y = 0; y < sheetSize; ++y)
        for (int x = 0; x < sheetSize; ++x)
            pixels_[static_cast<size_t>(y * sheetSize + x)] = x < 16 ? 0xFFFF0000u : 0xFF0000FFu;
    device_->clear({0, 0, 0, 1});
    GameSprite sprite = tile(0, 0, 100, 0);
    sprite.scaleX = -1;  // spans 68 to 100, right to left
    queueScreenSprite(sprite);
    drawQueuedSprites();
    EXPECT_EQ(pixel(70, 10), 0x0000FFu);
    EXPECT_EQ(pixel(97, 10), 0xFF0000u);
    EXPECT_EQ(pixel(101, 10), 0u);
}

}  // namespace
}  // namespace corvane
