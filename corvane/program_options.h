#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

// The command line both programs share: where the data is, and the script
// mode used by tests and recorded sessions.
struct ProgramOptions {
    std::string dataDir;            // --data: made the working directory before anything is read;
                                    // empty: the program looks for its data
    bool headless = false;          // no visible window, no sound device
    std::optional<int64_t> frames;  // quit after this many frames
    int32_t fixedStepMillis = 0;    // the clock's step per frame; 0 follows the wall clock
    std::optional<uint32_t> seed;   // seeds the random-number generator
    std::string scriptPath;
    bool echoConsole = false;
    bool echoSounds = false;  // "sound: NAME" on standard output as each effect starts
    // At most this many frames a second (vertical sync where the renderer
    // offers it, sleeping otherwise); 0 removes the limit. Runs with a fixed
    // step and no window are never limited.
    int32_t framesPerSecond = 60;
    bool framesPerSecondGiven = false;  // --fps was given: it wins over stored settings
    std::string saveDir;                // --save-dir: the save folder (see user_folders.h); empty: the player's
    std::string replayPath;             // a saved game whose record is played back (the game only)
    std::string configDir;              // where the settings are kept (the game only); empty: the XDG folder
};

struct ProgramInfo {
    const char* name;             // the program's name, as --help and its messages give it
    const char* description;      // one line for --help
    const char* title = nullptr;  // the window's title; the name when none
    // Further ways to run the program, shown by --help after the options.
    const char* otherUses = nullptr;
    // The name its data is installed under (PREFIX/share/NAME) and named by
    // in the environment ($NAME_DATA); the program's name when none. A
    // program that reads another's data names that one.
    const char* dataName = nullptr;
};

// The name of the data `info` reads: its data name, else its own.
const char* programDataName(const ProgramInfo& info);

enum class OptionsOutcome { Run, ExitSuccess, ExitUsage };

// Parses the arguments; help, version and errors are printed here.
OptionsOutcome parseProgramOptions(int argc, const char* const* argv, const ProgramInfo& info, ProgramOptions& options);

}  // namespace corvane
