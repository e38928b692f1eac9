// The sound effects as a script hears them: --echo-sounds says "sound: NAME"
// each time one starts, so that a headless run without a sound device can be
// checked for what a player would hear, and in what order.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

using testing_support::runProgram;
using testing_support::writeTempFile;

const std::string game = VARNHOLT_GAME_BIN;
const std::string data = VARNHOLT_DATA_DIR;

// Key presses for the script mode, keeping track of the main map cursor.
class Keys {
public:
    Keys& wait(int frames) {
        text_ << "wait " << frames << "\n";
        return *this;
    }
    Keys& key(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i)
            text_ << "key " << name << "\nwait 1\n";
        return *this;
    }
    Keys& arrows(int dx, int dy) {
        key(dx > 0 ? "Right" : "Left", std::abs(dx));
        return key(dy > 0 ? "Down" : "Up", std::abs(dy));
    }
    Keys& cursorTo(int x, int y) {
        arrows(x - x_, y - y_);
        x_ = x;
        y_ = y;
        return *this;
    }
    // The menu of the cell, and its item number `item` from the top.
    Keys& choose(int x, int y, int item) { return cursorTo(x, y).key("Enter").key("Down", item).key("Enter"); }
    // A unit's move, waiting for its walk; its menu is closed after it.
    Keys& move(int x, int y, int toX, int toY) {
        choose(x, y, 0).arrows(toX - x, toY - y).key("Enter").wait(40).key("Backspace");
        x_ = toX;
        y_ = toY;
        return *this;
    }
    // An attack on the cell (dx, dy) away, its menu closed after it.
    Keys& attack(int x, int y, int dx, int dy) { return choose(x, y, 1).arrows(dx, dy).key("Enter").wait(20); }
    Keys& console(const std::string& line) {
        key("Tilde");
        text_ << "text " << line << "\nwait " << line.size() + 1 << "\n";
        return key("Enter").key("Tilde");
    }
    // "End Turn" on the sea, "Yes" to the question, the screen between turns.
    Keys& endTurn() { return choose(1, 1, 0).wait(2).key("Down").key("Enter").wait(2).key("Space").wait(2); }
    std::string finish() {
        text_ << "quit\n";
        return text_.str();
    }

private:
    std::ostringstream text_;
    int x_ = 0, y_ = 0;
};

testing_support::ProgramRun play(const std::string& name, Keys& keys) {
    const std::string file = writeTempFile(name + ".txt", keys.finish());
    return runProgram(game, {"--headless", "--data", data, "--script", file, "--echo-sounds", "--echo-console",
                             "--fixed-step", "20", "--seed", "7"});
}

// The lines of the output, without the menus' clicks.
std::vector<std::string> heard(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("sound: ") && !line.starts_with("sound: menu_")) lines.push_back(line.substr(7));
    return lines;
}

// Whether `wanted` appears in `lines` in this order, with anything between.
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    size_t next = 0;
    for (const std::string& line : lines)
        if (next < wanted.size() && line == wanted[next]) ++next;
    return next == wanted.size();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Pea Island between two people. Player 1's militia walks a cell, the
