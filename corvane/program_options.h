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
    // At most this many frames a second (vertical sync where the renderer
    // offers it, sleeping otherwise); 0 removes the limit. Runs with a fixed
    // step and no window are never limited.
    int32_t framesPerSecond = 60;
    std::string saveDir;     // where saved games go (the game only)
    std::string replayPath;  // a saved game whose record is played back (the game only)
};

struct ProgramInfo {
    const char* name;             // "varnholt"
    const char* description;      // one line for --help
    const char* title = nullptr;  // the window's title; the name when none
    // Further ways to run the program, shown by --help after the options.
    const char* otherUses = nullptr;
};

enum class OptionsOutcome { Run, ExitSuccess, ExitUsage };

// Parses the arguments; help, version and errors are printed here.
OptionsOutcome parseProgramOptions(int argc, const char* const* argv, const ProgramInfo& info, ProgramOptions& options);

}  // namespace corvane
