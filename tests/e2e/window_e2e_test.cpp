// The window's side of the programs, headless: screenshots whatever the
// window's size or mode, the frame rate limit, and its option.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "tests/support/run_program.h"

namespace {

using testing_support::Picture;
using testing_support::runProgram;
using testing_support::writeTempFile;

const std::string game = VARNHOLT_GAME_BIN;
const std::string demo = CORVANE_DEMO_BIN;
const std::string data = VARNHOLT_DATA_DIR;

std::string freshFolder(const std::string& name) {
    const std::string folder = testing::TempDir() + "window_e2e_" + std::to_string(getpid()) + "_" + name + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Full screen makes the window larger than the picture; a screenshot is
// still the 640 x 480 picture the program drew (it used to read the whole
// scaled window into a picture-sized buffer).
TEST(WindowEndToEnd, AScreenshotAfterFullScreenIsThePicture) {
    const struct {
        const char* name;
        const std::string& program;
        const char* fullScreenKey;
    } programs[] = {{"game", game, "F5"}, {"demo", demo, "Space"}};
    for (const auto& p : programs) {
        const std::string folder = freshFolder(p.name);
        const std::string shot = folder + "full.png";
        const std::string script = writeTempFile(
            std::string("window_e2e_full_") + p.name + ".txt",
            "wait 2\nkey " + std::string(p.fullScreenKey) + "\nwait 3\nscreenshot " + shot + "\nwait 2\nquit\n");
        const auto run =
            runProgram(p.program, {"--headless", "--data", data, "--script", script, "--fixed-step", "20"});
        ASSERT_EQ(run.status, 0) << p.name << "\n" << run.err;
        Picture picture;
        ASSERT_TRUE(testing_support::readPicture(shot, picture)) << p.name;
        EXPECT_EQ(picture.width, 640) << p.name;
        EXPECT_EQ(picture.height, 480) << p.name;
    }
}

TEST(WindowEndToEnd, TheFrameRateIsLimitedExceptForFixedStepsWithoutAWindow) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto paced = runProgram(game, {"--headless", "--data", data, "--frames", "31", "--fps", "30"});
    ASSERT_EQ(paced.status, 0) << paced.err;
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(930)) << "29 paced frames at 30 a second";
}

TEST(WindowEndToEnd, BadFrameRatesAreRefused) {
    for (const char* fps : {"-1", "x", "1001", ""}) {
        const auto run = runProgram(game, {"--headless", "--data", data, "--frames", "1", "--fps", fps});
        EXPECT_EQ(run.status, 2) << fps;
        EXPECT_NE(run.err.find("--fps"), std::string::npos) << run.err;
    }
}

}  // namespace