// militia beside an enemy one strikes it and is struck back, the ranger
// finishes it from two cells away, a militia takes a village over two
// turns, and a card is played.
TEST(SoundEndToEnd, AMatchHearsItsMoveBlowsKillCaptureAndCard) {
    Keys keys;
    keys.wait(3).key("Enter").wait(2).key("Space").wait(2);
    keys.console("mkunit 0 2 7 4");  // an enemy militia beside the militia at (6, 4)
    keys.console("mkunit 0 1 8 5");  // a militia of player 1 on the village, ready next turn
    keys.move(4, 3, 4, 4);
    keys.attack(6, 4, 1, 0).key("Backspace");
    keys.attack(5, 4, 2, 0).key("Backspace");
    keys.endTurn().endTurn();
    keys.choose(8, 5, 3).wait(5);  // "Capture": a first step
    keys.endTurn().endTurn();
    keys.choose(8, 5, 3).wait(5);  // the village falls
    // "Rally", the first card of the hand, on the militia that walked.
    keys.cursorTo(4, 4).key("Control").wait(3).key("Enter").wait(3).key("Enter").wait(10);
    const auto run = play("sound_match", keys);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = heard(run.out);
    EXPECT_TRUE(inOrder(lines, {"turn", "step_foot", "attack_blade", "counter_blade", "attack_bow", "destroyed", "turn",
                                "capture_step", "turn", "capture", "card_strike"}))
        << joined(lines);
    // Each blow is told right after its sound, the kill right before.
    EXPECT_NE(run.out.find("sound: attack_blade\nMilitia attacks Militia"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("sound: counter_blade\nMilitia strikes back"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Militia is destroyed\nsound: destroyed"), std::string::npos) << run.out;
    // The menus click: the title's "Play Now!" and the unit menus.
    EXPECT_NE(run.out.find("sound: menu_choose"), std::string::npos);
    EXPECT_NE(run.out.find("sound: menu_cancel"), std::string::npos);
}

// The computer's first turn on Pea Island, with the fog as it is and with the
// fog lifted: what it does out of the human's sight makes no sound.
TEST(SoundEndToEnd, AComputersTurnIsHeardOnlyWhereTheScreenShowsIt) {
    auto computerTurn = [](bool fogLifted) {
        Keys keys;
        keys.wait(3).key("Down").key("Enter").wait(2).key("Enter").wait(5);  // "Versus Computer!", "Normal"
        if (fogLifted) keys.console("togglefog");
        keys.endTurn().wait(600);
        const auto run = play(fogLifted ? "sound_computer_lifted" : "sound_computer_fog", keys);
        EXPECT_EQ(run.status, 0) << run.err;
        // From the computer's first action to the human's next turn: each
        // line it logs ("Player 2: ...") and the sounds after it.
        const size_t from = run.out.find("Player 2: ");
        const size_t to = run.out.find("sound: turn", from);
        EXPECT_NE(from, std::string::npos) << run.out;
        EXPECT_NE(to, std::string::npos) << run.out;
        return from == std::string::npos || to == std::string::npos ? std::string() : run.out.substr(from, to - from);
    };

    const std::string fog = computerTurn(false);
    std::istringstream in(fog);
    bool outOfSight = false;
    int outOfSightActions = 0, soundsHeard = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("Player 2: ")) {
            outOfSight = line == "Player 2: acts out of sight";
            outOfSightActions += outOfSight;
        } else if (line.starts_with("sound: ")) {
            ++soundsHeard;
            EXPECT_FALSE(outOfSight) << line << " after an action out of sight:\n" << fog;
        }
    }
    EXPECT_GT(outOfSightActions, 0) << fog;
    // The same turn in plain view makes more sound, the capture and the
    // production that were hidden among them.
    const std::string lifted = computerTurn(true);
    EXPECT_EQ(lifted.find("acts out of sight"), std::string::npos) << lifted;
    for (const char* sound : {"sound: capture_step", "sound: produce"}) {
        EXPECT_NE(lifted.find(sound), std::string::npos) << sound << "\n" << lifted;
        EXPECT_EQ(fog.find(sound), std::string::npos) << sound << "\n" << fog;
    }
    size_t liftedSounds = 0;
    for (size_t at = lifted.find("sound: "); at != std::string::npos; at = lifted.find("sound: ", at + 1))
        ++liftedSounds;
    EXPECT_GT(liftedSounds, static_cast<size_t>(soundsHeard));
}

// A refused order buzzes: here a move to a cell out of reach.
TEST(SoundEndToEnd, RefusedOrdersBuzz) {
    Keys keys;
    keys.wait(3).key("Enter").wait(2).key("Space").wait(2);
    // The militia at (4, 3) cannot walk eight cells.
    keys.choose(4, 3, 0).arrows(8, 0).key("Enter").wait(5).key("Backspace").key("Backspace");
    const auto run = play("sound_refused", keys);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(inOrder(heard(run.out), {"turn", "refused"})) << run.out;
    EXPECT_EQ(run.out.find("sound: step_"), std::string::npos) << "nothing walked:\n" << run.out;
}

}  // namespace
