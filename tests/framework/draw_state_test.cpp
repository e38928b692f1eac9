/*
 * Queues sprites, draws them on a headless device and reads pixels back to check position, order,
 * scale and depth, and checks the camera's limits by its position. Queueing draws nothing: sprites
 * wait in a world queue, shifted by the camera, or in a screen queue, which is not, until
 * drawQueuedSprites draws and empties both. Camera, queues and the drawing switch are global, so
 * the fixture sets them before each test.
 */
#include "corvane/draw_state.h"

#include <gtest/gtest.h>

#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "tests/support/headless_device.h"

namespace corvane {
namespace {

class DrawStateTest : public testing::Test {
protected:
    void SetUp() override {
        device_ = &testing_support::headlessDevice();
        setScreenSize(640, 480);
        setCameraBounds(800, 800);
        setCameraPosition(0, 0);
        setDrawSprites(true);
        createSpriteBatch(*device_, 640, 480);
        // Empties the queues of anything an earlier test left, which would otherwise show up in
        // this test's first picture.
        drawQueuedSprites();
        ASSERT_EQ(loadSprite(white_, widen(testing_support::fixtureFile("white4.png"))), spriteLoaded);
    }
    void TearDown() override {
        setDrawSprites(true);
        setCameraPosition(0, 0);
        drawQueuedSprites();
    }

    // The mask drops the top byte, so a pixel compares directly with a 0xRRGGBB number.
    uint32_t pixel(int x, int y) { return device_->readPixel(x, y) & 0xFFFFFF; }

