// Help, settings and the player markers, through the game's script mode:
// F1 over the title and the map, settings kept across runs in a --config
// folder, hostile settings files, and the emblems on the map.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::countPixels;
using testing_support::Picture;
using testing_support::runProgram;

const std::string game = VARNHOLT_GAME_BIN;
const std::string data = VARNHOLT_DATA_DIR;

// A folder of this test run's own.
std::string freshFolder(const std::string& name) {
    const std::string folder = testing::TempDir() + "settings_e2e_" + name + "_" + std::to_string(getpid()) + "/";
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A file's text; empty for anything but a plain file.
std::string slurp(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return {};
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `script` (one command a line; SHOT names a screenshot in `folder`)
// with the settings kept in `config`.
testing_support::ProgramRun play(const std::string& folder, const std::string& config, const std::string& script) {
    std::string text;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("shot ", 0) == 0) line = "wait 3\nscreenshot " + folder + line.substr(5) + "\nwait 1";
        text += line + "\n";
    }
    const std::string file = folder + "run.script";
    std::ofstream(file) << text << "quit\n";
    return runProgram(game, {"--headless", "--data", data, "--script", file, "--echo-console", "--fixed-step", "20",
                             "--seed", "7", "--config", config});
}

int brightness(uint32_t rgb) { return static_cast<int>((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)); }
bool isDark(uint32_t rgb) { return brightness(rgb) < 150; }

Picture read(const std::string& path) {
    Picture picture;
    EXPECT_TRUE(testing_support::readPicture(path, picture)) << path;
    return picture;
}

// Mostly the help's dark panel, or mostly not.
size_t darkPixels(const std::string& path) {
    const Picture picture = read(path);
    return picture.width ? countPixels(picture, 0, 0, picture.width, picture.height, isDark) : 0;
}
constexpr size_t wholePicture = 640 * 480;

size_t countLines(const std::string& text, const std::string& part) {
    size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        count += line.find(part) != std::string::npos;
    return count;
}

}  // namespace

