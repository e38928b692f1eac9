#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "corvane/platform/picture_fit.h"
#include "corvane/window_message.h"

struct SDL_Window;
struct SDL_Cursor;

namespace corvane::platform {

struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Turns a point of the window (window coordinates) into picture pixels.
using PointerMapping = std::function<PicturePoint(int x, int y)>;

// The one application window. Input arrives as window messages in Windows'
// terms: key-down events with virtual-key codes, characters, commands, moves,
// sizes and the close request; and the mouse, in picture pixels.
class Window {
public:
    // A resizable window for a picture of the given size, hidden until
    // show(), or null with the reason in `error`.
    static std::unique_ptr<Window> create(const std::string& title, int pictureWidth, int pictureHeight,
                                          std::string& error);
    // Shows the window at the largest whole multiple of the picture that
    // fits the desktop's usable area (at least 1x), centred there. Called
    // once the renderer is made: making one may make the window anew.
    void show();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Moves every pending platform event, translated, to the end of `queue`;
    // mouse positions go through `toPicture`.
    void pumpMessages(std::deque<WindowMessage>& queue, const PointerMapping& toPicture);

    WindowRect outerRect() const;
    void clientSize(int& width, int& height) const;
    // The mouse pointer image, from a Windows cursor file.
    bool setPointerFromFile(const std::string& path);
    // Full screen in the desktop's own mode (no mode change); leaving it
    // restores the window's earlier size and place.
    void setFullScreen(bool fullScreen);
    // Whether the window is full screen now, as the platform tells: a
    // request it refused, or the desktop taking the window out of full
    // screen, shows here.
    bool fullScreen() const;
    // How the picture is scaled to the window; the device reads it whenever
    // it presents or maps the pointer.
    void setPictureScaling(PictureScaling scaling) {
        if (scaling != scaling_) repaintRequested_ = true;
        scaling_ = scaling;
    }
    PictureScaling pictureScaling() const { return scaling_; }
    // The modal About box; the frame loop waits while it is open.
    void showAbout();

    // Whether the window asked to be painted again (shown, uncovered,
    // resized) since the last call: the picture must be presented even if
    // it has not changed.
    bool takeRepaintRequest() { return std::exchange(repaintRequested_, false); }
    void requestRepaint() { repaintRequested_ = true; }

    SDL_Window* raw() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_Cursor* pointer_ = nullptr;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
    PictureScaling scaling_ = PictureScaling::Fit;
    bool repaintRequested_ = true;
};

// Windows' virtual-key code for an SDL key, or 0 for keys it does not know.
int32_t virtualKeyFor(int sdlKeycode, int sdlScancode);

}  // namespace corvane::platform
