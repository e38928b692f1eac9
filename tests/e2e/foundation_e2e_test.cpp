/*
 * Runs the game headless and judges it from outside, by its exit status, its output and the pixels
 * of its screenshots. Most tests write a small script to a temporary folder, run it to its quit
 * line and then look at what was printed or drawn. The statuses expected here are 0 for a normal
 * run, 1 when a needed file cannot be loaded, and 2 for a bad option or script line. Status is
 * checked before a picture is read, so a failed run is reported with its error text.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/headless_device.h"
#include "tests/support/run_program.h"

namespace {

using testing_support::Picture;
using testing_support::runProgram;
using testing_support::writeTempFile;

const std::string game = VARNHOLT_GAME_BIN;
const std::string data = VARNHOLT_DATA_DIR;

// Accepts red 25 or 26 with no green or blue, so rounding one step either way passes.
bool isClearColour(uint32_t rgb) { return (rgb == 0x190000 || rgb == 0x1A0000); }

TEST(GameEndToEnd, EchoesTheGreetingLines) {
    auto run = runProgram(game, {"--headless", "--data", data, "--echo-console", "--frames", "3"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The three lines are searched as one string, so they must come in this order with nothing
    // between them.
    EXPECT_NE(run.out.find("Press ~ to toggle console visibility\n"
                           "Press F2 to toggle console input catching\n"
                           "Press F4 to quit, F5 for full screen\n"),
              std::string::npos)
        << run.out;
}

TEST(GameEndToEnd, ScreenshotShowsTheClearColourInTheCorners) {
    const std::string shot = testing::TempDir() + "corners.png";
    // A picture left by an earlier run would otherwise pass for the one this run should take.
    std::filesystem::remove(shot);
    // The title covers the window: switch sprite drawing off at the console,
    // then hide the console again.
    const std::string script =
        writeTempFile("corners.txt",
                      "key Tilde\nwait 1\ntext toggledraw\nwait 12\nkey Enter\nwait 1\nkey Tilde\nwait 3\nscreenshot " +
                          shot + "\nwait 1\nquit\n");
    auto run = runProgram(game, {"--headless", "--data", data, "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    Picture picture;
    ASSERT_TRUE(testing_support::readPicture(shot, picture));
    // The size is settled first because the corners below, up to (639, 479), are only valid for a
    // window of 640 by 480.
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}})
        EXPECT_TRUE(isClearColour(picture.rgb(x, y))) << x << "," << y << " is " << std::hex << picture.rgb(x, y);
}

TEST(GameEndToEnd, ConsoleCoversTheTopOfTheWindowWithTheTypedText) {
    const std::string before = testing::TempDir() + "console_before.png";
    const std::string after = testing::TempDir() + "console_after.png";
    // Both pictures come from one run, before and after the console opens, so they differ only by
    // what the console does to the window.
    const std::string script = writeTempFile(
        "console.txt", "wait 3\nscreenshot " + before + "\nwait 1\nkey Tilde\nwait 1\ntext MMMM\nwait 6\nscreenshot " +
                           after + "\nwait 1\nquit\n");
    auto run = runProgram(game, {"--headless", "--data", data, "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    Picture plain, withConsole;
    ASSERT_TRUE(testing_support::readPicture(before, plain));
    ASSERT_TRUE(testing_support::readPicture(after, withConsole));
    // Adds the three channels, giving 0 to 765; 0x102030 gives 16 + 32 + 48 = 96.
    auto brightness = [](uint32_t rgb) { return (rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF); };
    const int consoleBottom = static_cast<int>(480 * 0.35f);  // 168
    // The dark panel covers the top 35 % and nothing below it.
    for (int y : {30, 90, consoleBottom - 2})
        EXPECT_LT(brightness(withConsole.rgb(100, y)), brightness(plain.rgb(100, y))) << "row " << y;
    // Starts at row 170, as the rows above end at 166, so the edge itself at 168 is not tested.
    for (int y : {consoleBottom + 2, 300, 470})
        EXPECT_EQ(withConsole.rgb(100, y), plain.rgb(100, y)) << "row " << y;
    // The input line is the bottom row of the console: the typed text shows there.
    int lit = 0;
    // Looks at rows 148 to 167 and the first 60 columns, and counts pure white pixels only. The
    // low limit checks that text is there without fixing the shape of the letters.
    for (int y = consoleBottom - 20; y < consoleBottom; ++y)
        for (int x = 0; x < 60; ++x)
            lit += withConsole.rgb(x, y) == 0xFFFFFF;
    EXPECT_GT(lit, 20);
}

TEST(GameEndToEnd, MissingEffectFileIsFatal) {
    const std::string empty = testing::TempDir() + "empty-data";
    std::filesystem::create_directories(empty);
    // A folder named by --data is taken as it is, so the lack of files shows only when the effect
    // file is loaded, with status 1.
    auto run = runProgram(game, {"--headless", "--data", empty, "--frames", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Could not load effect file!"), std::string::npos) << run.err;
    // The greeting must be missing, which shows that the failure came before the console started.
    EXPECT_EQ(run.out.find("Press ~"), std::string::npos) << "the game never started";
}

TEST(GameEndToEnd, BadScriptLineExitsWithStatusTwo) {
    const std::string script = writeTempFile("bad.txt", "key Enter\nwait 1\nfly away\n");
    auto run = runProgram(game, {"--headless", "--data", data, "--script", script});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("bad.txt:3:"), std::string::npos) << run.err;
}

TEST(GameEndToEnd, AScreenshotShowsWhatTheCommandsBeforeItDidAndNothingAfter) {
    // Both scripts select the second title item and take the picture in the
    // second frame; the first goes on at once with another key.
    const std::string folder = testing::TempDir() + "screenshot_order_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(folder);
    const std::string script = folder + "at_once.txt";
    // The stream is a temporary that closes at the end of the statement, so the script is fully
    // written before the game reads it.
    std::ofstream(script) << "key Down\nscreenshot " << folder << "at_once.png\nkey Down\nwait 3\nquit\n";
    const std::string reference = folder + "waited.txt";
    std::ofstream(reference) << "key Down\nwait 1\nscreenshot " << folder << "waited.png\nwait 3\nquit\n";
    for (const std::string& file : {script, reference}) {
        // The fixed step gives both runs the same time at each frame; otherwise anything that
        // moves could make the pictures differ.
        auto run = runProgram(game, {"--headless", "--data", data, "--fixed-step", "10", "--script", file});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    Picture atOnce, waited;
    ASSERT_TRUE(testing_support::readPicture(folder + "at_once.png", atOnce));
    ASSERT_TRUE(testing_support::readPicture(folder + "waited.png", waited));
    // If the second Down reached the picture, a different title item would be selected and the
    // pixels would differ. A plain true or false also keeps long pixel lists out of the failure
    // message.
    EXPECT_TRUE(atOnce.pixels == waited.pixels);
    std::filesystem::remove_all(folder);
}

TEST(GameEndToEnd, RelativePathsOnTheCommandLineAreTakenFromTheStartFolder) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("relative_start_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "run.script") << "wait 2\nquit\n";
    // Both this path and the bare script name lead to the right files only from the folder handed
    // over as the last argument of the run.
    const std::string relativeData = std::filesystem::relative(data, folder).string();
    auto run = runProgram(game, {"--headless", "--data", relativeData, "--echo-console", "--script", "run.script"},
                          folder.string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Press ~ to toggle console visibility"), std::string::npos) << run.out;
    std::filesystem::remove_all(folder);
}

TEST(GameEndToEnd, WithoutAnyFontItSaysSoOnceAndRunsOn) {
    // A fontconfig that knows no fonts at all.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("no_fonts_" + std::to_string(::getpid()));
    // The configuration lists one empty folder and a cache of its own, so the fonts installed on
    // the machine stay unknown to the game.
    std::filesystem::create_directories(folder / "empty");
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (folder / "empty").string()
                                         << "</dir><cachedir>" << (folder / "cache").string()
                                         << "</cachedir></fontconfig>\n";
    const std::string message =
        "No font could be opened: fontconfig was asked for \"Arial\" (or \"Liberation Sans\") "
        "and \"Consolas\" (or \"Liberation Mono\"). Text will not be shown.\n";
    // Going through env sets the variable for this one run, and the second run below keeps the
    // normal fonts.
    auto run = runProgram("env", {"FONTCONFIG_FILE=" + (folder / "fonts.conf").string(), game, "--headless", "--data",
                                  data, "--frames", "5"});
    EXPECT_EQ(run.status, 0) << run.err;
    const size_t at = run.err.find(message);
    EXPECT_NE(at, std::string::npos) << run.err;
    // Searches again from one character past the first hit. If there was no hit, adding one to
    // npos wraps to 0 and the search again finds nothing, so only the check above fails.
    EXPECT_EQ(run.err.find(message, at + 1), std::string::npos) << "said once";

    // The counterpart: with the machine's own fonts the message must not appear, which needs at
    // least one usable font to be installed.
    auto withFonts = runProgram(game, {"--headless", "--data", data, "--frames", "5"});
    EXPECT_EQ(withFonts.err.find("No font"), std::string::npos) << withFonts.err;
    std::filesystem::remove_all(folder);
}

TEST(GameEndToEnd, UnknownOptionExitsWithStatusTwo) {
    // Neither --headless nor --data is given, so the refusal has to come from reading the options
    // alone.
    auto run = runProgram(game, {"--fly"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--fly"), std::string::npos);
}

}  // namespace
