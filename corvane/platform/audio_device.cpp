#include "corvane/platform/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace corvane::platform {

namespace {
bool tried = false;
bool open = false;
}  // namespace

bool openAudioDevice() {
    if (tried) return open;
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3);
    // Mono, as the music and the effects are: an effect then loads without
    // conversion, at half the memory of stereo. 512 frames a buffer (12 ms)
    // start an effect within the frame of its event. SDL converts to what
    // the hardware wants, so the format asked for is the one the mixer has.
    open = Mix_OpenAudioDevice(audioRate, AUDIO_S16SYS, 1, 512, nullptr, 0) == 0;
    if (!open) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return open;
}

bool audioDeviceOpen() { return open; }

void closeAudioDevice() {
    if (open) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    open = false;
    tried = false;
}

}  // namespace corvane::platform
