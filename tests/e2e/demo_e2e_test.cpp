#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace {

using testing_support::Picture;
using testing_support::runProgram;
using testing_support::writeTempFile;

const std::string demo = CORVANE_DEMO_BIN;
const std::string data = VARNHOLT_DATA_DIR;

std::string firstLineStarting(const std::string& text, const std::string& prefix) {
    const size_t at = text.find(prefix);
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
}

TEST(DemoEndToEnd, StepsAndScrollsAndShowsTheSceneWithItsReadouts) {
    const std::string shot = testing::TempDir() + "demo.png";
    const std::string script = writeTempFile(
        "demo.txt", "key A\nwait 1\nkey Right\nkey Right\nkey Down\nwait 4\nscreenshot " + shot + "\nwait 1\nquit\n");
    auto run = runProgram(demo, {"--headless", "--data", data, "--echo-console", "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string stepped = firstLineStarting(run.out, "block with an x: ");
    EXPECT_FALSE(stepped.empty()) << run.out;
    // The camera's x, printed every frame, reaches 2 after two presses of Right.
    EXPECT_NE(run.out.find("\n2\n"), std::string::npos);

    Picture picture;
    ASSERT_TRUE(testing_support::readPicture(shot, picture));
    // The tiled background covers the view: hardly any clear colour is left.
    size_t clear = 0, white = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t rgb = picture.rgb(x, y);
            clear += rgb == 0x190000 || rgb == 0x1A0000;
            if (y < 160 && x < 320) white += rgb == 0xFFFFFF;
        }
    EXPECT_LT(clear, picture.pixels.size() / 100);
    EXPECT_GT(white, 500u) << "the readouts are drawn over the tiles";

    // The same start every run: the first step lands on the same spot.
    auto again = runProgram(demo, {"--headless", "--data", data, "--echo-console", "--script", script});
    EXPECT_EQ(firstLineStarting(again.out, "block with an x: "), stepped);
}

}  // namespace
