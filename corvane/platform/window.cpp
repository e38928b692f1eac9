/*
 * Owns an SDL window and turns SDL's events into the program's own window messages. create() makes
 * the window hidden, and show() sizes it to a multiple of the picture, centres it and brings back
 * full screen if that was already asked for. pumpMessages() empties SDL's queue, sending pointer
 * positions through the caller's mapping, keys through virtualKeyFor() and typed text through the
 * UTF-8 decoder. Window events, full-screen switches and the about box raise a shared repaint
 * flag, since each can leave the picture on screen out of date.
 */
#include "corvane/platform/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "corvane/key_event.h"
#include "corvane/text_utils.h"

namespace corvane::platform {

std::unique_ptr<Window> Window::create(const std::string& title, int pictureWidth, int pictureHeight,
                                       std::string& error) {
    std::unique_ptr<Window> window(new Window());
    window->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pictureWidth, pictureHeight,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    window->pictureWidth_ = pictureWidth;
    window->pictureHeight_ = pictureHeight;
    // The Char messages come from SDL_TEXTINPUT events, which SDL sends only while text input is
    // on.
    SDL_StartTextInput();
    return window;
}

void Window::show() {
    // Full screen asked before the window was shown (the stored setting) is
    // taken again once it has its place as a window: placing a full-screen
    // window would leave it at the window's size while it draws for the
    // whole desktop, and leaving full screen needs a size to go back to.
    const bool full = fullScreen();
    if (full) SDL_SetWindowFullscreen(window_, 0);
    // Shown at 1x first: the size of the window's frame is known only once
    // the window is on the desktop.
    SDL_ShowWindow(window_);
    // The index is negative when SDL cannot tell the display; the first display is used then.
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        int top = 0, left = 0, bottom = 0, right = 0;
        SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
        // SDL sizes a window without its frame, so the frame is taken off the usable area before
        // the scale is chosen.
        const int scale =
            wholeMultipleFitting(usable.w - left - right, usable.h - top - bottom, pictureWidth_, pictureHeight_);
        const int width = pictureWidth_ * scale, height = pictureHeight_ * scale;
        SDL_SetWindowSize(window_, width, height);
        // The position is also that of the area inside the frame, so the left and top borders are
        // added back. With 1920 usable pixels from x = 0, borders of 5 and a width of 1280, x is 0
        // + 5 + (1920 - 10 - 1280) / 2 = 320, which leaves 315 pixels free on both sides of the
        // frame.
        SDL_SetWindowPosition(window_, usable.x + left + (usable.w - left - right - width) / 2,
                              usable.y + top + (usable.h - top - bottom - height) / 2);
    }
    // Must follow the placing above: setFullScreen() saves the current position and size as the
    // ones to return to.
    if (full) setFullScreen(true);
}

Window::~Window() {
    if (pointer_) SDL_FreeCursor(pointer_);
    if (window_) SDL_DestroyWindow(window_);
}

