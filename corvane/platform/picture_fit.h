#pragma once

#include <cstdint>

// Where the game's fixed-size picture goes in a window of any size. Plain
// arithmetic, without the platform, so that it can be tested alone.

namespace corvane::platform {

struct PixelRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// How the picture grows with the window. Fit: the largest size that keeps
// its shape (crisp when that happens to be a whole multiple). WholeMultiples:
// only whole multiples, always crisp, with wider bars; an output smaller than
// the picture still gets it shrunk to fit.
enum class PictureScaling { Fit, WholeMultiples };

struct PictureFit {
    PixelRect placed;           // in output pixels; the rest of the output is bars
    bool wholeMultiple = true;  // scaled by a whole number: crisp nearest-pixel sampling
};

// The picture scaled to an output of the given size: by the largest whole
// multiple when the output's largest aspect-keeping fit is one (1x, 2x...),
// otherwise to that largest aspect-keeping size (Fit) or the largest whole
// multiple that fits (WholeMultiples); centred, with bars.
PictureFit fitPicture(int32_t outputWidth, int32_t outputHeight, int32_t pictureWidth, int32_t pictureHeight,
                      PictureScaling scaling = PictureScaling::Fit);

// The largest whole multiple of the picture that fits an area, at least 1.
int32_t wholeMultipleFitting(int32_t areaWidth, int32_t areaHeight, int32_t pictureWidth, int32_t pictureHeight);

struct PicturePoint {
    int32_t x = 0, y = 0;
    bool inside = false;  // false on the bars or outside the window
};

// A point of the window (in window coordinates, which differ from the
// output's pixels on HiDPI displays) in picture pixels. Points on the bars
// give coordinates outside the picture.
PicturePoint windowToPicture(int32_t x, int32_t y, int32_t windowWidth, int32_t windowHeight, int32_t outputWidth,
                             int32_t outputHeight, int32_t pictureWidth, int32_t pictureHeight,
                             PictureScaling scaling = PictureScaling::Fit);

}  // namespace corvane::platform