// F1 opens the help over the title and over the map; F1, Backspace, Escape
// and a click close it, and the screen beneath is as it was.
TEST(HelpEndToEnd, F1OpensTheHelpAndF1BackspaceEscapeOrAClickCloseIt) {
    const std::string folder = freshFolder("help");
    const auto run = play(folder, folder + "config",
                          "wait 3\nshot title.png\n"
                          "key F1\nshot help_title.png\nkey F1\nshot closed_f1.png\n"
                          "key F1\nwait 1\nkey Backspace\nshot closed_backspace.png\n"
                          "key F1\nwait 1\nclick 20 20\nshot closed_click.png\n"
                          "key F1\nwait 1\nkey Escape\nshot closed_escape.png\n"
                          "key Enter\nwait 2\nkey Space\nwait 2\n"
                          "key F1\nshot help_map.png\nrclick 300 300\nshot map.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t title = darkPixels(folder + "title.png");
    EXPECT_LT(title, wholePicture / 4) << "the title is light parchment";
    EXPECT_GT(darkPixels(folder + "help_title.png"), wholePicture * 8 / 10);
    for (const char* closed : {"closed_f1.png", "closed_backspace.png", "closed_click.png", "closed_escape.png"})
        EXPECT_EQ(darkPixels(folder + closed), title) << closed << ": the title as it was";
    EXPECT_GT(darkPixels(folder + "help_map.png"), wholePicture * 8 / 10);
    EXPECT_LT(darkPixels(folder + "map.png"), wholePicture / 2) << "the map again";
    // Nothing below the help took the keys or the clicks: still on the title's
    // first item, then on the map at the start of the first turn.
    EXPECT_EQ(countLines(run.out, "Failed"), 0u) << run.out;
}

// Settings chosen in the menu apply at once, are written to the --config
// folder and are read back by the next run.
TEST(SettingsEndToEnd, SettingsChosenInTheMenuSurviveARestart) {
    const std::string folder = freshFolder("restart");
    const std::string config = folder + "config";
    // "Settings" is the item above "Exit": Up twice from the first item.
    const auto first = play(folder, config,
                            "wait 3\nkey Up\nwait 1\nkey Up\nwait 1\nkey Enter\nwait 2\n"
                            "key Enter\nwait 1\n"                                          // music: 100 -> off
                            "key Down\nwait 1\nkey Left\nwait 1\n"                         // effects: 100 -> 75
                            "key Down\nwait 1\nkey Down\nwait 1\nkey Left\nwait 1\n"       // frame cap: 60 -> 30
                            "key Down\nwait 1\nkey Down\nwait 1\nclick 320 300\nwait 1\n"  // markers, by a click
                            "shot settings.png\nkey Backspace\nwait 2\nshot title.png\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string stored = slurp(config + "/settings.ini");
    EXPECT_NE(stored.find("music_volume = off"), std::string::npos) << stored;
    EXPECT_NE(stored.find("effects_volume = 75"), std::string::npos) << stored;
    EXPECT_NE(stored.find("frame_cap = 30"), std::string::npos) << stored;
    EXPECT_NE(stored.find("full_screen = off"), std::string::npos) << stored;
    EXPECT_LT(darkPixels(folder + "title.png"), wholePicture / 4) << "Backspace went back to the title";

    // The second run reads them: the settings are kept as they were, and
    // only the first match's hint is added.
    const auto second = play(folder, config, "wait 3\nkey Enter\nwait 2\nkey Space\nwait 2\nshot map.png\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(countLines(second.out, "settings"), 0u) << second.out;
    const std::string after = slurp(config + "/settings.ini");
    EXPECT_NE(after.find("music_volume = off"), std::string::npos) << after;
    EXPECT_NE(after.find("effects_volume = 75"), std::string::npos) << after;
    EXPECT_NE(after.find("help_hint_shown = on"), std::string::npos) << after;
}

// F5 changes full screen outside the menu: the menu's line and the stored
// setting follow the window, and the next press on the line changes it.
TEST(SettingsEndToEnd, TheFullScreenSettingFollowsF5) {
    const std::string folder = freshFolder("f5");
    const std::string config = folder + "config";
    // "Settings" is the item above "Exit"; "Full screen" its third line.
    const auto run = play(folder, config,
                          "wait 3\nkey Up\nwait 1\nkey Up\nwait 1\nkey Enter\nwait 2\nshot window.png\n"
                          "key F5\nwait 3\nshot full.png\n"
                          "key F5\nwait 3\nshot window_again.png\n"
                          "key Down\nwait 1\nkey Down\nwait 1\nkey Enter\nwait 3\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture window = read(folder + "window.png"), full = read(folder + "full.png");
    EXPECT_TRUE(full.pixels != window.pixels) << "the line says \"on\" in full screen";
    EXPECT_TRUE(read(folder + "window_again.png").pixels == window.pixels) << "and \"off\" again after F5";
    const std::string stored = slurp(config + "/settings.ini");
    EXPECT_NE(stored.find("full_screen = on"), std::string::npos) << "one press turned it on: " << stored;

    // F5 alone is kept for the next run.
    const auto second = play(folder, config, "wait 3\nkey F5\nwait 3\n");
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string after = slurp(config + "/settings.ini");
    EXPECT_NE(after.find("full_screen = off"), std::string::npos) << after;
}

struct HostileSettings {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

class HostileSettingsEndToEnd : public testing::TestWithParam<HostileSettings> {};

// A settings file that cannot be used is refused with one console line; the
// game starts with the defaults and plays on.
TEST_P(HostileSettingsEndToEnd, IsRefusedWithOneLineAndTheDefaultsApply) {
    const std::string folder = freshFolder(GetParam().name);
    const fs::path config = folder + "config";
    fs::create_directories(config);
    GetParam().make(config / "settings.ini");
    const std::string before = slurp((config / "settings.ini").string());
    const auto run = play(folder, config.string(), "wait 3\nkey Enter\nwait 2\nkey Space\nwait 2\nshot map.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(countLines(run.out, "The settings file"), 1u) << run.out;
    EXPECT_EQ(countLines(run.out, "the defaults apply"), 1u) << run.out;
    EXPECT_LT(darkPixels(folder + "map.png"), wholePicture / 2) << "the match is on";
    EXPECT_EQ(countLines(run.out, "Could not save"), 0u) << "the file is left alone: " << run.out;
    EXPECT_EQ(slurp((config / "settings.ini").string()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileSettingsEndToEnd,
    testing::Values(HostileSettings{"Garbage",
                                    [](const fs::path& f) {
                                        std::ofstream(f) << "\x7f"
                                                            "ELF\x01\x01 garbage\n";
                                    }},
                    HostileSettings{"WrongValue", [](const fs::path& f) { std::ofstream(f) << "music_volume = 11\n"; }},
                    HostileSettings{"Huge", [](const fs::path& f) { std::ofstream(f) << std::string(1 << 20, 'x'); }},
                    HostileSettings{"AFolder", [](const fs::path& f) { fs::create_directory(f); }},
                    HostileSettings{"ALinkLoop",
                                    [](const fs::path& f) {
                                        fs::create_symlink(f.string() + "2", f);
                                        fs::create_symlink(f, f.string() + "2");
                                    }}),
    [](const testing::TestParamInfo<HostileSettings>& info) { return std::string(info.param.name); });

// With the player markers at "colour and emblem" (the default) each unit and
// building of a player carries an emblem in a corner of its cell; with
// "colour only" the same frame has none.
TEST(SettingsEndToEnd, EmblemsShowOnlyWithColourAndEmblemMarkers) {
    const std::string folder = freshFolder("emblems");
    const std::string script = "wait 3\nkey Enter\nwait 2\nkey Space\nwait 300\nshot map.png\n";
    fs::create_directories(folder + "on");
    fs::create_directories(folder + "off");
    // The hint has been shown before, so that it is in neither picture.
    std::ofstream(folder + "on/settings.ini") << "help_hint_shown = on\n";
    std::ofstream(folder + "off/settings.ini") << "help_hint_shown = on\nplayer_markers = colour\n";
    ASSERT_EQ(play(folder + "on/", folder + "on", script).status, 0);
    ASSERT_EQ(play(folder + "off/", folder + "off", script).status, 0);
    const Picture on = read(folder + "on/map.png"), off = read(folder + "off/map.png");
    ASSERT_EQ(on.pixels.size(), off.pixels.size());
    // The emblems' dark rims: only where they are drawn.
    size_t differing = 0, rims = 0;
    for (int y = 0; y < on.height; ++y)
        for (int x = 0; x < on.width; ++x) {
            if (on.rgb(x, y) == off.rgb(x, y)) continue;
            ++differing;
            rims += brightness(on.rgb(x, y)) < 80;
        }
    EXPECT_GT(rims, 100u) << "emblems drawn";
    EXPECT_LT(differing, wholePicture / 20) << "and nothing else changed";
}

// The first match a new player starts shows "F1: help" for a few seconds,
// once: the settings remember it.
TEST(HelpEndToEnd, TheFirstMatchShowsTheHelpHintOnce) {
    const std::string folder = freshFolder("hint");
    const std::string config = folder + "config";
    const std::string script =
        "wait 3\nkey Enter\nwait 2\nkey Space\nwait 2\nshot early.png\nwait 300\nshot late.png\n";
    ASSERT_EQ(play(folder, config, script).status, 0);
    const Picture early = read(folder + "early.png"), late = read(folder + "late.png");
    // The hint's dark box at the top middle, gone a few seconds later.
    const size_t before = countPixels(early, 280, 32, 360, 58, isDark);
    const size_t after = countPixels(late, 280, 32, 360, 58, isDark);
    EXPECT_GT(before, after + 400) << before << " " << after;
    fs::create_directories(folder + "again");
    ASSERT_EQ(play(folder + "again/", config, script).status, 0);
    const Picture again = read(folder + "again/early.png");
    EXPECT_EQ(countPixels(again, 280, 32, 360, 58, isDark), after) << "not shown a second time";
}
