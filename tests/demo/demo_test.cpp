/*
 * Drives the demo scene on a headless device and checks its camera, sprite stepping, console
 * lines, list loading and frame rate readouts. Scene tests send key presses or step the sprites
 * directly, then read back the scene and the library's camera. Screen size, camera and frame
 * statistics are global state, so the fixture sets the first two before each scene test and the
 * readout test resets the statistics around its own frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "corvane/clock.h"
#include "corvane/draw_state.h"
#include "corvane/key_event.h"
#include "corvane/screen_state.h"
#include "demo/demo_scene.h"
#include "demo/sprite_list.h"
#include "tests/support/headless_device.h"

namespace corvane_demo {
namespace {

using corvane::KeyEvent;
namespace vk = corvane::vk;

std::string fixture(const std::string& name) { return testing_support::fixtureFile("demo/" + name); }

class DemoSceneTest : public testing::Test {
protected:
    // gtest builds the fixture, and scene_ with it, before SetUp runs, so the scene's constructor
    // cannot count on the device or on these sizes.
    void SetUp() override {
        testing_support::headlessDevice();
        corvane::setScreenSize(640, 480);
        corvane::setCameraBounds(800, 800);
        corvane::setCameraPosition(0, 0);
    }
    void press(int32_t key, int times = 1) {
        for (int i = 0; i < times; ++i)
            scene_.keyDown(KeyEvent{key, 1, true});
    }
    DemoScene scene_;
};

TEST_F(DemoSceneTest, CameraIsClampedAtTheStartAndAtTheBounds) {
    press(vk::Left);
    press(vk::Up);
    EXPECT_FLOAT_EQ(corvane::cameraPosition().x, 0);
    EXPECT_FLOAT_EQ(corvane::cameraPosition().y, 0);
    // At one unit a press, 200 presses would reach 200, but the view stops at 800 - 640 = 160.
    press(vk::Right, 200);
    EXPECT_FLOAT_EQ(corvane::cameraPosition().x, 160);
    press(vk::Down, 3);
    EXPECT_FLOAT_EQ(corvane::cameraPosition().y, 3);
}

TEST_F(DemoSceneTest, SpriteBouncesOffTheRightEdgeOfTheRequestedClientArea) {
    DemoSprite block;
    block.sprite.imageWidth = block.sprite.imageHeight = 32;
    block.sprite.position = {590, 100, 1};
    block.vx = 9;
    block.vy = 0;
    scene_.sprites().push_back(block);
    // 590 + 9 = 599 is past the limit, so the block is set back to 598, its right side at 598 + 32
    // = 630, and vx changes sign. The console line shows the position after that correction.
    press(vk::LetterA);
    EXPECT_FLOAT_EQ(scene_.sprites()[0].sprite.position.x, 598);
    EXPECT_FLOAT_EQ(scene_.sprites()[0].vx, -9);
    ASSERT_FALSE(scene_.console().lines().empty());
    EXPECT_EQ(scene_.console().lines().back(), "block with an x: 598 100");
}

TEST_F(DemoSceneTest, SpriteBouncesOffTheTopLeftCorner) {
    DemoSprite block;
    block.sprite.imageWidth = block.sprite.imageHeight = 32;
    block.sprite.position = {3, 2, 1};
    block.vx = -5;
    block.vy = -4;
    scene_.sprites().push_back(block);
    // 3 - 5 and 2 - 4 both give -2, so both axes are clamped to 0 and reversed in one step.
    scene_.stepSprites();
    EXPECT_FLOAT_EQ(scene_.sprites()[0].sprite.position.x, 0);
    EXPECT_FLOAT_EQ(scene_.sprites()[0].sprite.position.y, 0);
    EXPECT_FLOAT_EQ(scene_.sprites()[0].vx, 5);
    EXPECT_FLOAT_EQ(scene_.sprites()[0].vy, 4);
}

TEST_F(DemoSceneTest, EmptyListPrintsNothingWhenStepped) {
    scene_.loadSprites(fixture("sprites_empty.xml"));
    EXPECT_TRUE(scene_.sprites().empty());
    press(vk::LetterA);
    EXPECT_TRUE(scene_.console().lines().empty());
}

TEST_F(DemoSceneTest, PositionsAndVelocitiesComeFromTheUnseededSequence) {
    // In C, srand(1) gives the same sequence as never calling srand, so seeding before each load
    // repeats the unseeded start.
    std::srand(1);
    DemoScene first;
    first.loadSprites(fixture("sprites_two.xml"));
    std::srand(1);
    DemoScene second;
    second.loadSprites(fixture("sprites_two.xml"));
    ASSERT_EQ(first.sprites().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const DemoSprite& a = first.sprites()[i];
        const DemoSprite& b = second.sprites()[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_FLOAT_EQ(a.vx, b.vx);
        EXPECT_FLOAT_EQ(a.vy, b.vy);
        EXPECT_FLOAT_EQ(a.sprite.position.x, b.sprite.position.x);
        EXPECT_FLOAT_EQ(a.sprite.position.y, b.sprite.position.y);
        EXPECT_GE(a.vx, -10);
        EXPECT_LE(a.vx, 9);
        EXPECT_GE(a.sprite.position.x, 50);
        EXPECT_LT(a.sprite.position.x, 250);
    }
}

TEST(DemoReadouts, FramesOfNoTimeShowTheCappedRateAsTheF8ReadoutDoes) {
    // Back-to-back frames on the wall clock last 0 ms; five of them make the
    // averaged rate infinite.
    corvane::useFixedStep(0);
    corvane::resetFrameStatistics();
    // The limit on tries makes the test fail at the assert below, and not hang, when the clock
    // never yields enough 0 ms frames.
    for (int tries = 0; tries < 100000 && !std::isinf(corvane::framesPerSecond()); ++tries) {
        corvane::frameStart();
        corvane::frameEnd();
    }
    ASSERT_TRUE(std::isinf(corvane::framesPerSecond()));
    EXPECT_EQ(framesPerSecondLine(), "FPS 2000000000");
    EXPECT_EQ(corvane::frameStatisticsText().substr(0, 16), L"FPS: 2000000000\n");
    corvane::resetFrameStatistics();
}

TEST(SpriteList, ReadsNamesAndPathsSkippingEmptyEntries) {
    const auto sprites = readSpriteList(fixture("sprites_two.xml"));
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].name, "Block");
    EXPECT_EQ(sprites[0].path, "white4.png");
    EXPECT_EQ(sprites[1].name, "Sheet");
}

TEST(SpriteList, MissingFileOrTextFirstGivesNoSprites) {
    EXPECT_TRUE(readSpriteList(fixture("no-such-list.xml")).empty());
    EXPECT_TRUE(readSpriteList(fixture("sprites_text_first.xml")).empty());
}

}  // namespace
}  // namespace corvane_demo
