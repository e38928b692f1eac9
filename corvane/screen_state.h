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

// The size the game lays its screens out in: the picture the renderer draws
// (the back buffer), which is scaled to the window whatever the window's size.
Size clientSize();
// Where the window is and the size of its client area in window coordinates.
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

// The pointer in picture pixels, as the last mouse message left it; outside
// the picture while it is over the bars around it.
Point pointerPosition();
// False until the pointer has been seen over the window, and after it left.
bool pointerInWindow();
void setPointer(Point picturePosition, bool inWindow);

Size worldSize();
void setWorldSize(int32_t width, int32_t height);

}  // namespace corvane
