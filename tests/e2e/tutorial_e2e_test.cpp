// The tutorial played through the game's script mode as a new player would,
// from the title to the fall of the enemy headquarters, and left by "Skip".
// Between the orders the script asks the console for the state hash: its
// lines cut the output into the stretches each order made, so that every
// step's line can be checked to appear after the right order and not after a
// wrong one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"

namespace {

using testing_support::countPixels;
using testing_support::Picture;
using testing_support::runProgram;
using testing_support::writeTempFile;

const std::string game = VARNHOLT_GAME_BIN;
const std::string data = VARNHOLT_DATA_DIR;

// Keys and clicks for the script mode, keeping track of the map cursor.
class TutorialScript {
public:
    explicit TutorialScript(std::string folder) : folder_(std::move(folder)) {}

    TutorialScript& wait(int frames) {
        text_ << "wait " << frames << "\n";
        return *this;
    }
    TutorialScript& key(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i)
            text_ << "key " << name << "\nwait 1\n";
        return *this;
    }
    // Arrow keys for a cursor opened over the map cursor.
    TutorialScript& arrows(int dx, int dy) {
        key(dx > 0 ? "Right" : "Left", std::abs(dx));
        return key(dy > 0 ? "Down" : "Up", std::abs(dy));
    }
    TutorialScript& cursorTo(int x, int y) {
        arrows(x - x_, y - y_);
        x_ = x;
        y_ = y;
        return *this;
    }
    // Item `item` (from 0) of the menu of what stands at (x, y).
    TutorialScript& choose(int x, int y, int item) {
        return cursorTo(x, y).key("Enter").key("Down", item).key("Enter");
    }
    // "Move" from the unit's menu to (toX, toY); the menu is open again after.
    TutorialScript& move(int x, int y, int toX, int toY) {
        choose(x, y, 0).arrows(toX - x, toY - y).key("Enter").wait(40);
        x_ = toX;
        y_ = toY;
        return *this;
    }
    TutorialScript& click(int x, int y) {
        text_ << "click " << x << " " << y << "\nwait 1\n";
        return *this;
    }
    TutorialScript& console(const std::string& line) {
        key("Tilde");
        text_ << "text " << line << "\nwait " << line.size() + 1 << "\n";
        return key("Enter").key("Tilde");
    }
    // A cut in the output: what came before it, and what after.
    TutorialScript& mark() { return console("statehash"); }
    TutorialScript& screenshot(const std::string& name) {
        text_ << "wait 3\nscreenshot " << path(name) << "\nwait 1\n";
        return *this;
    }
    std::string path(const std::string& name) const { return folder_ + name; }
    std::string finish() {
        text_ << "quit\n";
        return text_.str();
    }

private:
    std::string folder_;
    std::ostringstream text_;
    int x_ = 0, y_ = 0;
};

std::string freshFolder(const std::string& name) {
    const std::string folder = testing::TempDir() + name + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

testing_support::ProgramRun play(const std::string& folder, TutorialScript& script) {
    const std::string file =
        writeTempFile(std::filesystem::path(folder).parent_path().filename().string() + ".txt", script.finish());
    return runProgram(
        game, {"--headless", "--data", data, "--script", file, "--echo-console", "--fixed-step", "20", "--seed", "7"});
}

// The output cut at each "State hash:" line the marks asked for.
std::vector<std::string> stretches(const std::string& out) {
    std::vector<std::string> cut(1);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("State hash: ", 0) == 0)
            cut.emplace_back();
        else
            cut.back() += line + "\n";
    }
    return cut;
}

std::string stepLine(int number, const std::string& title) {
    return "Tutorial step " + std::to_string(number) + " of 8: " + title + "\n";
}

uint32_t red(uint32_t rgb) { return rgb >> 16 & 0xFF; }
uint32_t green(uint32_t rgb) { return rgb >> 8 & 0xFF; }
uint32_t blue(uint32_t rgb) { return rgb & 0xFF; }
bool isWhite(uint32_t rgb) { return red(rgb) > 200 && green(rgb) > 200 && blue(rgb) > 200; }
bool isGold(uint32_t rgb) { return red(rgb) > 200 && green(rgb) > 160 && blue(rgb) < 150; }
bool isParchment(uint32_t rgb) { return red(rgb) > 200 && green(rgb) > 190 && blue(rgb) > 140 && blue(rgb) < 230; }

// The box at the right of the picture, beside the map: its title in gold and
// its text in white, and nothing of the box over the map's eleven columns.
void expectBox(const std::string& path) {
    Picture picture;
    ASSERT_TRUE(testing_support::readPicture(path, picture)) << path;
    EXPECT_GT(countPixels(picture, 364, 104, 640, 150, isGold), 40u) << path << ": the step's title";
    EXPECT_GT(countPixels(picture, 364, 150, 640, 380, isWhite), 200u) << path << ": its text";
}

// The title and the tutorial's start: Down three times from "Play Now!".
void startTutorial(TutorialScript& script) { script.wait(3).key("Down", 3).key("Enter").wait(3); }

