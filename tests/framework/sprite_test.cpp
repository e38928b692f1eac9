/*
 * Loads fixture images into sprites and checks the shared cache behind them, the frames an
 * animated sheet steps through and the rounding of scaled sizes. Sprites loaded under one name
 * hold the same platform record, so what one test changes there another can meet. The animation
 * test drives the fixed-step clock by hand, and prepare() turns its time into a frame and a
 * texture offset.
 */
#include "corvane/sprite.h"

#include <gtest/gtest.h>

#include "corvane/clock.h"
#include "corvane/console.h"
#include "corvane/text_utils.h"
#include "tests/support/headless_device.h"

namespace corvane {
namespace {

std::wstring fixture(const std::string& name) { return widen(testing_support::fixtureFile(name)); }

TEST(SpriteCache, SecondLoadSharesThePlatformRecord) {
    GameSprite first, second;
    ASSERT_EQ(loadSprite(first, fixture("image100x50.png")), spriteLoaded);
    ASSERT_EQ(loadSprite(second, fixture("image100x50.png")), spriteLoaded);
    ASSERT_TRUE(first.hasTexture());
    EXPECT_EQ(first.platformSprite, second.platformSprite);
    first.platformSprite->texSize = {0.25f, 0.5f};
    EXPECT_FLOAT_EQ(second.platformSprite->texSize.x, 0.25f);
    EXPECT_FLOAT_EQ(second.platformSprite->texSize.y, 0.5f);
    // The record is shared under this name, so it is put back to the whole picture for later
    // loads.
    first.platformSprite->texSize = {1, 1};
}

TEST(SpriteCache, LoadSetsTheRecordDefaults) {
    GameSprite sprite;
    ASSERT_EQ(loadSprite(sprite, fixture("image100x50.png")), spriteLoaded);
    EXPECT_FLOAT_EQ(sprite.imageWidth, 100);
    EXPECT_FLOAT_EQ(sprite.imageHeight, 50);
    EXPECT_FLOAT_EQ(sprite.frameWidth, 32);
    EXPECT_FLOAT_EQ(sprite.size.x, 100);
    EXPECT_FLOAT_EQ(sprite.size.y, 50);
    // 100 pixels hold three whole 32-pixel frames; the 4 pixels left over make no fourth.
    EXPECT_EQ(sprite.frameCount, 3);
    EXPECT_EQ(sprite.frameMillis, 200);
    EXPECT_FALSE(sprite.animated);
}

TEST(SpriteCache, NamesDifferingInCaseAreTwoEntries) {
    const size_t before = spriteCacheSize();
    GameSprite lower, upper;
    ASSERT_EQ(loadSprite(lower, fixture("white4.png")), spriteLoaded);
    ASSERT_EQ(loadSprite(upper, fixture("White4.png")), spriteLoaded);
    EXPECT_NE(lower.platformSprite, upper.platformSprite);
    EXPECT_GE(spriteCacheSize(), before + 2);
}

TEST(SpriteCache, MissingFilePrintsTheLineAndLeavesTheSprite) {
    GameSprite sprite;
    sprite.row = 42;
    const std::wstring name = fixture("no-such-image.png");
    EXPECT_EQ(loadSprite(sprite, name), spriteUnreadable);
    EXPECT_EQ(sprite.row, 42);
    EXPECT_FALSE(sprite.platformSprite);
    ASSERT_FALSE(consoleLines().empty());
    EXPECT_EQ(consoleLines().back(), L"Failed to load image " + name);
}

TEST(SpriteAnimation, SheetCyclesItsFramesWithTheClock) {
    GameSprite sprite;
    ASSERT_EQ(loadSprite(sprite, fixture("sheet96.png")), spriteLoaded);
    sprite.animated = true;
    // One step lasts as long as one frame is shown, so a frameStart and frameEnd pair moves the
    // animation on by exactly one.
    useFixedStep(200);
    // Step the clock to a frame boundary first.
    while ((clockMillis() / 200) % 3 != 0) {
        frameStart();
        frameEnd();
    }
    for (int expected : {0, 1, 2, 0, 1}) {
        // Checked first, so that a clock out of step is not taken for a wrong frame from
        // prepare().
        ASSERT_EQ((clockMillis() / 200) % 3, expected);
        sprite.prepare();
        EXPECT_EQ(sprite.currentFrame, expected);
        EXPECT_FLOAT_EQ(sprite.texOffset.x, static_cast<float>(expected) / 3.0f);
        frameStart();
        frameEnd();
    }
}

TEST(SpriteAnimation, ImageNarrowerThanATileStaysOnFrameZero) {
    GameSprite sprite;
    ASSERT_EQ(loadSprite(sprite, fixture("narrow16.png")), spriteLoaded);
    // No whole 32-pixel frame fits, so the count is 0, and prepare() must not use it as a divisor.
    EXPECT_EQ(sprite.frameCount, 0);
    sprite.animated = true;
    sprite.prepare();
    EXPECT_EQ(sprite.currentFrame, 0);
}

TEST(SpriteGeometry, ScaledSizeTruncates) {
    GameSprite sprite;
    ASSERT_EQ(loadSprite(sprite, fixture("image100x50.png")), spriteLoaded);
    sprite.scaleX = sprite.scaleY = 0.5f;
    EXPECT_EQ(sprite.scaledSize(), std::make_pair(50, 25));
    sprite.scaleX = 0.333f;
    // 100 * 0.333 is about 33.3, and the fraction is dropped.
    EXPECT_EQ(sprite.scaledSize().first, 33);
}

}  // namespace
}  // namespace corvane
