/*
 * Turns the command line into a ProgramOptions in a single pass from left to right. Options that
 * need a value fetch it through a small lambda that moves the loop index on; numbers then go
 * through parseNumber and paths through fromStartFolder. Fields are written as their options are
 * met, so a repeated option keeps its last value, and a result other than Run can leave the
 * structure partly filled. Help and version go to standard output, complaints to standard error.
 */
#include "corvane/program_options.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "corvane/data_folder.h"

namespace corvane {

namespace {
// The whole text must be the number. std::from_chars stops at the first character it cannot use,
// so "12x" converts to 12 but leaves `end` short of the end and is refused. A value too large for
// T comes back as an error, and leading spaces or a plus sign are not accepted.
template <class T>
bool parseNumber(std::string_view text, T& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The program changes into its data folder before it reads anything: a
// relative path given on the command line means the folder it was started in.
std::string fromStartFolder(std::string_view path) {
    // An empty value stays empty, which for --data means the same as leaving the option out; it
    // must not turn into the start folder.
    if (path.empty()) return std::string(path);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // The path need not exist, since absolute() only completes the name. If the current folder
    // cannot be determined, the path is kept as it was given.
    return error ? std::string(path) : absolute.string();
}

void printHelp(const ProgramInfo& info) {
    // The options marked "the game only" are those of the program whose data
    // this one reads.
    const char* game = programDataName(info);
    const std::string variable = dataFolderVariable(game);
    // The arguments at the end must keep the order of the %s marks in the text: name, description,
    // variable, then the data name twice for the two settings folders. A percent sign added to the
    // help text has to be doubled.
    std::printf(
        "Usage: %s [options]\n"
        "%s\n\n"
        "Options:\n"
        "  --data DIR         read the data files from DIR, and keep saved maps there too\n"
        "                     (default: $%s, the installed data, the source tree's)\n"
        "  --headless         no visible window and no sound device\n"
        "  --frames N         quit after N frames\n"
        "  --fixed-step MS    the clock advances exactly MS milliseconds per frame\n"
        "  --seed N           seed the random-number generator with N\n"
        "  --fps N            at most N frames a second (default 60, or the game's frame cap\n"
        "                     setting); 0: no limit\n"
        "  --script FILE      play the input script FILE\n"
        "  --echo-console     also write every console line to standard output\n"
        "  --echo-sounds      write \"sound: NAME\" to standard output as each sound effect starts\n"
        "  --save-dir DIR     keep saved games in DIR (the game only)\n"
        "  --replay FILE      play back the record of a saved game (the game only)\n"
        "  --config DIR       keep the settings in DIR (the game only; default:\n"
        "                     $XDG_CONFIG_HOME/%s, else ~/.config/%s)\n"
        "  --help             show this help\n"
        "  --version          show the version\n\n"
        "Script commands, one a line (# starts a comment):\n"
        "  key NAME           a key press: a virtual-key number or Backspace, Tab, Enter, Shift,\n"
        "                     Control, Escape, Space, Left, Up, Right, Down, Delete, Tilde,\n"
        "                     F1 to F12, A to Z, 0 to 9\n"
        "  text STRING        one character message for each character of STRING\n"
        "  wait N             let N frames pass\n"
        "  screenshot FILE    write the frame to FILE as a PNG\n"
        "  move X Y           move the mouse pointer to (X, Y) of the 640 x 480 picture\n"
        "  click X Y          a left click at (X, Y)\n"
        "  rclick X Y         a right click at (X, Y)\n"
        "  wheel N            turn the mouse wheel N notches (positive: up)\n"
        "  quit               close the program\n",
        info.name, info.description, variable.c_str(), game, game);
    // Printed through "%s", so a percent sign in the text is not taken for a format.
    if (info.otherUses) std::printf("\n%s", info.otherUses);
}
}  // namespace

const char* programDataName(const ProgramInfo& info) { return info.dataName ? info.dataName : info.name; }

OptionsOutcome parseProgramOptions(int argc, const char* const* argv, const ProgramInfo& info,
                                   ProgramOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Advancing `i` here makes the loop step over the value: with "--frames 10" at 1 and 2,
        // `i` becomes 2 and the loop goes on at 3. The next argument is taken whatever it looks
        // like, even if it starts with dashes. When nothing follows, the result is false, the
        // option's branch is not entered and control falls through to the last else, which is why
        // that message says "incomplete".
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            printHelp(info);
            // Leaves at once, so arguments after --help are not looked at, while a bad one before
            // it has already ended the parse with ExitUsage.
            return OptionsOutcome::ExitSuccess;
        } else if (arg == "--version") {
            std::printf("%s %s\n", info.name, CORVANE_PROGRAM_VERSION);
            return OptionsOutcome::ExitSuccess;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--echo-console") {
            options.echoConsole = true;
        } else if (arg == "--echo-sounds") {
            options.echoSounds = true;
        } else if (arg == "--data" && value(v)) {
            options.dataDir = fromStartFolder(v);
        } else if (arg == "--save-dir" && value(v)) {
            options.saveDir = fromStartFolder(v);
        } else if (arg == "--config" && value(v)) {
            options.configDir = fromStartFolder(v);
        } else if (arg == "--replay" && value(v)) {
            options.replayPath = fromStartFolder(v);
        } else if (arg == "--script" && value(v)) {
            options.scriptPath = fromStartFolder(v);
        } else if (arg == "--frames" && value(v)) {
            int64_t frames = 0;
            // The signed type lets "-5" parse as a number, so the sign needs its own test. Zero is
            // accepted.
            if (!parseNumber(v, frames) || frames < 0) {
                // A string_view need not end in a null character, so it is copied for %s; the
                // temporary string lives until the call returns.
                std::fprintf(stderr, "%s: --frames needs a number of frames, not \"%s\"\n", info.name,
                             std::string(v).c_str());
                return OptionsOutcome::ExitUsage;
            }
            options.frames = frames;
        } else if (arg == "--fixed-step" && value(v)) {
            int32_t step = 0;
            // Zero is refused as well, because a step of 0 in the options stands for following the
            // wall clock.
            if (!parseNumber(v, step) || step <= 0) {
                std::fprintf(stderr, "%s: --fixed-step needs a positive number of milliseconds, not \"%s\"\n",
                             info.name, std::string(v).c_str());
                return OptionsOutcome::ExitUsage;
            }
            options.fixedStepMillis = step;
        } else if (arg == "--fps" && value(v)) {
            int32_t fps = 0;
            // 0 is a valid answer here and removes the limit.
            if (!parseNumber(v, fps) || fps < 0 || fps > 1000) {
                std::fprintf(stderr, "%s: --fps needs a number of frames a second from 0 to 1000, not \"%s\"\n",
                             info.name, std::string(v).c_str());
                return OptionsOutcome::ExitUsage;
            }
            options.framesPerSecond = fps;
            // Recorded apart from the number, because --fps 60 equals the default and could not
            // otherwise be told from no --fps at all.
            options.framesPerSecondGiven = true;
        } else if (arg == "--seed" && value(v)) {
            uint32_t seed = 0;
            // No range test is needed: from_chars takes no minus sign for an unsigned type, and
            // 4294967296, one past the largest value, is reported as out of range.
            if (!parseNumber(v, seed)) {
                std::fprintf(stderr, "%s: --seed needs a number, not \"%s\"\n", info.name, std::string(v).c_str());
                return OptionsOutcome::ExitUsage;
            }
            options.seed = seed;
        } else {
            std::fprintf(stderr, "%s: unknown or incomplete option \"%s\" (try --help)\n", info.name,
                         std::string(arg).c_str());
            return OptionsOutcome::ExitUsage;
        }
    }
    return OptionsOutcome::Run;
}

}  // namespace corvane