    platform::RenderDevice* device_ = nullptr;
    GameSprite white_;
};

TEST_F(DrawStateTest, ClampKeepsTheCameraInsideItsBounds) {
    setCameraPosition(-5, 900);
    clampCamera();
    EXPECT_FLOAT_EQ(cameraPosition().x, 0);
    // The camera is the screen's top left corner, so it can go no further than the bounds less the
    // screen: 800 - 480 = 320 down and 800 - 640 = 160 across.
    EXPECT_FLOAT_EQ(cameraPosition().y, 800 - 480);
    // moveCamera clamps by itself, with no call to clampCamera: 0 + 1000 is cut to 160 and 320 -
    // 1000 to 0.
    moveCamera(1000, -1000);
    EXPECT_FLOAT_EQ(cameraPosition().x, 800 - 640);
    EXPECT_FLOAT_EQ(cameraPosition().y, 0);
}

TEST_F(DrawStateTest, BoundsSmallerThanTheScreenAreCentred) {
    setCameraBounds(512, 384);
    setCameraPosition(10, -300);
    clampCamera();
    // The position asked for does not matter here: half the difference is -64 across and -48 down,
    // which leaves equal margins on both sides.
    EXPECT_FLOAT_EQ(cameraPosition().x, (512 - 640) / 2);
    EXPECT_FLOAT_EQ(cameraPosition().y, (384 - 480) / 2);
    moveCamera(500, 500);
    EXPECT_FLOAT_EQ(cameraPosition().x, -64);
    EXPECT_FLOAT_EQ(cameraPosition().y, -48);
    // One direction small, the other large.
    setCameraBounds(800, 200);
    setCameraPosition(900, 0);
    clampCamera();
    EXPECT_FLOAT_EQ(cameraPosition().x, 800 - 640);
    // Each direction is handled on its own: across, 900 is cut to 160, while down the view is
    // centred at (200 - 480) / 2 = -140.
    EXPECT_FLOAT_EQ(cameraPosition().y, -140);
    setCameraBounds(800, 800);
}

TEST_F(DrawStateTest, QueuedSpriteIsDrawnAtTheNextDrawAndShiftedByTheCamera) {
    device_->clear({0, 0, 0, 1});
    GameSprite sprite = white_;
    sprite.position = {100, 50, 0};
    sprite.color = {1, 0, 0, 1};
    setCameraPosition(20, 10);
    queueWorldSprite(sprite);
    EXPECT_EQ(pixel(81, 41), 0x000000u) << "nothing is drawn at queueing time";
    drawQueuedSprites();
    // The camera at (20, 10) moves the sprite from (100, 50) to (80, 40). The image is 4 pixels
    // wide and high, so it covers 80 to 83 and 40 to 43, and (84, 44) is the first pixel outside.
    EXPECT_EQ(pixel(81, 41), 0xFF0000u);
    EXPECT_EQ(pixel(80, 40), 0xFF0000u);
    EXPECT_EQ(pixel(83, 43), 0xFF0000u);
    EXPECT_EQ(pixel(84, 44), 0x000000u);
    EXPECT_EQ(worldQueueSize(), 0u);
}

TEST_F(DrawStateTest, ScreenSpritesAreDrawnOverWorldSprites) {
    device_->clear({0, 0, 0, 1});
    GameSprite over = white_, under = white_;
    over.position = {10, 10, 0};
    over.color = {0, 0, 1, 1};
    under.position = {10, 10, 0};
    under.color = {0, 1, 0, 1};
    // Queued first on purpose: if the order of the calls decided, the green sprite would cover the
    // blue one.
    queueScreenSprite(over);
    queueWorldSprite(under);
    drawQueuedSprites();
    EXPECT_EQ(pixel(11, 11), 0x0000FFu);
}

TEST_F(DrawStateTest, SpriteOutsideTheDepthRangeIsNotDrawn) {
    device_->clear({0, 0, 0, 1});
    GameSprite sprite = white_;
    sprite.position = {10, 10, -31};
    queueScreenSprite(sprite);
    // A control beside the first sprite: -21 is still drawn, so the first is missing because of
    // its depth and not because of a negative one as such.
    sprite.position = {20, 10, -21};
    queueScreenSprite(sprite);
    drawQueuedSprites();
    EXPECT_EQ(pixel(11, 11), 0x000000u);
    EXPECT_EQ(pixel(21, 11), 0xFFFFFFu);
}

TEST_F(DrawStateTest, ScaledSpriteCoversItsScaledRectangle) {
    device_->clear({0, 0, 0, 1});
    GameSprite sprite = white_;
    sprite.position = {0, 0, 0};
    sprite.scaleX = 10;  // 40 x 8 pixels
    sprite.scaleY = 2;
    queueScreenSprite(sprite);
    drawQueuedSprites();
    EXPECT_EQ(pixel(39, 7), 0xFFFFFFu);
    EXPECT_EQ(pixel(40, 7), 0x000000u);
    EXPECT_EQ(pixel(39, 8), 0x000000u);
}

TEST_F(DrawStateTest, WithDrawingOffTheQueuesDoNotGrow) {
    setDrawSprites(false);
    // Several frames, because sprites kept by a draw that is switched off would add up from one
    // frame to the next.
    for (int frame = 0; frame < 3; ++frame) {
        queueWorldSprite(white_);
        queueScreenSprite(white_);
        drawQueuedSprites();
        EXPECT_EQ(worldQueueSize(), 0u);
        EXPECT_EQ(screenQueueSize(), 0u);
    }
}

TEST_F(DrawStateTest, SpriteWithoutImageIsSkipped) {
    queueWorldSprite(GameSprite());
    drawQueuedSprites();
    EXPECT_EQ(worldQueueSize(), 0u);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST_F(DrawStateTest, LastRowOfASheetIsDrawnDespiteRounding) {
    // Thirteen rows: the bottom edge of the last one rounds just past 1.
    GameSprite sheet;
    ASSERT_EQ(loadSprite(sheet, widen(testing_support::dataFile("bgSheet.gif"))), spriteLoaded);
    // One tile is an eighth of the sheet across and a thirteenth down. The size belongs to the
    // loaded image, not to the tile, so it is put back at the end.
    sheet.platformSprite->texSize = {0.125f, 1.0f / 13};
    device_->clear({0, 0, 0, 1});
    for (int row = 0; row < 13; ++row) {
        GameSprite tile = sheet;
        tile.size = {32, 32};
        tile.position = {0, 32.0f * row, 0};
        tile.texOffset = {0, static_cast<float>(row) * (1.0f / 13)};
        queueWorldSprite(tile);
    }
    drawQueuedSprites();
    EXPECT_NE(pixel(10, 10), 0u);
    // Row 12 covers 384 to 415 on the screen, so this looks at y = 394, inside the last tile.
    EXPECT_NE(pixel(10, 32 * 12 + 10), 0u);
    sheet.platformSprite->texSize = {1, 1};
}

}  // namespace
}  // namespace corvane
