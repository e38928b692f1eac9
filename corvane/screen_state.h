#pragma once

#include <cstdint>

// Program-wide screen values: the tile size, the back-buffer size, the window
// placement, the mouse in its three forms and the size of the playing area.

namespace corvane {

namespace platform {
class Window;
}

constexpr int32_t tileSize = 32;

struct Size {
    int32_t width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Point {
    int32_t x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct WindowPlacement {
    int32_t left = 0, top = 0, clientWidth = 0, clientHeight = 0;
};

Size screenSize();
void setScreenSize(int32_t width, int32_t height);

Size clientSize();
const WindowPlacement& windowPlacement();
void setWindowPlacement(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight);
// The window whose placement `refreshWindowPlacement` reads; until one is
// recorded, refreshing does nothing.
void recordWindow(const platform::Window* window);
Size refreshWindowPlacement();

Point mousePosition();
Point mouseRelative();
float mouseNormalizedX();
float mouseNormalizedY();
void setMousePosition(int32_t x, int32_t y);

Size worldSize();
void setWorldSize(int32_t width, int32_t height);

}  // namespace corvane