// Translates an SDL key to the program's key code, or 0 for a key that has none, which
// pumpMessages() drops. Runs of keys that are consecutive in SDL are mapped by their offset, so
// SDLK_c gives vk::LetterA + 2; the rest go through the switch.
int32_t virtualKeyFor(int keycode, int scancode) {
    // Tested by scan code, and before the key codes, so that this key gives the same code whatever
    // character the keyboard layout puts on it.
    if (scancode == SDL_SCANCODE_GRAVE) return vk::Tilde;
    if (keycode >= SDLK_a && keycode <= SDLK_z) return vk::LetterA + (keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return vk::Digit0 + (keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return vk::F1 + (keycode - SDLK_F1);
    // SDL places keypad 0 after keypad 9, so the run starts at 1 and 0 has its own case below.
    // Keypad 3 gives Numpad0 + 1 + 2.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) return vk::Numpad0 + 1 + (keycode - SDLK_KP_1);
    switch (keycode) {
        case SDLK_BACKSPACE: return vk::Backspace;
        case SDLK_TAB: return vk::Tab;
        // Keys that exist twice on the keyboard, here Enter and below Shift and Control, share one
        // code, so the receiver cannot tell which of the two was pressed.
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return vk::Enter;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return vk::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return vk::Control;
        case SDLK_PAUSE: return vk::Pause;
        case SDLK_CAPSLOCK: return vk::CapsLock;
        case SDLK_ESCAPE: return vk::Escape;
        case SDLK_SPACE: return vk::Space;
        case SDLK_PAGEUP: return vk::PageUp;
        case SDLK_PAGEDOWN: return vk::PageDown;
        case SDLK_END: return vk::End;
        case SDLK_HOME: return vk::Home;
        case SDLK_LEFT: return vk::Left;
        case SDLK_UP: return vk::Up;
        case SDLK_RIGHT: return vk::Right;
        case SDLK_DOWN: return vk::Down;
        case SDLK_INSERT: return vk::Insert;
        case SDLK_DELETE: return vk::Delete;
        case SDLK_KP_0: return vk::Numpad0;
        case SDLK_KP_MULTIPLY: return vk::Multiply;
        case SDLK_KP_PLUS: return vk::Add;
        case SDLK_KP_MINUS: return vk::Subtract;
        case SDLK_KP_PERIOD: return vk::Decimal;
        case SDLK_KP_DIVIDE: return vk::Divide;
        case SDLK_NUMLOCKCLEAR: return vk::NumLock;
        case SDLK_SCROLLLOCK: return vk::ScrollLock;
        case SDLK_SEMICOLON: return vk::Semicolon;
        case SDLK_EQUALS: return vk::Plus;
        case SDLK_COMMA: return vk::Comma;
        case SDLK_MINUS: return vk::Minus;
        case SDLK_PERIOD: return vk::Period;
        case SDLK_SLASH: return vk::Slash;
        case SDLK_LEFTBRACKET: return vk::LeftBracket;
        case SDLK_BACKSLASH: return vk::Backslash;
        case SDLK_RIGHTBRACKET: return vk::RightBracket;
        case SDLK_QUOTE: return vk::Quote;
        default: return 0;
    }
}

namespace {

// Text input arrives as UTF-8: one character message per code point.
void appendCharacters(const char* text, std::deque<WindowMessage>& queue) {
    for (char32_t c : decodeUtf8(text)) {
        WindowMessage message;
        message.kind = WindowMessage::Kind::Char;
        message.character = c;
        queue.push_back(message);
    }
}

}  // namespace

namespace {

// Window coordinates are converted here, when the event is read, so the message already carries a
// point of the picture.
WindowMessage mouseMessage(MouseEvent::Kind kind, int x, int y, const PointerMapping& toPicture) {
    WindowMessage message;
    message.kind = WindowMessage::Kind::Mouse;
    message.mouse.kind = kind;
    const PicturePoint point = toPicture(x, y);
    message.mouse.x = point.x;
    message.mouse.y = point.y;
    return message;
}

}  // namespace

// Runs until SDL has no more events and appends to the queue without clearing it, so messages not
// yet handled stay in front. Events without a case are discarded.
void Window::pumpMessages(std::deque<WindowMessage>& queue, const PointerMapping& toPicture) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        WindowMessage message;
        switch (event.type) {
            case SDL_MOUSEMOTION:
                queueWindowMessage(queue,
                                   mouseMessage(MouseEvent::Kind::Move, event.motion.x, event.motion.y, toPicture));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT) {
                    const auto kind = event.button.button == SDL_BUTTON_LEFT ? MouseEvent::Kind::LeftClick
                                                                             : MouseEvent::Kind::RightClick;
                    queueWindowMessage(queue, mouseMessage(kind, event.button.x, event.button.y, toPicture));
                }
                break;
            case SDL_MOUSEWHEEL: {
                // With flipped ("natural") scrolling SDL reports the opposite sign; negating it
                // gives the same direction on every setup, so a flipped 1 becomes -1.
                const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
                // Purely sideways scrolling has no vertical notches and sends no message.
                if (notches == 0) break;
                // The position is the pointer's, which the moves before it left.
                message.kind = WindowMessage::Kind::Mouse;
                message.mouse.kind = MouseEvent::Kind::Wheel;
                message.mouse.wheel = notches;
                queueWindowMessage(queue, message);
                break;
            }
            case SDL_QUIT:
                // Only reported: the window stays open until its owner destroys it.
                message.kind = WindowMessage::Kind::Close;
                queue.push_back(message);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MOVED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    // SIZE_CHANGED also follows size changes made by the program itself, such as
                    // those in show() and setFullScreen(), while SDL's RESIZED event does not.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: repaintRequested_ = true; break;
                    default: break;
                }
                // A second look at the same event: a move or a change of size both asks for a
                // repaint and sends a message, while the pointer leaving the window only sends
                // one.
                if (event.window.event == SDL_WINDOWEVENT_MOVED) {
                    message.kind = WindowMessage::Kind::Move;
                    queue.push_back(message);
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    message.kind = WindowMessage::Kind::Size;
                    queue.push_back(message);
                } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                    message.kind = WindowMessage::Kind::Mouse;
                    message.mouse.kind = MouseEvent::Kind::Leave;
                    queue.push_back(message);
                }
                break;
            case SDL_KEYDOWN: {
                const SDL_Keysym& key = event.key.keysym;
                if (key.mod & KMOD_ALT) {
                    // Alt combinations are system keys; only Alt+"?" and Alt+"/" mean something.
                    if (key.sym == SDLK_SLASH || key.sym == SDLK_QUESTION) {
                        message.kind = WindowMessage::Kind::Command;
                        message.command = commandAbout;
                        queue.push_back(message);
                    }
                    break;
                }
                int32_t code = virtualKeyFor(key.sym, key.scancode);
                if (code == 0 || code == vk::F1 + 9) break;  // F10 is a system key too
                message.kind = WindowMessage::Kind::KeyDown;
                // SDL repeats the key-down event while a key is held; the third value is true only
                // for the first press, the fourth while Shift is down.
                message.keyEvent = KeyEvent{code, 1, event.key.repeat == 0, (key.mod & KMOD_SHIFT) != 0};
                queue.push_back(message);
                break;
            }
            case SDL_TEXTINPUT:
                // Characters typed with Alt held are dropped, as their key presses are above. A
                // text event carries no modifiers, so the keyboard's current state is asked
                // instead.
                if (!(SDL_GetModState() & KMOD_ALT)) appendCharacters(event.text.text, queue);
                break;
            default: break;
        }
    }
}

