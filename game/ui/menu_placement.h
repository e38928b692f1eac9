#pragma once

#include <cstdint>
#include <span>

namespace varnholt {

// A rectangle of window pixels: from (left, top), `width` by `height`.
struct PixelRect {
    int32_t left = 0, top = 0, width = 0, height = 0;

    int32_t right() const { return left + width; }
    int32_t bottom() const { return top + height; }
    bool operator==(const PixelRect&) const = default;
};

// The pixels two rectangles share.
int64_t overlapArea(const PixelRect& a, const PixelRect& b);

// Where a menu of `width` by `height` opens for the cell `anchor`, inside
// `window` (the top-left corner returned): beside the anchor, on a side where
// it covers none of `keepClear` (the unit it serves, the enemies it could
// strike, what it just saw, the information panel). The first place tried
// is `usualLeft`, `usualTop`, where the menu opens when nothing is in the
// way; then the sides of the anchor. A menu that cannot avoid everything
// beside the anchor goes to the clear place nearest it, and failing that
// where it covers least. A menu larger than the window starts at the
// window's top or left edge.
PixelRect placeMenu(const PixelRect& window, const PixelRect& anchor, int32_t usualLeft, int32_t usualTop,
                    int32_t width, int32_t height, std::span<const PixelRect> keepClear);

}  // namespace varnholt
