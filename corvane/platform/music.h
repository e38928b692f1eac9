#pragma once

#include <string>

// Background music: one looping track at a time, streamed from a file.

namespace corvane::platform {

// Stops the current track and starts `fileName` looping. A file that cannot
// be opened leaves silence. The sound device opens on the first call; without
// one there is simply no sound. Returns 0 when the track started, negative otherwise.
int playMusic(const std::string& fileName);
// Stops the current track; nothing happens when none was started.
void stopMusic();
bool musicPlaying();
// The loudness of the music from 0 (silent) to 100 (full), kept for every
// track from now on, including those started before the device opens.
void setMusicVolume(int percent);
int musicVolume();
// Seconds into the current track; 0 when none was started.
double musicPosition();
// Releases the track and the sound device at program end (free the sound
// effects first).
void closeMusic();

}  // namespace corvane::platform
