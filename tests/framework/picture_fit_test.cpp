#include "corvane/platform/picture_fit.h"

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

TEST(PictureFit, WholeMultiplesWhenTheWindowAllowsElseTheLargestAspectKeepingSize) {
    const struct {
        int outputWidth, outputHeight;
        PixelRect placed;
        bool whole;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}, true},        {1280, 960, {0, 0, 1280, 960}, true},
        {1280, 1000, {0, 20, 1280, 960}, true},  // 2x, bars above and below
        {2000, 960, {360, 0, 1280, 960}, true},  // 2x, bars left and right
        {1000, 600, {100, 0, 800, 600}, false},  // 1.25x with bars at the sides
        {1920, 1080, {240, 0, 1440, 1080}, false}, {1920, 1440, {0, 0, 1920, 1440}, true},  // 3x
        {320, 240, {0, 0, 320, 240}, false},                                                // smaller than the picture
        {641, 481, {0, 0, 641, 480}, false},
    };
    for (const auto& c : cases) {
        const PictureFit fit = fitPicture(c.outputWidth, c.outputHeight, 640, 480);
        EXPECT_EQ(fit.placed, c.placed) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(fit.wholeMultiple, c.whole) << c.outputWidth << "x" << c.outputHeight;
    }
}

// The "whole multiples" scaling keeps every size crisp at the price of wider
// bars; a window smaller than the picture still shows all of it.
TEST(PictureFit, WholeMultiplesScalingNeverScalesByAFraction) {
    const struct {
        int outputWidth, outputHeight;
        PixelRect placed;
        bool whole;
    } cases[] = {
        {1000, 600, {180, 60, 640, 480}, true}, {1920, 1080, {320, 60, 1280, 960}, true},
        {1920, 1440, {0, 0, 1920, 1440}, true}, {641, 481, {0, 0, 640, 480}, true},
        {320, 240, {0, 0, 320, 240}, false},
    };
    for (const auto& c : cases) {
        const PictureFit fit = fitPicture(c.outputWidth, c.outputHeight, 640, 480, PictureScaling::WholeMultiples);
        EXPECT_EQ(fit.placed, c.placed) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(fit.wholeMultiple, c.whole) << c.outputWidth << "x" << c.outputHeight;
    }
    // The pointer finds the picture where it is placed.
    const PicturePoint p = windowToPicture(180, 60, 1000, 600, 1000, 600, 640, 480, PictureScaling::WholeMultiples);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_TRUE(p.inside);
}

TEST(PictureFit, TheWindowOpensAtTheLargestWholeMultipleThatFits) {
    EXPECT_EQ(wholeMultipleFitting(1920, 1040, 640, 480), 2);
    EXPECT_EQ(wholeMultipleFitting(3840, 2110, 640, 480), 4);
    EXPECT_EQ(wholeMultipleFitting(1280, 959, 640, 480), 1);
    EXPECT_EQ(wholeMultipleFitting(800, 600, 640, 480), 1);
    EXPECT_EQ(wholeMultipleFitting(600, 400, 640, 480), 1) << "at least 1x";
}

TEST(PictureFit, WindowPointsMapToPicturePixelsWithoutTheBars) {
    const struct {
        int x, y, windowWidth, windowHeight, outputWidth, outputHeight;
        PicturePoint expected;
    } cases[] = {
        {0, 0, 640, 480, 640, 480, {0, 0, true}},
        {639, 479, 640, 480, 640, 480, {639, 479, true}},
        {641, 100, 1280, 960, 1280, 960, {320, 50, true}},
        {100, 0, 1000, 600, 1000, 600, {0, 0, true}},         // the picture's left edge, after the bar
        {50, 300, 1000, 600, 1000, 600, {-40, 240, false}},   // on the left bar
        {950, 300, 1000, 600, 1000, 600, {680, 240, false}},  // on the right bar
        // HiDPI: the drawable has twice the window's pixels.
        {320, 240, 640, 480, 1280, 960, {320, 240, true}},
        {1280, 0, 1280, 960, 1280, 960, {640, 0, false}},  // beyond the window
    };
    for (const auto& c : cases) {
        const PicturePoint p =
            windowToPicture(c.x, c.y, c.windowWidth, c.windowHeight, c.outputWidth, c.outputHeight, 640, 480);
        EXPECT_EQ(p.x, c.expected.x) << c.x << "," << c.y << " in " << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(p.y, c.expected.y) << c.x << "," << c.y << " in " << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(p.inside, c.expected.inside) << c.x << "," << c.y << " in " << c.windowWidth << "x" << c.windowHeight;
    }
}

}  // namespace
}  // namespace corvane::platform
