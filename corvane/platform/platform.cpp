/*
 * Starts SDL with its image and font libraries and takes them down in the opposite order, with one
 * flag making repeated calls to either harmless. Sound is not started here, but shutdown closes
 * it, so effects, music and device are gone before SDL itself quits.
 */
#include "corvane/platform/platform.h"

#include "corvane/platform/music.h"
#include "corvane/platform/sound_effect.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace corvane::platform {

namespace {
// Set by the initialize call that finds SDL not yet started, and kept after shutdown.
bool headlessRun = false;
bool started = false;
}  // namespace

bool initialize(bool headless) {
    if (started) return true;
    headlessRun = headless;
    if (headless) {
        // SDL picks its drivers from these hints while starting up, so they have to be set before
        // SDL_Init.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // Keep the desktop compositor on, and let Alt+F4 reach us as a key.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    started = true;
    return true;
}

void shutdown() {
    if (!started) return;
    // The effects go before the device that closes with the music.
    freeSoundEffects();
    closeMusic();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    started = false;
}

bool isHeadless() { return headlessRun; }

std::string lastError() { return SDL_GetError(); }

void showMessageBox(const std::string& caption, const std::string& text, bool isError) {
    if (headlessRun) return;
    SDL_ShowSimpleMessageBox(isError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                             nullptr);
}

void globalMousePosition(int& x, int& y) {
    // Before SDL is started the caller still gets defined values, 0 and 0.
    if (!started) {
        x = y = 0;
        return;
    }
    SDL_GetGlobalMouseState(&x, &y);
}

}  // namespace corvane::platform