// Every step in order, each with what it asks; before three of them a wrong
// order first, which must leave the step where it is.
TEST(TutorialEndToEnd, PlayedToTheEndEachStepAdvancingOnlyOnItsOwnDeed) {
    const std::string folder = freshFolder("tutorial_played");
    TutorialScript script(folder);
    startTutorial(script);
    script.screenshot("step1.png").mark();                         // 1
    script.cursorTo(3, 8).key("Control").key("Backspace").mark();  // 2: the cards drawn: no move
    script.move(3, 8, 5, 7).key("Backspace").mark();               // 3: the Militia next to the enemy
    script.screenshot("step2.png");
    script.move(5, 10, 7, 8).key("Backspace").mark();  // 4: the Ranger walks: no attack
    script.choose(5, 7, 1).arrows(0, -1).key("Enter").wait(20).key("Backspace").mark();  // 5: the attack
    script.choose(1, 6, 2).key("Right").key("Enter").key("Backspace").mark();            // 6: an ambush east
    script.choose(7, 8, 3).mark();                                                       // 7: a capture step
    script.choose(1, 10, 0).key("Enter").mark();                                         // 8: a Militia made
    // F1 opens the help over the tutorial and closes it again.
    script.key("F1").screenshot("help.png").key("F1");
    // Field Surgeon, the first card, on the hurt Militia.
    script.cursorTo(5, 7).key("Control").key("Enter").key("Enter").wait(2).key("Backspace").mark();  // 9
    // "End Turn" on the sea; with nothing left to do nothing is asked.
    script.choose(10, 0, 0).wait(60).mark();                             // 10: the turn ended and the enemy's passed
    script.move(7, 8, 9, 6).key("Down", 3).key("Enter").wait(2).mark();  // 11: onto the headquarters, a step
    // Units could still act: "Yes" to the question.
    script.choose(10, 0, 0).key("Down").key("Enter").wait(60);
    script.choose(9, 6, 3).wait(2).mark();  // 12: the second step
    script.choose(10, 0, 0).key("Down").key("Enter").wait(60);
    script.choose(9, 6, 3).wait(10).mark();  // 13: the third: it falls
    const auto run = play(folder, script);
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<std::string> cut = stretches(run.out);
    ASSERT_EQ(cut.size(), 14u) << run.out;
    const std::vector<std::string> expected = {
        stepLine(1, "Move a unit"),
        "",
        stepLine(2, "Attack"),
        "",
        stepLine(3, "Lie in ambush"),
        stepLine(4, "Capture a building"),
        stepLine(5, "Produce a unit"),
        stepLine(6, "Play a card"),
        stepLine(7, "End the turn"),
        stepLine(8, "Take the headquarters"),
        "",
        "",
        "Tutorial done.\n",
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        std::string said;
        std::istringstream lines(cut[i]);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Tutorial", 0) == 0) said += line + "\n";
        EXPECT_EQ(said, expected[i]) << "before mark " << i + 1 << ":\n" << cut[i];
    }
    EXPECT_NE(cut[4].find("strikes back"), std::string::npos) << "the counter-attack is told\n" << cut[4];
    EXPECT_NE(cut[12].find("Player 2 is defeated"), std::string::npos) << cut[12];

    expectBox(script.path("step1.png"));
    expectBox(script.path("step2.png"));
    Picture help;
    ASSERT_TRUE(testing_support::readPicture(script.path("help.png"), help));
    EXPECT_GT(countPixels(help, 0, 0, 640, 60, isWhite), 100u) << "the help's title over everything";
}

// "Skip" leaves for the title: the button at the top right of the box with
// the mouse, and the item in the menu of an empty cell with the keys.
TEST(TutorialEndToEnd, SkipLeavesForTheTitle) {
    const std::string clickedFolder = freshFolder("tutorial_skip_click");
    TutorialScript clicked(clickedFolder);
    startTutorial(clicked);
    clicked.screenshot("box.png").click(604, 120).wait(3).screenshot("title.png");
    const std::string keyedFolder = freshFolder("tutorial_skip_keys");
    TutorialScript keyed(keyedFolder);
    startTutorial(keyed);
    keyed.choose(10, 0, 2).wait(3).screenshot("title.png");
    for (const auto& [folder, script] : {std::pair{clickedFolder, &clicked}, std::pair{keyedFolder, &keyed}}) {
        const auto run = play(folder, *script);
        ASSERT_EQ(run.status, 0) << run.err;
        Picture title;
        ASSERT_TRUE(testing_support::readPicture(script->path("title.png"), title)) << run.out;
        EXPECT_GT(countPixels(title, 0, 0, 640, 480, isParchment), 640u * 480 / 2) << folder << ": the title";
    }
    // The button's label in gold where the click fell.
    Picture box;
    ASSERT_TRUE(testing_support::readPicture(clicked.path("box.png"), box));
    EXPECT_GT(countPixels(box, 580, 108, 636, 132, isGold), 20u) << "\"Skip\"";
}

}  // namespace
