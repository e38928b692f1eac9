/*
 * Plays one SDL_mixer stream at a time, held with its volume in state shared by the whole process.
 * The volume lives apart from the device, so it can be set before the device opens; playMusic
 * applies it again on each start.
 */
#include "corvane/platform/music.h"

#include <SDL_mixer.h>

#include "corvane/platform/audio_device.h"

namespace corvane::platform {

namespace {
Mix_Music* track = nullptr;
int volumePercent = 100;

void applyVolume() {
    // Multiplying before dividing keeps the fraction: 50 percent of 128 gives 6400 / 100 = 64,
    // whereas 50 / 100 first would give 0.
    if (audioDeviceOpen()) Mix_VolumeMusic(MIX_MAX_VOLUME * volumePercent / 100);
}

void releaseTrack() {
    if (!track) return;
    Mix_HaltMusic();
    Mix_FreeMusic(track);
    track = nullptr;
}
}  // namespace

int playMusic(const std::string& fileName) {
    const bool deviceOpen = openAudioDevice();
    // The previous stream goes whether or not the new one opens.
    releaseTrack();
    if (!deviceOpen) return -1;
    applyVolume();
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

bool musicPlaying() { return audioDeviceOpen() && Mix_PlayingMusic() != 0; }

double musicPosition() {
    if (!track) return 0;
    const double seconds = Mix_GetMusicPosition(track);
    return seconds > 0 ? seconds : 0;  // negative: the format cannot tell
}

void closeMusic() {
    releaseTrack();
    closeAudioDevice();
}

}  // namespace corvane::platform
