/*
 * Keeps the program's screen, window, mouse and world values in file-scope variables behind plain
 * getters and setters. The relative and normalised mouse forms are derived from the mouse position
 * and the window placement, so both of those setters end by recomputing them. The pointer in
 * picture pixels is stored separately and takes no part in that.
 */
#include "corvane/screen_state.h"

#include "corvane/platform/window.h"

namespace corvane {

namespace {
Size screen;
WindowPlacement placement;
// Not owned: refreshWindowPlacement calls through it, so the window must outlive its recording or
// be replaced by recordWindow(nullptr).
const platform::Window* recordedWindow = nullptr;
Point mouse;
Point pointer;
bool pointerInside = false;
Point relative;
float normalizedX = 0, normalizedY = 0;
Size world;

void recomputeMouseForms() {
    // Relative to the outer corner, normalised by the client size: two
    // different references, as the readouts have always used them.
    relative = {mouse.x - placement.left, mouse.y - placement.top};
    // With the mouse at 420, the window's left at 100 and a client width of 640, this gives 320 /
    // 640 = 0.5. The result is not clamped, so a mouse left of the window gives a negative value.
    // A width of zero, as before the first placement, gives 0 instead of a division by zero.
    normalizedX =
        placement.clientWidth ? static_cast<float>(relative.x) / static_cast<float>(placement.clientWidth) : 0.0f;
    normalizedY =
        placement.clientHeight ? static_cast<float>(relative.y) / static_cast<float>(placement.clientHeight) : 0.0f;
}
}  // namespace

Size screenSize() { return screen; }
void setScreenSize(int32_t width, int32_t height) { screen = {width, height}; }

Size clientSize() { return screen; }
const WindowPlacement& windowPlacement() { return placement; }

void setWindowPlacement(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) {
    placement = {left, top, clientWidth, clientHeight};
    recomputeMouseForms();
}

void recordWindow(const platform::Window* window) { recordedWindow = window; }

Size refreshWindowPlacement() {
    if (!recordedWindow) return {placement.clientWidth, placement.clientHeight};
    platform::WindowRect outer = recordedWindow->outerRect();
    int width = 0, height = 0;
    recordedWindow->clientSize(width, height);
    // Goes through the setter so that the mouse forms follow a moved window even when the mouse
    // itself has not changed.
    setWindowPlacement(outer.left, outer.top, width, height);
    return {width, height};
}

Point mousePosition() { return mouse; }
Point mouseRelative() { return relative; }
float mouseNormalizedX() { return normalizedX; }
float mouseNormalizedY() { return normalizedY; }

void setMousePosition(int32_t x, int32_t y) {
    mouse = {x, y};
    recomputeMouseForms();
}

Point pointerPosition() { return pointer; }
bool pointerInWindow() { return pointerInside; }
void setPointer(Point picturePosition, bool inWindow) {
    pointer = picturePosition;
    pointerInside = inWindow;
}

Size worldSize() { return world; }
void setWorldSize(int32_t width, int32_t height) { world = {width, height}; }

}  // namespace corvane
