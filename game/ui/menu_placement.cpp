#include "game/ui/menu_placement.h"

#include <algorithm>
#include <array>

namespace varnholt {

namespace {
// Between a menu and the cell it stands beside.
constexpr int32_t gap = 2;
// The search for a clear place away from the anchor moves in these steps.
constexpr int32_t searchStep = 8;

// Moves a box of that size into the window; a box larger than the window
// keeps to its top or left edge.
PixelRect inside(const PixelRect& window, int32_t left, int32_t top, int32_t width, int32_t height) {
    left = std::max(window.left, std::min(left, window.right() - width));
    top = std::max(window.top, std::min(top, window.bottom() - height));
    return {left, top, width, height};
}

int64_t covered(const PixelRect& box, std::span<const PixelRect> keepClear) {
    int64_t area = 0;
    for (const PixelRect& clear : keepClear)
        area += overlapArea(box, clear);
    return area;
}

int64_t distanceSquared(const PixelRect& box, const PixelRect& anchor) {
    // From the anchor's middle to the nearest point of the box.
    const int32_t x = anchor.left + anchor.width / 2, y = anchor.top + anchor.height / 2;
    const int64_t dx = x < box.left ? box.left - x : x > box.right() ? x - box.right() : 0;
    const int64_t dy = y < box.top ? box.top - y : y > box.bottom() ? y - box.bottom() : 0;
    return dx * dx + dy * dy;
}
}  // namespace

int64_t overlapArea(const PixelRect& a, const PixelRect& b) {
    const int64_t w = std::min(a.right(), b.right()) - std::max(a.left, b.left);
    const int64_t h = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

PixelRect placeMenu(const PixelRect& window, const PixelRect& anchor, int32_t usualLeft, int32_t usualTop,
                    int32_t width, int32_t height, std::span<const PixelRect> keepClear) {
    const int32_t rightOf = anchor.right() + gap, leftOf = anchor.left - gap - width;
    const int32_t below = anchor.bottom() + gap, above = anchor.top - gap - height;
    // The sides beside the anchor, in order of preference.
    const std::array<std::array<int32_t, 2>, 9> sides{{
        {usualLeft, usualTop},
        {rightOf, anchor.top},
        {rightOf, anchor.bottom() - height},
        {leftOf, anchor.top},
        {leftOf, anchor.bottom() - height},
        {anchor.left, below},
        {anchor.right() - width, below},
        {anchor.left, above},
        {anchor.right() - width, above},
    }};
    for (const auto& [left, top] : sides) {
        const PixelRect box = inside(window, left, top, width, height);
        if (covered(box, keepClear) == 0) return box;
    }
    // Everything beside the anchor is taken: the place nearest it among
    // those that cover least (nothing, where there is room).
    PixelRect best = inside(window, usualLeft, usualTop, width, height);
    int64_t bestCovered = covered(best, keepClear), bestDistance = distanceSquared(best, anchor);
    const auto lastStep = [](int32_t from, int32_t to) { return to > from ? to : from; };
    const int32_t lastTop = lastStep(window.top, window.bottom() - height);
    const int32_t lastLeft = lastStep(window.left, window.right() - width);
    for (int32_t top = window.top;; top = std::min(top + searchStep, lastTop)) {
        for (int32_t left = window.left;; left = std::min(left + searchStep, lastLeft)) {
            const PixelRect box{left, top, width, height};
            const int64_t area = covered(box, keepClear), distance = distanceSquared(box, anchor);
            if (area < bestCovered || (area == bestCovered && distance < bestDistance)) {
                best = box;
                bestCovered = area;
                bestDistance = distance;
            }
            if (left == lastLeft) break;
        }
        if (top == lastTop) break;
    }
    return best;
}

}  // namespace varnholt