// The window with its frame, as edges rather than a size. An inner area of 640 x 480 at (100, 80),
// with a top border of 30 and the others 5, gives left 95, top 50, right 745, bottom 565.
WindowRect Window::outerRect() const {
    int x = 0, y = 0, w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    return {x - left, y - top, x + w + right, y + h + bottom};
}

void Window::clientSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

// Loads the new pointer completely before touching the current one, so on failure the old pointer
// stays in use.
bool Window::setPointerFromFile(const std::string& path) {
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) return false;
    // The hot spot sits in the first directory entry of the cursor file.
    int hotX = 0, hotY = 0;
    std::ifstream file(path, std::ios::binary);
    // Six bytes of file header and the first eight of the first directory entry. Type 2 in the
    // third byte marks a cursor; for other files the hot spot stays at the top left corner.
    std::vector<unsigned char> header(14);
    if (file.read(reinterpret_cast<char*>(header.data()), 14) && header[2] == 2) {
        // Two bytes, low one first: 16, 0 is 16 and 44, 1 is 44 + 256 = 300.
        hotX = header[10] | (header[11] << 8);
        hotY = header[12] | (header[13] << 8);
        // SDL refuses a cursor whose hot spot lies outside its image.
        if (hotX >= image->w) hotX = 0;
        if (hotY >= image->h) hotY = 0;
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(image, hotX, hotY);
    SDL_FreeSurface(image);
    if (!cursor) return false;
    // The new cursor is set before the old one is freed, because freeing the cursor in use makes
    // SDL fall back to its default.
    SDL_SetCursor(cursor);
    if (pointer_) SDL_FreeCursor(pointer_);
    pointer_ = cursor;
    return true;
}

bool Window::fullScreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::setFullScreen(bool fullScreen) {
    // Besides saving work, this keeps a repeated request for full screen from overwriting the
    // saved window place with the desktop's size.
    if (fullScreen == this->fullScreen()) return;
    if (fullScreen) {
        // Saved before the switch, as afterwards SDL reports the full-screen place and size.
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    }
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    repaintRequested_ = true;
    // Window managers do not all give the old size back on their own.
    if (!fullScreen) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
}

void Window::showAbout() {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"}};
    SDL_MessageBoxData box{
        SDL_MESSAGEBOX_INFORMATION, window_, "About Corvane", "Corvane, Version 1.0", 1, buttons, nullptr};
    int pressed = 0;
    // Blocks until the box is closed, so pumpMessages() does not run in the meantime on this
    // thread; the repaint covers whatever the box hid.
    SDL_ShowMessageBox(&box, &pressed);
    repaintRequested_ = true;
}

}  // namespace corvane::platform
