#pragma once

#include <filesystem>

#include "game/app/varnholt_game.h"

// The game without a window, for the tests, the benchmarks, fuzzing and the
// soak, started and reset the same way everywhere.

namespace varnholt {

// The game as the program starts it (console, sprite batch, fonts, shared
// pictures, "info.xml", the title menu), on the 640 x 480 offscreen device.
// The first call starts it; every call makes `dataFolder` the working folder,
// where the game reads its files. The game is shut down at exit, before the
// device goes.
VarnholtGame& startHeadlessGame(const std::filesystem::path& dataFolder);

// Back to the program-wide state of a program that has not started a game:
// no catchers, no match, no definitions, an empty console, the camera, clock,
// screen and switches as they start, and the match's screens installed. What
// lives on the device (sprite cache, fonts, sprite batch) stays.
void resetProgramState();

}  // namespace varnholt
