#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// The program's sound effects by name: each NAME is the file
// "sfx_NAME.wav" of the data folder, loaded once at start-up and played by
// name from then on. The same effect started again within 50 milliseconds
// of the clock is heard once: a burst of events in one frame (a volley of
// steps, two menus closing) does not double it.

namespace corvane {

// Loads the effects named; a name loaded already keeps its sound. Without a
// sound device, or for a file that cannot be read, the name is still known
// and plays silence (and is still echoed); so does every name without
// `withSounds` (a run that plays nothing aloud).
void loadSoundEffects(std::span<const std::string_view> names, bool withSounds = true);
// Starts the named effect, unless it started within the last 50 ms or the
// name was never loaded. With the echo on, says "sound: NAME" on standard
// output each time it starts.
void playSound(std::string_view name);
// --echo-sounds: the script mode's way to hear without a device.
void setSoundEcho(bool on);
// Whether the name was loaded and has a sound (not silence), for tests.
bool soundAudible(std::string_view name);
// How many names are known, for tests.
size_t soundEffectCount();
// Frees every effect and forgets the names, at the program's end.
void unloadSoundEffects();

}  // namespace corvane
