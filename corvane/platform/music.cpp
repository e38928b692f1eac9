#include "corvane/platform/music.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace corvane::platform {

namespace {
bool systemReady = false;
bool deviceOpen = false;
Mix_Music* track = nullptr;
int volumePercent = 100;

void applyVolume() {
    if (deviceOpen) Mix_VolumeMusic(MIX_MAX_VOLUME * volumePercent / 100);
}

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
            applyVolume();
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

void setMusicVolume(int percent) {
    volumePercent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    applyVolume();
}

int musicVolume() { return volumePercent; }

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
