/*
 * Drives CellLerpAnimation with hand-made frames and checks how long it lasts, where it leaves the
 * sprite, and how it shares the input stack with other catchers. setAnimation gives an object its
 * animation and also puts that on the catcher stack; after a frame of chosen length, an update of
 * the object or of its map advances it. Once done, it is gone from both object and stack. The
 * stack and the frame clock are global, so the stack is emptied before each test counts catchers.
 */
#include "game/objects/cell_lerp_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "corvane/clock.h"
#include "corvane/input_stack.h"
#include "corvane/key_event.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/object_watch.h"
#include "game/objects/terrain.h"
#include "tests/rules/rules_test_support.h"

namespace varnholt {
namespace {

using corvane::Vec3;
using testing_rules::KeyRecorder;
using testing_rules::Piece;

class AnimationTest : public testing::Test {
protected:
    void SetUp() override {
        corvane::popAllCatchers();
        corvane::resetFrameStatistics();
    }
    void TearDown() override {
        corvane::popAllCatchers();
        corvane::useFixedStep(0);
        corvane::resetFrameStatistics();
    }

    // Ends a frame lasting exactly `millis`, so that frameSeconds() reads it.
    static void frameOf(int32_t millis) {
        corvane::useFixedStep(millis);
        corvane::frameStart();
        corvane::frameEnd();
    }

