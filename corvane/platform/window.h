#pragma once

#include <deque>
#include <memory>
#include <string>

#include "corvane/window_message.h"

struct SDL_Window;
struct SDL_Cursor;

namespace corvane::platform {

struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The one application window. Input arrives as window messages in Windows'
// terms: key-down events with virtual-key codes, characters, commands, moves,
// sizes and the close request.
class Window {
public:
    // A resizable window whose client area has the given size, or null with
    // the reason in `error`.
    static std::unique_ptr<Window> create(const std::string& title, int clientWidth, int clientHeight,
                                          std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Moves every pending platform event, translated, to the end of `queue`.
    void pumpMessages(std::deque<WindowMessage>& queue);

    WindowRect outerRect() const;
    void clientSize(int& width, int& height) const;
    // The mouse pointer image, from a Windows cursor file.
    bool setPointerFromFile(const std::string& path);
    void setFullScreen(bool fullScreen);
    // The modal About box; the frame loop waits while it is open.
    void showAbout();

    SDL_Window* raw() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_Cursor* pointer_ = nullptr;
};

// Windows' virtual-key code for an SDL key, or 0 for keys it does not know.
int32_t virtualKeyFor(int sdlKeycode, int sdlScancode);

}  // namespace corvane::platform
