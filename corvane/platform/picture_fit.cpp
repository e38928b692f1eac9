/*
 * Scales a picture into an output without changing its shape, centres it, and maps window points
 * back through the same placement. Both directions go through fitPicture, so a pointer position
 * agrees with the drawn picture as long as the sizes and the scaling mode passed in are the same.
 */
#include "corvane/platform/picture_fit.h"

#include <algorithm>
#include <cmath>

namespace corvane::platform {

PictureFit fitPicture(int32_t outputWidth, int32_t outputHeight, int32_t pictureWidth, int32_t pictureHeight,
                      PictureScaling scaling) {
    PictureFit fit;
    if (pictureWidth <= 0 || pictureHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) {
        fit.placed = {0, 0, pictureWidth, pictureHeight};
        return fit;
    }
    // Compared in integers: the output holds k whole pictures across when
    // k * pictureWidth <= outputWidth, exactly.
    const int64_t across = static_cast<int64_t>(outputWidth) * pictureHeight;
    // Comparing these products compares the two scale factors without dividing; 64 bits keep them
    // from overflowing. For a 640x480 picture in 1920x1080, across is 921600 and down is 691200,
    // so the height limits and the width becomes 1080 * 640 / 480 = 1440.
    const int64_t down = static_cast<int64_t>(outputHeight) * pictureWidth;
    int32_t width = 0, height = 0;
    if (across <= down) {  // the width limits
        width = outputWidth;
        height = static_cast<int32_t>(static_cast<int64_t>(outputWidth) * pictureHeight / pictureWidth);
    } else {
        height = outputHeight;
        width = static_cast<int32_t>(static_cast<int64_t>(outputHeight) * pictureWidth / pictureHeight);
    }
    // An output smaller than the picture fails this test and keeps the shrunken size. In the
    // 1920x1080 example the multiple is min(3, 2) = 2, giving 1280x960.
    if (scaling == PictureScaling::WholeMultiples && width >= pictureWidth && height >= pictureHeight) {
        const int32_t times = wholeMultipleFitting(outputWidth, outputHeight, pictureWidth, pictureHeight);
        width = pictureWidth * times;
        height = pictureHeight * times;
    }
    // Both sides must divide evenly and by the same factor: 1440 over 640 leaves a remainder, so
    // that size is not whole.
    const bool whole = width % pictureWidth == 0 && height % pictureHeight == 0 &&
                       width / pictureWidth == height / pictureHeight && width >= pictureWidth;
    fit.wholeMultiple = whole;
    fit.placed = {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
    return fit;
}

int32_t wholeMultipleFitting(int32_t areaWidth, int32_t areaHeight, int32_t pictureWidth, int32_t pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
    return std::max(1, std::min(areaWidth / pictureWidth, areaHeight / pictureHeight));
}

PicturePoint windowToPicture(int32_t x, int32_t y, int32_t windowWidth, int32_t windowHeight, int32_t outputWidth,
                             int32_t outputHeight, int32_t pictureWidth, int32_t pictureHeight,
                             PictureScaling scaling) {
    PicturePoint point;
    if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return point;
    const PictureFit fit = fitPicture(outputWidth, outputHeight, pictureWidth, pictureHeight, scaling);
    if (fit.placed.width <= 0 || fit.placed.height <= 0) return point;
    // Window coordinates to output pixels, then to picture pixels.
    const double outX = (x + 0.5) * outputWidth / windowWidth;
    // The half aims at the middle of the window pixel, not its edge, on both axes.
    const double outY = (y + 0.5) * outputHeight / windowHeight;
    const double px = (outX - fit.placed.x) * pictureWidth / fit.placed.width;
    const double py = (outY - fit.placed.y) * pictureHeight / fit.placed.height;
    // Rounding down matters just left of the picture: -0.2 must become -1, while a plain cast
    // would give 0 and count the bar as inside.
    point.x = static_cast<int32_t>(std::floor(px));
    point.y = static_cast<int32_t>(std::floor(py));
    point.inside = point.x >= 0 && point.y >= 0 && point.x < pictureWidth && point.y < pictureHeight && x >= 0 &&
                   y >= 0 && x < windowWidth && y < windowHeight;
    return point;
}

}  // namespace corvane::platform