    // Goes from where the sprite is now to `to` at 320 units a second: 32 units take one frame of
    // 100 ms, 64 units take 200 ms.
    static std::unique_ptr<CellLerpAnimation> step(corvane::GameSprite& sprite, Vec3 to) {
        return std::make_unique<CellLerpAnimation>(sprite, sprite.position, to, 320.0f);
    }
};

TEST_F(AnimationTest, DurationIsTheFlatDistanceOverTheSpeed) {
    corvane::GameSprite sprite;
    // Depth is left out: the z change of -5 adds nothing, and 32 / 320 gives 0.1 s. The diagonal
    // below is 45.25 long, hence 0.1414 s.
    EXPECT_FLOAT_EQ(CellLerpAnimation(sprite, {0, 0, 0}, {32, 0, -5}, 320).duration(), 0.1f);
    EXPECT_NEAR(CellLerpAnimation(sprite, {0, 0, 0}, {32, 32, 0}, 320).duration(), 0.1414f, 1e-4f);
    EXPECT_FLOAT_EQ(CellLerpAnimation(sprite, {5, 5, 0}, {5, 5, 0}, 320).duration(), 0.0f);
    EXPECT_FLOAT_EQ(CellLerpAnimation(sprite, {0, 0, 0}, {32, 0, 0}, 0).duration(), 0.0f);
}

TEST_F(AnimationTest, NothingMovesUntilTheEndThenTheSpriteJumps) {
    corvane::GameSprite sprite;
    sprite.position = {0, 0, -5};
    CellLerpAnimation animation(sprite, sprite.position, {32, 0, -5}, 320);
    frameOf(50);
    animation.advance();
    EXPECT_FALSE(animation.isDone());
    // Half of the 100 ms has passed, yet x is 0 and not 16: the position is not interpolated.
    EXPECT_FLOAT_EQ(sprite.position.x, 0);
    frameOf(50);
    animation.advance();
    EXPECT_TRUE(animation.isDone());
    EXPECT_FLOAT_EQ(sprite.position.x, 32);
    EXPECT_FLOAT_EQ(sprite.position.z, -5);
}

TEST_F(AnimationTest, ZeroDistanceIsDoneAfterOneAdvance) {
    Piece piece;
    frameOf(0);
    piece.setAnimation(step(piece.sprite, piece.sprite.position));
    ASSERT_EQ(corvane::catcherCount(), 1u);
    // A duration of 0 is reached even in a frame of 0 ms, so one update drops the animation and
    // its catcher.
    piece.update();
    EXPECT_FALSE(piece.animation());
    EXPECT_EQ(corvane::catcherCount(), 0u);
}

// The map's update passes over cells where nothing can happen: an animation
// anywhere must still be advanced, wherever its object stands or goes.
TEST_F(AnimationTest, TheMapAdvancesAnimationsOfAnyObjectAnywhere) {
    auto map = GameMap::create(40, 40, 1);
    ASSERT_TRUE(map->placeObject(std::make_unique<Terrain>(), 33, 37));
    Terrain& ground = dynamic_cast<Terrain&>(*map->cellAt(33, 37)->objectAt(terrainLayer));
    ground.setAnimation(step(ground.sprite, ground.sprite.position));
    frameOf(0);
    map->updateCells();
    EXPECT_FALSE(ground.animation()) << "terrain far from any unit";

    // A piece animated on one cell and moved, still animated, to another
    // run of cells before its animation ends.
    ASSERT_TRUE(map->placeOwned(std::make_unique<Piece>(), 1, 2, 3));
    Piece& piece = dynamic_cast<Piece&>(*map->cellAt(2, 3)->objectAt(unitLayer));
    piece.setAnimation(step(piece.sprite, {piece.sprite.position.x + 32, piece.sprite.position.y, 0}));
    // The animation was set at (2, 3), but the map has to find it where the piece stands now.
    ASSERT_TRUE(map->cellAt(20, 30)->place(piece));
    frameOf(100);
    map->updateCells();
    EXPECT_FALSE(piece.animation());
    EXPECT_EQ(corvane::catcherCount(), 0u);
}

TEST_F(AnimationTest, EveryKeyIsSwallowedWhileItRuns) {
    int keysSeen = 0;
    corvane::openCatcher<KeyRecorder>(&keysSeen);
    Piece piece;
    piece.setAnimation(step(piece.sprite, {32, 0, 0}));
    for (int32_t key : {corvane::vk::Enter, corvane::vk::Left, corvane::vk::Up, corvane::vk::Right, corvane::vk::Down,
                        corvane::vk::Backspace, corvane::vk::Space, corvane::vk::LetterA})
        corvane::dispatchKey({.key = key});
    // The recorder lies under the animation, which was pushed later and lets none of the eight
    // keys through.
    EXPECT_EQ(keysSeen, 0);

    frameOf(100);
    piece.update();
    EXPECT_FALSE(piece.animation());
    corvane::dispatchKey({.key = corvane::vk::Enter});
    EXPECT_EQ(keysSeen, 1);
}

// Anything may be pushed over a running animation (a console command opening
// a cursor): the animation that ends or is replaced must be the one removed.
TEST_F(AnimationTest, AnAnimationUnderAnotherCatcherIsRemovedByIdentity) {
    int keysSeen = 0;
    Piece piece;
    piece.setAnimation(step(piece.sprite, {32, 0, 0}));
    auto* cursor = &corvane::openCatcher<KeyRecorder>(&keysSeen);

    piece.setAnimation(step(piece.sprite, {64, 0, 0}));  // replaces the first, under the cursor
    ASSERT_EQ(corvane::catcherCount(), 2u);
    // Index 0 is the bottom: the first animation left from beneath the cursor, and its replacement
    // went on top.
    EXPECT_EQ(corvane::catcherAt(0), cursor);
    EXPECT_EQ(corvane::topCatcher(), piece.animation());

    // With the cursor on top, an animation that ended by popping the top catcher would remove the
    // cursor instead of itself.
    corvane::raiseCatcher(*cursor);  // back on top
    frameOf(200);
    piece.update();
    EXPECT_FALSE(piece.animation());
    EXPECT_EQ(corvane::catcherCount(), 1u);
    EXPECT_EQ(corvane::topCatcher(), cursor);
    EXPECT_FLOAT_EQ(piece.sprite.position.x, 64);
}

TEST_F(AnimationTest, ADestroyedObjectTakesItsAnimationOffTheStack) {
    int keysSeen = 0;
    corvane::openCatcher<KeyRecorder>(&keysSeen);
    auto map = GameMap::create(3, 3, 1);
    ASSERT_TRUE(map->placeOwned(std::make_unique<Piece>(), 1, 0, 0));
    GameObject* piece = map->cellAt(0, 0)->objectAt(unitLayer);
    piece->setAnimation(step(piece->sprite, {32, 0, 0}));
    corvane::openCatcher<KeyRecorder>(&keysSeen);  // something over the animation
    ASSERT_EQ(corvane::catcherCount(), 3u);

    ASSERT_TRUE(map->removeObject(piece));
    EXPECT_EQ(corvane::catcherCount(), 2u);
    // The count alone could hide the wrong catcher being removed, so both that remain have to be
    // recorders.
    for (size_t i = 0; i < corvane::catcherCount(); ++i)
        EXPECT_TRUE(dynamic_cast<KeyRecorder*>(corvane::catcherAt(i)));

    // And with the whole map.
    ASSERT_TRUE(map->placeOwned(std::make_unique<Piece>(), 1, 1, 1));
    GameObject* other = map->cellAt(1, 1)->objectAt(unitLayer);
    other->setAnimation(step(other->sprite, {64, 0, 0}));
    map.reset();
    EXPECT_EQ(corvane::catcherCount(), 2u);
}

TEST_F(AnimationTest, AnAnimationPoppedByOthersIsForgottenByItsObject) {
    Piece piece;
    piece.setAnimation(step(piece.sprite, {32, 0, 0}));
    corvane::popAllCatchers();
    // The stack was emptied behind the object's back; animation() has to turn null by itself, or
    // the update below would use a stale pointer.
    EXPECT_FALSE(piece.animation());
    piece.update();  // nothing left to advance
    piece.setAnimation(step(piece.sprite, {32, 0, 0}));
    EXPECT_EQ(corvane::catcherCount(), 1u);
}

TEST(CatcherTie, ACatcherServingAnObjectLeavesWithItAndNotBefore) {
    corvane::popAllCatchers();
    struct Menu : testing_rules::KeyRecorder {
        // The tie takes the object to watch and the catcher to remove with it. As a member, it is
        // destroyed before the KeyRecorder base.
        Menu(GameObject& object, int* keys) : KeyRecorder(keys), tie(object, *this) {}
        CatcherTie tie;
    };
    int keys = 0;
    auto piece = std::make_unique<Piece>();
    auto* menu = &corvane::openCatcher<Menu>(*piece, &keys);
    EXPECT_EQ(menu->tie.object(), piece.get());

    // A menu closed first simply stops watching.
    corvane::popCatcher();
    corvane::openCatcher<Menu>(*piece, &keys);
    corvane::openCatcher<Menu>(*piece, &keys);
    // Two menus watch the same piece and both leave with it. The one popped earlier must no longer
    // be watching, or it would be reached after its own destruction.
    piece.reset();
    EXPECT_EQ(corvane::catcherCount(), 0u);
}

}  // namespace
}  // namespace varnholt
