#pragma once

// The sound device the music and the effects share: opened once, on first
// use, and closed at program end. Without a device (none on the machine, or
// the dummy driver failing) everything that plays is silent.

namespace corvane::platform {

// The mixer's samples a second: the effects are written at this rate.
constexpr int audioRate = 44100;

// Opens the device the first time; later calls answer whether it is open.
bool openAudioDevice();
bool audioDeviceOpen();
// Closes it; the next openAudioDevice() tries again.
void closeAudioDevice();

}  // namespace corvane::platform
