#pragma once

#include <cstddef>
#include <string>

// Short sound effects over the music: each file is decoded whole once, into
// the device's own format, and started on a free mixing channel, so that
// effects overlap instead of cutting each other off.

namespace corvane::platform {

// Decodes a WAV file; returns the effect's number, or -1 when the file cannot
// be read or there is no sound device (the device opens on the first call).
int loadSoundEffect(const std::string& fileName);
// Starts the effect on a free channel; nothing when all of them are busy or
// the number names no effect.
void playSoundEffect(int effect);
// The loudness of every effect from 0 (silent) to 100 (full).
void setEffectsVolume(int percent);
int effectsVolume();
// The bytes the decoded effects hold.
size_t soundEffectBytes();
// Stops and frees every effect; the numbers given out are void.
void freeSoundEffects();

}  // namespace corvane::platform
