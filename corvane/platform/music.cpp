#include "corvane/platform/music.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace corvane::platform {

namespace {
bool systemReady = false;
bool deviceOpen = false;
Mix_Music* track = nullptr;

void releaseTrack() {
    if (!track) return;
    Mix_HaltMusic();
    Mix_FreeMusic(track);
    track = nullptr;
}
}  // namespace

int playMusic(const std::string& fileName) {
    if (!systemReady) {
        systemReady = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            Mix_Init(MIX_INIT_MP3);
            deviceOpen = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0;
        }
    }
    // The previous stream goes whether or not the new one opens.
    releaseTrack();
    if (!deviceOpen) return -1;
    track = Mix_LoadMUS(fileName.c_str());
    if (!track) return -1;
    return Mix_PlayMusic(track, -1);
}

void stopMusic() {
    if (track) Mix_HaltMusic();
}

bool musicPlaying() { return deviceOpen && Mix_PlayingMusic() != 0; }

double musicPosition() {
    if (!track) return 0;
    const double seconds = Mix_GetMusicPosition(track);
    return seconds > 0 ? seconds : 0;  // negative: the format cannot tell
}

void closeMusic() {
    releaseTrack();
    if (deviceOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    deviceOpen = false;
    systemReady = false;
}

}  // namespace corvane::platform
