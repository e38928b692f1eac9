// Whole matches played through the game's script mode, as a player would at
// the keyboard, checked through the console, screenshots and saved maps.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "tests/support/run_program.h"

namespace {

using testing_support::countPixels;
using testing_support::Picture;
using testing_support::runProgram;
using testing_support::writeTempFile;

const std::string game = VARNHOLT_GAME_BIN;
const std::string data = VARNHOLT_DATA_DIR;

// A script for the game's script mode that keeps track of where the main map
// cursor stands, so that steps can name the cells they go to.
class MatchScript {
public:
    explicit MatchScript(std::string folder) : folder_(std::move(folder)) {}

    MatchScript& wait(int frames) {
        text_ << "wait " << frames << "\n";
        return *this;
    }
    MatchScript& key(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i)
            text_ << "key " << name << "\nwait 1\n";
        return *this;
    }
    // Arrow keys for a cursor opened on top of the map cursor (moving,
    // aiming): the map cursor stays where it is.
    MatchScript& arrows(int dx, int dy) {
        key(dx > 0 ? "Right" : "Left", std::abs(dx));
        return key(dy > 0 ? "Down" : "Up", std::abs(dy));
    }
    // The main map cursor to a cell, with the arrow keys.
    MatchScript& cursorTo(int x, int y) {
        arrows(x - x_, y - y_);
        return cursorIsAt(x, y);
    }
    // The game moved the map cursor by itself (a move, a bombardment).
    MatchScript& cursorIsAt(int x, int y) {
        x_ = x;
        y_ = y;
        return *this;
    }
    // Opens the menu at (x, y) and chooses its item number `item` (from 0).
    MatchScript& choose(int x, int y, int item) {
        cursorTo(x, y).key("Enter");
        return key("Down", item).key("Enter");
    }
    // Moves the own unit at (x, y) to (toX, toY) and waits for the walk;
    // its menu is open again after it. A screenshot of the path, if named.
    MatchScript& move(int x, int y, int toX, int toY, const std::string& screenshotName = "") {
        choose(x, y, 0).arrows(toX - x, toY - y);
        if (!screenshotName.empty()) screenshot(screenshotName);
        key("Enter").wait(40);
        return cursorIsAt(toX, toY);
    }
    // "End Turn" from the terrain menu of a sea cell, then the next player's
    // screen is passed (after a screenshot of it, given a name). While a unit
    // can still act the game asks first, and the script answers "Yes".
    enum class Asked { yes, no };
    MatchScript& endTurn(const std::string& screenshotName = "", Asked asked = Asked::yes) {
        choose(1, 1, 0).wait(2);
        if (asked == Asked::yes) key("Down").key("Enter").wait(2);
        if (!screenshotName.empty()) screenshot(screenshotName);
        return key("Space").wait(2);
    }
    // The mouse, on pixels of the 640 x 480 picture ("move", "click", "rclick").
    MatchScript& mouse(const std::string& command, int x, int y) {
        text_ << command << " " << x << " " << y << "\nwait 1\n";
        return *this;
    }
    // The middle of a cell; the map is not scrolled on a 20 x 15 map.
    MatchScript& mouseOnCell(const std::string& command, int x, int y) {
        return mouse(command, 32 * x + 16, 32 * y + 16);
    }
    // A click on item `item` of the menu opened at cell (x, y), which starts
    // at the middle of the cell unless it would stick out of the window.
    // A unit's menu opens beside the unit, never over it: on its right, or
    // on its left when an enemy it sees stands on the right. Its items start
    // past the pointer's column (20 pixels) of its 120-pixel box.
    MatchScript& clickUnitItem(int x, int y, int item, bool enemyOnTheRight = false) {
        const int left = enemyOnTheRight ? 32 * x - 2 - 120 : 32 * x + 32 + 2, top = 32 * y;
        return mouse("click", left + 30, top + 20 * item + 10);
    }
    MatchScript& clickItem(int x, int y, int item, int itemCount) {
        const int left = std::min(32 * x + 16, 540), top = std::min(32 * y + 16, 480 - 20 * itemCount);
        return mouse("click", left + 30, top + 20 * item + 10);
    }
    MatchScript& console(const std::string& line) {
        key("Tilde");
        text_ << "text " << line << "\nwait " << line.size() + 1 << "\n";
        return key("Enter").key("Tilde");
    }
    MatchScript& screenshot(const std::string& name) {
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

testing_support::ProgramRun play(const std::string& folder, MatchScript& script) {
    const std::string file =
        writeTempFile(std::filesystem::path(folder).parent_path().filename().string() + ".txt", script.finish());
    return runProgram(
        game, {"--headless", "--data", data, "--script", file, "--echo-console", "--fixed-step", "20", "--seed", "7"});
}

// What a saved map holds: (kind, owner, x, y) of every unit and building.
using Placed = std::tuple<int, int, int, int>;
struct SavedMap {
    std::set<Placed> units, buildings;
};

// "Yes" in the question in the middle of the picture, under "No" (and above
// "Show" when units can still act): a point on it whether the question has
// two answers or three, and whatever the count it says.
constexpr int yesX = 200, yesY = 256;

bool readSavedMap(const std::string& path, SavedMap& map) {
    std::ifstream in(path);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex entry(R"re(<(Unit|Building) id="(\d+)" pId="(\d+)" x="(\d+)" y="(\d+)")re");
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) {
        const std::smatch& m = *it;
        const Placed placed{std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
        ((m[1] == "Unit") ? map.units : map.buildings).insert(placed);
    }
    return true;
}

bool hasUnitAt(const SavedMap& map, int x, int y) {
    for (const Placed& unit : map.units)
        if (std::get<2>(unit) == x && std::get<3>(unit) == y) return true;
    return false;
}

uint32_t red(uint32_t rgb) { return rgb >> 16 & 0xFF; }
uint32_t green(uint32_t rgb) { return rgb >> 8 & 0xFF; }
uint32_t blue(uint32_t rgb) { return rgb & 0xFF; }
bool isBlack(uint32_t rgb) { return rgb == 0; }
bool isWhite(uint32_t rgb) { return red(rgb) > 200 && green(rgb) > 200 && blue(rgb) > 200; }
bool isDarkText(uint32_t rgb) { return red(rgb) < 60 && green(rgb) < 60 && blue(rgb) < 60; }
// The light parchment of the title and the panels.
bool isParchment(uint32_t rgb) { return red(rgb) > 200 && green(rgb) > 190 && blue(rgb) > 140 && blue(rgb) < 230; }

// The screen between turns and the victory screen: black, with a white line
// across the middle.
void expectBlackScreenWithText(const std::string& path) {
    Picture picture;
    ASSERT_TRUE(testing_support::readPicture(path, picture)) << path;
    EXPECT_GT(countPixels(picture, 0, 0, 640, 480, isBlack), 640u * 480 * 9 / 10) << path;
    EXPECT_GT(countPixels(picture, 100, 220, 540, 260, isWhite), 100u) << path;
    EXPECT_EQ(countPixels(picture, 0, 0, 640, 200, isWhite), 0u) << path << ": the map is hidden";
}

void expectTitle(const std::string& path) {
    Picture picture;
    ASSERT_TRUE(testing_support::readPicture(path, picture)) << path;
    EXPECT_GT(countPixels(picture, 0, 0, 640, 480, isParchment), 640u * 480 / 2) << path;
    // "Varnholt" and the three items, in black on the parchment.
    EXPECT_GT(countPixels(picture, 200, 40, 440, 90, isDarkText), 200u) << path;
    EXPECT_GT(countPixels(picture, 200, 240, 440, 290, isDarkText), 100u) << path << ": \"Exit\"";
}

// A new player's match on Pea Island, to the end: the title, the screen
// between turns, a move, a unit bought at the barracks, and a ranger that
// walks to the enemy headquarters and captures it over three turns while the
// other player only ends turns.
TEST(MatchEndToEnd, PlayNowOnPeaIslandToVictory) {
    const std::string folder = freshFolder("play_now");
    MatchScript script(folder);
    script.wait(3).screenshot("title.png").key("Enter").screenshot("turn.png").key("Space").wait(2);
    script.move(4, 3, 4, 4).key("Backspace");                // the militia, one cell down
    script.choose(4, 5, 0).key("Enter").wait(2);             // the barracks: "Build", "Militia"
    script.move(5, 4, 6, 7, "moving.png").key("Backspace");  // the ranger sets out
    script.cursorTo(7, 3).screenshot("match.png");           // a free cell: the map cursor shows
    script.endTurn("turn2.png").endTurn();
    script.move(6, 7, 10, 7).key("Backspace").endTurn().endTurn();
    script.move(10, 7, 12, 9).key("Backspace").endTurn().endTurn();
    // Onto the headquarters; "Capture" is the fourth item (after the move
    // "Move" is grey, "Attack", "Ambush", "Capture").
    script.move(12, 9, 14, 11).key("Down", 3).key("Enter").endTurn().endTurn();
    script.choose(14, 11, 3).endTurn().endTurn();
    script.choose(14, 11, 3).screenshot("victory.png");
    script.console("savemap " + script.path("won.xml"));
    script.key("Space").screenshot("title_again.png");
    const auto run = play(folder, script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Loaded new map with 2 players with grid size 20, 15"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Invalid map."), std::string::npos);

    expectTitle(script.path("title.png"));
    expectBlackScreenWithText(script.path("turn.png"));
    expectBlackScreenWithText(script.path("turn2.png"));
    expectBlackScreenWithText(script.path("victory.png"));
    expectTitle(script.path("title_again.png"));
    Picture match;
    ASSERT_TRUE(testing_support::readPicture(script.path("match.png"), match));
    EXPECT_LT(countPixels(match, 0, 0, 640, 480, isBlack), 640u * 48) << "the map is shown";
    EXPECT_GT(countPixels(match, 0, 390, 200, 480, isParchment), 5000u) << "the information tab, bottom left";
    EXPECT_GT(countPixels(match, 0, 390, 200, 480, isDarkText), 300u) << "with its lines";

    SavedMap saved;
    ASSERT_TRUE(readSavedMap(script.path("won.xml"), saved));
    const std::set<Placed> units{{0, 1, 4, 4}, {0, 1, 4, 5}, {0, 1, 6, 4}, {2, 1, 6, 5}, {1, 1, 14, 11}};
    EXPECT_EQ(saved.units, units) << "moved, bought and the ranger on the headquarters; player 2's units are gone";
    EXPECT_TRUE(saved.buildings.count({0, 1, 14, 11})) << "the captured headquarters";
    EXPECT_TRUE(saved.buildings.count({4, 0, 15, 9})) << "the loser's barracks is neutral";
}

// The gold of a page's title and its "Next >" mark.
bool isGold(uint32_t rgb) { return red(rgb) > 200 && green(rgb) > 170 && blue(rgb) < 160; }

// "How to Play" from the title: the first page, then the next (another
// picture), and Backspace back to the title.
TEST(MatchEndToEnd, HowToPlayFromTheTitle) {
    const std::string folder = freshFolder("how_to_play");
    MatchScript script(folder);
    script.wait(3).key("Down", 4).key("Enter").wait(2).screenshot("goal.png");
    script.key("Right").screenshot("turn.png").key("Backspace").wait(2).screenshot("title.png");
    const auto run = play(folder, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Picture goal, turn;
    ASSERT_TRUE(testing_support::readPicture(script.path("goal.png"), goal));
    ASSERT_TRUE(testing_support::readPicture(script.path("turn.png"), turn));
    for (const Picture* page : {&goal, &turn}) {
        EXPECT_LT(countPixels(*page, 0, 0, 640, 480, isParchment), 640u * 48) << "over the title";
        EXPECT_GT(countPixels(*page, 200, 6, 440, 50, isGold), 100u) << "the page's title";
        EXPECT_GT(countPixels(*page, 0, 130, 640, 300, isWhite), 500u) << "its lines";
        EXPECT_GT(countPixels(*page, 540, 450, 640, 480, isGold), 30u) << "\"Next >\"";
    }
    EXPECT_EQ(countPixels(goal, 0, 450, 100, 480, isGold), 0u) << "no \"< Back\" on the first page";
    EXPECT_GT(countPixels(turn, 0, 450, 100, 480, isGold), 30u) << "\"< Back\" on the second";
    expectTitle(script.path("title.png"));
}

// Text in a player's colour: player 1 red (1, .3, .3), player 2 bluish
// green (.45, .8, .7).
bool isPlayerOnePink(uint32_t rgb) {
    return red(rgb) > 220 && green(rgb) > 40 && green(rgb) < 120 && blue(rgb) > 40 && blue(rgb) < 120;
}
bool isPlayerTwoGreen(uint32_t rgb) {
    return green(rgb) > 180 && red(rgb) > 80 && red(rgb) < 150 && blue(rgb) > 145 && blue(rgb) < 205;
}

// What a newcomer reads on Pea Island: the strip names the player on turn
// after each change, the barracks lists its prices, and "End Turn" asks only
// while a unit can still act.
TEST(MatchEndToEnd, TheStripPricesAndTheEndTurnQuestion) {
    const std::string folder = freshFolder("readable");
    MatchScript script(folder);
    script.wait(3).key("Enter").wait(2).key("Space").wait(2).screenshot("strip1.png");
    script.choose(4, 5, 0).wait(2).screenshot("prices.png").key("Backspace").key("Backspace");
    script.choose(1, 1, 0).wait(2).screenshot("question.png").key("Enter").wait(2).screenshot("kept.png");
    for (const char* at : {"4 3", "5 4", "6 4", "6 5"})
        script.console(std::string("rmunit ") + at);
    script.endTurn("handover.png", MatchScript::Asked::no).screenshot("strip2.png");
    const auto run = play(folder, script);
    ASSERT_EQ(run.status, 0) << run.err;

    Picture strip1, strip2, prices, question, kept;
    ASSERT_TRUE(testing_support::readPicture(script.path("strip1.png"), strip1));
    ASSERT_TRUE(testing_support::readPicture(script.path("strip2.png"), strip2));
    EXPECT_GT(countPixels(strip1, 0, 0, 640, 24, isPlayerOnePink), 40u) << "\"Player 1\" in its colour";
    EXPECT_LT(countPixels(strip1, 0, 0, 640, 24, isPlayerTwoGreen), 10u);
    EXPECT_GT(countPixels(strip2, 0, 0, 640, 24, isPlayerTwoGreen), 40u) << "\"Player 2\" after the turn changed";
    EXPECT_LT(countPixels(strip2, 0, 0, 640, 24, isPlayerOnePink), 10u);

    // The barracks' menu at (4, 5) opens above it, clear of the building and
    // of the information tab below; its prices stand past the old 100-pixel
    // box, "Siege Gun  900" the longest line.
    ASSERT_TRUE(testing_support::readPicture(script.path("prices.png"), prices));
    EXPECT_GT(countPixels(prices, 285, 32, 330, 172, isWhite), 150u) << "a column of prices";

    ASSERT_TRUE(testing_support::readPicture(script.path("question.png"), question));
    EXPECT_GT(countPixels(question, 100, 200, 540, 232, isWhite), 300u) << "the question in the middle";
    ASSERT_TRUE(testing_support::readPicture(script.path("kept.png"), kept));
    EXPECT_LT(countPixels(kept, 100, 200, 540, 232, isWhite), 50u) << "\"No\" (Enter) closed it";
    EXPECT_GT(countPixels(kept, 0, 0, 640, 24, isPlayerOnePink), 40u) << "and player 1 is still on";
    // Without units that can act, "End Turn" ends it at once.
    expectBlackScreenWithText(script.path("handover.png"));
}

// Every action of the unit menu and the card menu in a real match: enemies
// are set up from the console, then the first player attacks, lays an
// ambush and plays two cards, the second walks into the ambush, and the
// first bombards.
TEST(MatchEndToEnd, AttackAmbushCardsAndBombardmentShowInTheSavedMap) {
    const std::string folder = freshFolder("actions");
    MatchScript script(folder);
    script.wait(3).key("Enter").wait(2).key("Space").wait(2);
    script.console("mkunit 4 2 7 4");  // an enemy mortar beside the militia at (6, 4)
    script.console("mkunit 5 1 5 5");  // a siege gun of player 1, ready next turn
    script.console("mkunit 0 2 8 5");  // an enemy militia, three cells from it
    script.console("mkunit 0 1 9 4");  // a militia of player 1 in the forest
    script.console("mkunit 0 2 9 9");  // an enemy militia that will walk north
    // The militia, then the ranger two cells away, attack the mortar.
    script.choose(6, 4, 1).arrows(1, 0).key("Enter").key("Backspace");
    script.choose(5, 4, 1).arrows(2, 0).key("Enter").key("Backspace");
    // The militia in the forest lies in wait facing south.
    script.choose(9, 4, 2).key("Down").screenshot("ambush.png").key("Enter").key("Backspace");
    // "Rally" from the first slot onto the militia at (4, 3); the hand is
    // refilled and "Reinforcements" comes last: Left wraps round to it, and a
    // militia appears at (3, 3).
    script.cursorTo(4, 3).key("Control").screenshot("cards.png").key("Enter").key("Enter");
    script.key("Left").key("Enter").arrows(-1, 0).key("Enter").key("Backspace");
    script.console("listhand");
    script.endTurn();
    // Player 2's militia heads for (9, 6) and is struck at (9, 7), the first
    // cell of the cone it enters.
    script.move(9, 9, 9, 6).screenshot("sprung.png").key("Backspace").endTurn();
    // The siege gun shells the enemy militia three cells east.
    script.choose(5, 5, 2).arrows(3, 0).key("Enter").cursorIsAt(8, 5).wait(2);
    script.console("savemap " + script.path("actions.xml"));
    const auto run = play(folder, script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Current Player's Hand\nEntrench\nField Surgeon\nPlunder\nSow Rumours\nForced March\n"),
              std::string::npos)
        << "two cards played, the hand refilled to five\n"
        << run.out;
    // What happened, line by line, as the message line told it.
    for (const char* told : {"Militia attacks Mortar: Mortar 10 -> 6\nRanger attacks Mortar: Mortar 6 -> 0\n"
                             "Mortar is destroyed\n",
                             "Player 1 plays Rally\n", "Player 1 plays Reinforcements\n",
                             "Ambush! Militia strikes Militia\n", "Siege Gun bombards"})
        EXPECT_NE(run.out.find(told), std::string::npos) << told << "\n" << run.out;

    SavedMap saved;
    ASSERT_TRUE(readSavedMap(script.path("actions.xml"), saved));
    EXPECT_FALSE(hasUnitAt(saved, 7, 4)) << "the mortar fell to the second attack";
    EXPECT_TRUE(saved.units.count({0, 1, 3, 3})) << "the militia of the card";
    EXPECT_TRUE(saved.units.count({0, 2, 9, 7})) << "the walker stopped where the ambush struck";
    EXPECT_FALSE(hasUnitAt(saved, 9, 6));
    EXPECT_FALSE(hasUnitAt(saved, 8, 5)) << "the bombarded militia";
    EXPECT_TRUE(saved.units.count({5, 1, 5, 5}));

    Picture cards;
    ASSERT_TRUE(testing_support::readPicture(script.path("cards.png"), cards));
    // The row of five cards across the middle of the window.
    for (int card = 0; card < 5; ++card)
        EXPECT_GT(countPixels(cards, 10 + 120 * card, 185, 100 + 120 * card, 285, isParchment), 3000u) << card;
}

// A match on Pea Island played with the mouse alone, as a new player would:
// "Play Now!" and the screens between turns by clicks, each outrider moved
// from its menu to a cell clicked on, attacks by clicking the target, turns
// ended from the terrain menu; player 1's outrider wears player 2's down over
// four attacks.
TEST(MatchEndToEnd, AMatchPlayedWithTheMouseAlone) {
    const std::string folder = freshFolder("mouse_only");
    MatchScript script(folder);
    auto endTurn = [&script] {
        script.mouseOnCell("click", 0, 0).clickItem(0, 0, 0, 3).wait(2);  // "End Turn" on the sea
        script.mouse("click", yesX, yesY).wait(2);                        // units could still act: "Yes"
        script.mouse("click", 320, 240).wait(2);                          // the screen between turns
    };
    // Player 1's outrider attacks from (11, 7) the outrider at (12, 7).
    auto attackEast = [&script] {
        script.mouseOnCell("click", 11, 7).clickUnitItem(11, 7, 1, true).mouseOnCell("click", 12, 7).wait(20);
        script.mouse("rclick", 10, 10);
    };
    script.wait(3).mouse("click", 320, 132).wait(2).screenshot("turn.png");  // "Play Now!"
    script.mouse("click", 320, 240).wait(2);
    // Player 1's outrider goes east along the road, and the menu is closed.
    script.mouseOnCell("click", 6, 5).clickUnitItem(6, 5, 0).mouseOnCell("move", 9, 7).mouseOnCell("click", 11, 7);
    script.wait(100).mouse("rclick", 10, 10);
    endTurn();
    // Player 2's outrider comes to meet it and attacks.
    script.mouseOnCell("click", 13, 9).clickUnitItem(13, 9, 0).mouseOnCell("click", 12, 7).wait(100);
    script.clickUnitItem(12, 7, 1).mouseOnCell("click", 11, 7).wait(20).mouse("rclick", 10, 10);
    endTurn();
    for (int round = 0; round < 3; ++round) {
        attackEast();
        endTurn();
        endTurn();  // player 2 does nothing more
    }
    attackEast();
    script.console("savemap " + script.path("mouse.xml"));
    const auto run = play(folder, script);
    ASSERT_EQ(run.status, 0) << run.err;
    expectBlackScreenWithText(script.path("turn.png"));

    SavedMap saved;
    ASSERT_TRUE(readSavedMap(script.path("mouse.xml"), saved));
    EXPECT_TRUE(saved.units.count({2, 1, 11, 7})) << "player 1's outrider, moved by the mouse";
    EXPECT_FALSE(saved.units.count({2, 2, 13, 9})) << "player 2's outrider left its place";
    EXPECT_FALSE(hasUnitAt(saved, 12, 7)) << "and fell where it stopped";
    EXPECT_EQ(saved.units.size(), 7u) << "the other units are where they started";
}

}  // namespace

namespace {

// The state hash a run printed last.
std::string lastHash(const std::string& out) {
    const size_t at = out.rfind("State hash: ");
    return at == std::string::npos ? std::string() : out.substr(at, std::string("State hash: ").size() + 16);
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

testing_support::ProgramRun playSaving(const std::string& folder, MatchScript& script, const std::string& name) {
    const std::string file = writeTempFile(name + ".txt", script.finish());
    return runProgram(game, {"--headless", "--data", data, "--script", file, "--echo-console", "--fixed-step", "20",
                             "--seed", "7", "--save-dir", folder});
}

}  // namespace

// A match saved half way and played on by a second run ends exactly as the
// same match played in one run: on two shipped maps, with moves, a purchase,
// card draws and turn ends on both sides of the save. The record of the
// whole match, replayed headless, gives the same state again.
TEST(MatchEndToEnd, ResumingInANewRunAndReplayingEqualPlayingOn) {
    const struct {
        const char* map;
        int firstX, firstY, firstToX, firstToY;      // a move before the save
        int secondX, secondY, secondToX, secondToY;  // and one after it
    } maps[] = {
        {"peaisland.xml", 4, 3, 4, 4, 5, 4, 5, 5},
        {"rivers.xml", 3, 3, 2, 3, 4, 5, 4, 6},
    };
    for (const auto& m : maps) {
        const std::string folder = freshFolder(std::string("resume_") + m.map);
        // The inputs after the save, from a map cursor on (0, 0).
        auto playOn = [&](MatchScript& script) {
            script.move(m.secondX, m.secondY, m.secondToX, m.secondToY).key("Backspace");
            script.key("Control").key("Backspace").endTurn().endTurn();
            script.key("Control").key("Right").key("Backspace").endTurn();
            script.console("statehash").console("savemap " + script.path("end.xml")).console("savegame whole");
        };

        MatchScript whole(folder);
        whole.console(std::string("load map ") + m.map).key("Space").wait(2);
        whole.move(m.firstX, m.firstY, m.firstToX, m.firstToY).key("Backspace").endTurn();
        whole.key("Control").key("Backspace").endTurn();
        whole.console("savegame half").cursorTo(0, 0);
        MatchScript rest(folder);
        playOn(whole);
        const auto first = playSaving(folder, whole, std::string("whole_") + m.map);
        ASSERT_EQ(first.status, 0) << first.err;
        ASSERT_NE(first.out.find("Saved game half."), std::string::npos) << first.out;
        const std::string played = lastHash(first.out);
        ASSERT_FALSE(played.empty()) << first.out;
        const std::string playedMap = slurp(whole.path("end.xml"));
        std::filesystem::rename(whole.path("end.xml"), whole.path("end_whole.xml"));

        rest.console("loadgame half").key("Space").wait(2);
        playOn(rest);
        const auto second = playSaving(folder, rest, std::string("rest_") + m.map);
        ASSERT_EQ(second.status, 0) << second.err;
        EXPECT_NE(second.out.find("Loaded game half."), std::string::npos) << second.out;
        EXPECT_EQ(lastHash(second.out), played) << m.map;
        EXPECT_EQ(slurp(rest.path("end.xml")), playedMap) << m.map;

        const auto replay = runProgram(game, {"--headless", "--data", data, "--replay", folder + "whole"});
        EXPECT_EQ(replay.status, 0) << replay.out << replay.err;
        EXPECT_EQ(lastHash(replay.out), played) << m.map;
    }
}

namespace {
// The actions on the record of a save file, a line each.
std::string recordOf(const std::string& save) {
    std::string actions;
    for (size_t at = save.find("<A ", save.find("<Record>")); at != std::string::npos; at = save.find("<A ", at + 1))
        actions += save.substr(at, save.find('>', at) + 1 - at) + "\n";
    return actions;
}
}  // namespace

// Player 2 at a computer seat: a match saved part way through the
// computer's turn, and one saved between turns, each played on by a new run
// with the same input, end exactly as the match played in one run: the same
// actions on the record, the same state.
TEST(MatchEndToEnd, AComputersTurnResumedInANewRunPlaysOnAsInOneRun) {
    const std::string folder = freshFolder("resume_computer");
    // "End Turn" from a sea cell's menu, answering the question; no Space,
    // which would hurry the computer's turn.
    auto endTurn = [](MatchScript& script) { script.choose(1, 1, 0).wait(2).key("Down").key("Enter").wait(2); };
    // The computer's turn hurried and waited out, then the map cursor to
    // (0, 0) wherever it was.
    auto computerTurn = [](MatchScript& script) {
        script.key("Space").wait(900).key("Left", 20).key("Up", 15).cursorIsAt(0, 0);
    };
    // From the start of player 1's second turn to the end of the computer's.
    auto secondRound = [&](MatchScript& script) {
        script.move(5, 4, 5, 5).key("Backspace");
        endTurn(script);
        computerTurn(script);
        script.console("statehash").console("savegame whole");
    };

    MatchScript whole(folder);
    whole.console("load map peaisland.xml").key("Space").wait(2).console("seat 2 computer");
    whole.move(4, 3, 4, 4).key("Backspace");
    endTurn(whole);
    // A few of the computer's actions at play speed, then a save.
    whole.wait(50).console("savegame half");
    computerTurn(whole);
    whole.console("savegame between");
    secondRound(whole);
    const auto first = playSaving(folder, whole, "computer_whole");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_NE(first.out.find("Saved game between."), std::string::npos) << first.out;
    const std::string played = lastHash(first.out);
    ASSERT_FALSE(played.empty()) << first.out;
    const std::string record = recordOf(slurp(folder + "whole"));
    ASSERT_FALSE(record.empty());
    EXPECT_NE(slurp(folder + "half").find("<Turn "), std::string::npos) << "saved part way through the computer's turn";

    const struct {
        const char* save;
        std::function<void(MatchScript&)> rest;
    } resumed[] = {
        {"half",
         [&](MatchScript& script) {
             computerTurn(script);
             secondRound(script);
         }},
        {"between", secondRound},
    };
    for (const auto& r : resumed) {
        MatchScript rest(folder);
        rest.console(std::string("loadgame ") + r.save).wait(2);
        r.rest(rest);
        const auto second = playSaving(folder, rest, std::string("computer_") + r.save);
        ASSERT_EQ(second.status, 0) << second.err;
        EXPECT_NE(second.out.find(std::string("Loaded game ") + r.save + "."), std::string::npos) << second.out;
        EXPECT_EQ(lastHash(second.out), played) << "loaded " << r.save;
        EXPECT_EQ(recordOf(slurp(folder + "whole")), record) << "loaded " << r.save;
    }
}
