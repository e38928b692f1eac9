/*
 * Checks where a menu box lands when it opens for a unit: at its usual place if that is free,
 * shifted to stay inside the view and off the cells that should stay visible, and over as little
 * of them as possible when no place is clear. The tests build cells and views as pixel rectangles,
 * get a box through placeFor and measure it with inside and covered, so they need neither a match
 * nor a drawn frame.
 */
#include "game/ui/menu_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace varnholt {
namespace {

const PixelRect window{0, 0, 640, 480};

bool inside(const PixelRect& box, const PixelRect& area) {
    return box.left >= area.left && box.top >= area.top && box.right() <= area.right() && box.bottom() <= area.bottom();
}

// Adds up the overlap with each rectangle in turn, so a pixel shared by two of them would count
// twice. The lists used below hold rectangles that do not overlap, which makes the sum the true
// covered area.
int64_t covered(const PixelRect& box, const std::vector<PixelRect>& clear) {
    int64_t area = 0;
    for (const PixelRect& r : clear)
        area += overlapArea(box, r);
    return area;
}

PixelRect cellAt(int32_t column, int32_t row) { return {column * 32, row * 32, 32, 32}; }

// A unit menu for the unit on `cell`: it opens from the middle of the cell.
PixelRect placeFor(const PixelRect& cell, const std::vector<PixelRect>& clear, int32_t width = 120,
                   int32_t height = 100, const PixelRect& view = window) {
    // The menu is asked for 20 pixels left of the cell's middle, so a cell in column 0 asks for
    // left = 0 + 16 - 20 = -4, outside the window.
    return placeMenu(view, cell, cell.left + 16 - 20, cell.top + 16, width, height, clear);
}

TEST(MenuPlacementTest, OverlapAreaCountsSharedPixelsOnly) {
    EXPECT_EQ(overlapArea({0, 0, 10, 10}, {5, 5, 10, 10}), 25);
    EXPECT_EQ(overlapArea({0, 0, 10, 10}, {10, 0, 10, 10}), 0) << "touching edges share nothing";
    EXPECT_EQ(overlapArea({0, 0, 10, 10}, {2, 2, 3, 3}), 9);
}

TEST(MenuPlacementTest, OpensAtTheUsualPlaceWhenNothingIsInTheWay) {
    const PixelRect cell = cellAt(2, 3);
    EXPECT_EQ(placeFor(cell, {}), (PixelRect{60, 112, 120, 100}));
}

TEST(MenuPlacementTest, StaysInsideTheWindowOnEverySide) {
    struct Case {
        PixelRect view, cell;
    };
    // Cell (19, 14) starts at 608,448, so its usual box would run from 604,464 to 724,564, past
    // the window's 640 and 480.
    const Case cases[] = {
        {window, cellAt(19, 14)},                // bottom right corner
        {window, cellAt(0, 0)},                  // the pointer column would stick out left
        {{320, 0, 640, 480}, cellAt(0, 0)},      // a scrolled view, the cell out of it
        {{320, 160, 640, 480}, cellAt(29, 19)},  // scrolled, bottom right
    };
    for (const Case& c : cases) {
        const PixelRect box = placeFor(c.cell, {}, 120, 100, c.view);
        EXPECT_TRUE(inside(box, c.view)) << box.left << "," << box.top;
    }
    EXPECT_EQ(placeFor(cellAt(2, 2), {}, 900, 700), (PixelRect{0, 0, 900, 700}))
        << "larger than the window: from its top left corner";
}

TEST(MenuPlacementTest, KeepsClearOfTheUnitAndTheEnemiesBesideIt) {
    struct Case {
        const char* what;
        PixelRect cell;
        std::vector<PixelRect> enemies;
    };
    const Case cases[] = {
        {"alone", cellAt(5, 5), {}},
        {"an enemy to the right", cellAt(5, 5), {cellAt(6, 5), cellAt(7, 6)}},
        {"enemies right and left", cellAt(5, 5), {cellAt(6, 5), cellAt(3, 5), cellAt(4, 6)}},
        {"at the right edge, an enemy left", cellAt(19, 7), {cellAt(18, 7)}},
        {"at the bottom, enemies on three sides", cellAt(10, 14), {cellAt(9, 14), cellAt(11, 14), cellAt(10, 13)}},
        {"ringed by enemies",
         cellAt(8, 8),
         {cellAt(7, 7), cellAt(8, 7), cellAt(9, 7), cellAt(7, 8), cellAt(9, 8), cellAt(7, 9), cellAt(8, 9),
          cellAt(9, 9), cellAt(12, 8), cellAt(4, 8), cellAt(8, 12), cellAt(8, 4)}},
    };
    for (const Case& c : cases) {
        std::vector<PixelRect> clear = c.enemies;
        // The unit's own cell must stay visible too, although the usual place, starting at the
        // cell's middle, would cover part of it.
        clear.push_back(c.cell);
        const PixelRect box = placeFor(c.cell, clear);
        EXPECT_TRUE(inside(box, window)) << c.what;
        EXPECT_EQ(covered(box, clear), 0) << c.what << ": " << box.left << "," << box.top;
    }
}

TEST(MenuPlacementTest, GoesToTheNearestClearPlaceWhenItsSidesAreTaken) {
    // A wall of enemies around the unit, two cells deep, with room above it.
    std::vector<PixelRect> clear;
    // The wall spans x 128 to 544 and y 192 to 480. From the usual place at 316,336 the menu must
    // go up 244 pixels to clear it, but 308 to fit on the left; the 96 pixels on the right are too
    // narrow.
    for (int32_t column = 4; column <= 16; ++column)
        for (int32_t row = 6; row <= 14; ++row)
            clear.push_back(cellAt(column, row));
    const PixelRect box = placeFor(cellAt(10, 10), clear);
    EXPECT_EQ(covered(box, clear), 0);
    EXPECT_LE(box.bottom(), 6 * 32) << "above the wall, the nearest room there is";
    EXPECT_GE(box.bottom(), 6 * 32 - 8);
}

TEST(MenuPlacementTest, CoversAsLittleAsItCanWhenNothingIsClear) {
    // The whole window is taken but for a strip the menu is too wide for.
    const std::vector<PixelRect> clear{{0, 0, 640, 200}, {0, 200, 600, 280}};
    // The free strip is 40 pixels wide, from x 600 to 640 below y 200. A menu 120 wide can put 40
    // columns there, which leaves 80 over taken ground for its full height of 100.
    const PixelRect box = placeFor(cellAt(5, 8), clear);
    EXPECT_TRUE(inside(box, window));
    EXPECT_EQ(covered(box, clear), 80 * 100) << "only the part that does not fit in the free strip";
}

}  // namespace
}  // namespace varnholt
