/*
 * Keeps the decoded effects in one process-wide list, whose indices are the numbers callers hold,
 * and plays them through SDL_mixer. Loading opens the audio device and, as long as the list is
 * empty, sets up the channels. The volume is stored apart from the list, so it can be chosen
 * before a device is open and survives freeing the effects.
 */
#include "corvane/platform/sound_effect.h"

#include <SDL_mixer.h>

#include <vector>

#include "corvane/platform/audio_device.h"

namespace corvane::platform {

namespace {
// Enough for a blow, its counter-attack, the fall and a capture at once,
// with steps and menu clicks over them.
constexpr int channelCount = 16;

std::vector<Mix_Chunk*> chunks;
int volumePercent = 100;

int mixerVolume() { return MIX_MAX_VOLUME * volumePercent / 100; }
}  // namespace

int loadSoundEffect(const std::string& fileName) {
    if (!openAudioDevice()) return -1;
    if (chunks.empty()) {
        Mix_AllocateChannels(channelCount);
        // Channel -1 stands for all channels; a volume chosen before the device was open reaches
        // the mixer here.
        Mix_Volume(-1, mixerVolume());
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fileName.c_str());
    if (!chunk) return -1;
    chunks.push_back(chunk);
    return static_cast<int>(chunks.size()) - 1;
}

void playSoundEffect(int effect) {
    if (effect < 0 || static_cast<size_t>(effect) >= chunks.size() || volumePercent == 0) return;
    Mix_PlayChannel(-1, chunks[static_cast<size_t>(effect)], 0);
}

void setEffectsVolume(int percent) {
    volumePercent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    if (audioDeviceOpen()) Mix_Volume(-1, mixerVolume());
}

int effectsVolume() { return volumePercent; }

size_t soundEffectBytes() {
    size_t bytes = 0;
    for (const Mix_Chunk* chunk : chunks)
        bytes += chunk->alen;
    return bytes;
}

void freeSoundEffects() {
    if (chunks.empty()) return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks)
        Mix_FreeChunk(chunk);
    chunks.clear();
}

}  // namespace corvane::platform
