// The battle log: what the message line told, kept for the whole match under
// its turns, the same after a save is loaded, and the window that shows it.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "corvane/input_stack.h"
#include "corvane/key_event.h"
#include "corvane/mouse_event.h"
#include "game/actions/action_layer.h"
#include "game/cursors/map_cursor.h"
#include "game/definitions/definition_tables.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/saves/save_file.h"
#include "game/ui/battle_log.h"
#include "game/ui/battle_log_window.h"
#include "game/ui/in_game_menus.h"
#include "game/ui/match_view.h"
#include "game/ui/message_line.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {

// GoogleTest finds this through argument-dependent lookup, so it has to stay in varnholt, the
// namespace of BattleLog, and outside the unnamed one below. It makes a failed comparison of
// stored lines readable.
void PrintTo(const BattleLog::Line& line, std::ostream* os) {
    *os << "turn " << line.turn << ", player " << line.player << ", viewer " << line.viewer << ": " << line.text;
}

namespace {

namespace vk = corvane::vk;
using Texts = std::vector<std::string>;

// Units, a building and a card of kinds the definitions hold (a save names
// them by kind), with the numbers each test needs.
class BattleLogTest : public testing_ui::MatchTest {
protected:
    // The index in the table becomes the definition's id, so 0 is Militia, 1 Ranger and 2 Outrider
    // in the calls to unitOf. A changed order would give the tests other units.
    void SetUp() override {
        MatchTest::SetUp();
        const struct {
            const char* name;
            int32_t defense, maxRange, movement;
        } kinds[] = {{"Militia", 1, 1, 3}, {"Ranger", 2, 2, 4}, {"Outrider", 3, 1, 7}};
        for (int32_t id = 0; id < 3; ++id) {
            UnitInfo unit;
            unit.id = id;
            unit.name = kinds[id].name;
            unit.attack = 5;
            unit.defense = kinds[id].defense;
            unit.minRange = 1;
            unit.maxRange = kinds[id].maxRange;
            unit.health = 10;
            unit.movement = kinds[id].movement;
            unit.sight = 3;
            // Only kind 0 can capture, which is why the unit sent onto the village is a Militia.
            unit.captures = id == 0 ? 1 : 0;
            unitDefinitions()[id] = unit;
        }
        BuildingInfo village;
        village.id = 1;
        village.name = "Village";
        village.health = 10;
        buildingDefinitions()[1] = village;
        // No effects are set for Rally, so playing it on the Ranger adds a line to the log without
        // disturbing the numbers of the fight.
        CardInfo rally;
        rally.id = 0;
        rally.name = "Rally";
        rally.playCost = 150;
        cardDefinitions()[0] = rally;
    }
    // The kind supplies name, defense and range, while attack and health are set for this one
    // unit. The maximum is set along with the health, so the unit starts unhurt, and startTurn
    // comes last, once the numbers are in place.
    Unit& unitOf(int32_t kind, int32_t playerId, int32_t x, int32_t y, int32_t attack, int32_t health) {
        Unit* unit = map().placeNewUnit(kind, playerId, x, y);
        EXPECT_NE(unit, nullptr);
        unit->attack = attack;
        unit->health = unit->maxHealth = health;
        unit->startTurn();
        return *unit;
    }
    // ASSERT_TRUE returns from this helper alone, so a test goes on after a refused action. The
    // text after << is evaluated only on failure, when checkAction is asked for the reason.
    static void apply(const Action& action) {
        ASSERT_TRUE(applyAction(action).applied) << describeAction(action) << ": " << refusalText(checkAction(action));
    }
    // The "# " marks headings, so one comparison of strings checks the text, the order and which
    // rows are headings.
    static Texts texts(const std::vector<BattleLog::Row>& rows) {
        Texts shown;
        for (const BattleLog::Row& row : rows)
            shown.push_back(row.heading ? "# " + row.text : row.text);
        return shown;
    }
    static Texts logFor(int32_t viewer) { return texts(activeBattleLog()->rowsFor(viewer)); }
};

// A turn with attacks and their counters, a kill, a capture and a card, then
// a computer's attack, saved in the third turn and loaded: the log is the
// same line for line, and goes on from there.
TEST_F(BattleLogTest, TheLogAfterSaveAndLoadEqualsTheLogBefore) {
    // The fighters stand in adjacent pairs: the Ranger at (3,3) beside the Outrider at (4,3), and
    // one Militia at (2,2) beside the enemy Militia at (2,1). No unit has to move before it
    // attacks.
    makeMap(10, 8);
    Unit& ranger = unitOf(1, 1, 3, 3, 9, 10);   // Ranger
    Unit& hitter = unitOf(0, 1, 2, 2, 30, 10);  // Militia
    Unit& taker = unitOf(0, 1, 7, 6, 30, 10);
    // The village belongs to player 2 and lies under the Militia already at (7,6), so the capture
    // can be ordered at once.
    Building* village = map().placeNewBuilding(1, 2, 7, 6);
    ASSERT_NE(village, nullptr);
    village->health = 10;
    Unit& outrider = unitOf(2, 2, 4, 3, 8, 20);
    unitOf(0, 2, 2, 1, 1, 5);
    player(1).addCardToDeck(0);  // Rally
    // The computer seat plays as frames run, and none run here, so the Outrider's attack below is
    // the test's own action and the result is fixed.
    player(2).seat.computer = true;
    start();

    apply(attackAction(ranger, cell(4, 3)));
    apply(attackAction(hitter, cell(2, 1)));
    apply(captureAction(taker));
    apply(drawCardsAction());
    apply(playCardAction(0, cell(3, 3)));
    apply(endTurnAction());
    apply(attackAction(outrider, cell(3, 3)));
    apply(endTurnAction());

    // The losses equal attack less the target's defense: 9 - 3 takes the Outrider from 20 to 14,
    // and 8 - 2 takes the Ranger from 10 to 4. The second 6 would pass zero, so the log stops at
    // 0. Units destroyed do not strike back, drawing cards leaves no line, and turn 3 has no
    // heading yet because nothing has been told in it.
    const Texts expected = {
        "# Turn 1: Player 1",
        "Ranger attacks Outrider: Outrider 20 -> 14",
        "Outrider strikes back: Ranger 10 -> 4",
        "Militia attacks Militia: Militia 5 -> 0",
        "Militia is destroyed",
        "Player 1 captures the Village",
        "Player 1 plays Rally",
        "# Turn 2: Player 2",
        "Outrider attacks Ranger: Ranger 4 -> 0",
        "Ranger is destroyed",
    };
    ASSERT_EQ(logFor(1), expected);
    // A copy, since loading puts another log in place. The stored lines also carry turn, player
    // and viewer, which the rows of one viewer would not fully compare.
    const std::vector<BattleLog::Line> before = activeBattleLog()->lines();

    const std::string path = testing::TempDir() + "battle log save.xml";
    ASSERT_TRUE(saveMatch(path));
    std::string reason;
    ASSERT_TRUE(loadMatch(path, reason)) << reason;
    std::filesystem::remove(path);
    ASSERT_NE(activeBattleLog(), nullptr);
    EXPECT_EQ(activeBattleLog()->lines(), before);
    EXPECT_EQ(turnNumber(), 3) << "the loaded match, not the replayed one, is in place";
    EXPECT_EQ(currentPlayer(), &player(1));

    // The references taken above belong to the match before the load, so the Militia is looked up
    // again by its cell in the loaded one.
    Unit* militia = dynamic_cast<Unit*>(cell(2, 2).objectAt(unitLayer));
    ASSERT_NE(militia, nullptr);
    // The Ranger's fall left (3,3) free. It is two cells from (2,2), within the Militia's movement
    // of 3, and next to the Outrider.
    apply(moveAction(*militia, cell(3, 3)));
    apply(attackAction(*militia, cell(4, 3)));
    const Texts after = logFor(1);
    // Ten old rows, the new heading and at least one line under it. This also keeps the index used
    // below within the vector.
    ASSERT_GT(after.size(), expected.size() + 1);
    EXPECT_EQ(Texts(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    EXPECT_EQ(after[expected.size()], "# Turn 3: Player 1");
}

// Each person at a shared screen reads what was shown to them; a fall is for
// everybody, and a turn with nothing to read has no heading.
TEST_F(BattleLogTest, EachPersonReadsWhatTheySaw) {
    // A log of its own, apart from the match's active one. It still takes turn and viewer from the
    // running match, as the lines told after the end of the turn show.
    BattleLog log;
    makeMap(6, 6);
    start();
    log.tell("seen by player 1");
    // Empty text is dropped: the count of five at the end is two headings and three lines.
    log.tell("");
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    log.tell("seen by player 2");
    log.tell("Player 1 is defeated", true);
    // Player 1 gets the heading of turn 2 only because the defeat, told to everybody, stands under
    // it. Player 2 has nothing to read in turn 1, so that heading is left out.
    EXPECT_EQ(texts(log.rowsFor(1)),
              (Texts{"# Turn 1: Player 1", "seen by player 1", "# Turn 2: Player 2", "Player 1 is defeated"}));
    EXPECT_EQ(texts(log.rowsFor(2)), (Texts{"# Turn 2: Player 2", "seen by player 2", "Player 1 is defeated"}));
    EXPECT_EQ(log.rowsFor(0).size(), 5u) << "with nobody in particular at the screen, everything";
}

TEST_F(BattleLogTest, LAndTheOptionsOpenTheLogWhichScrollsAndCloses) {
    makeMap(6, 6);
    start();
    // Sixty lines in one turn make 61 rows with the heading.
    for (int32_t i = 0; i < 60; ++i)
        activeBattleLog()->tell("line " + std::to_string(i));
    press(vk::letter('L'));
    auto* window = top<BattleLogWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->rows().size(), 61u);
    // How many rows fit depends on the layout, so the positions below are reckoned from this
    // number. It must be under 61, or there would be nothing to scroll.
    const int32_t shown = window->shownCount();
    ASSERT_GT(shown, 5);
    ASSERT_LT(shown, 61);
    EXPECT_EQ(window->firstShown() + shown, 61) << "it opens at the newest line";
    drawFrame();

    const int32_t last = window->firstShown();
    press(vk::Up);
    EXPECT_EQ(window->firstShown(), last - 1);
    press(vk::PageUp);
    EXPECT_EQ(window->firstShown(), last - 1 - shown);
    // One notch of the wheel towards the newest moves three rows: last - 1 - shown becomes last +
    // 2 - shown.
    corvane::dispatchMouse(corvane::MouseEvent{corvane::MouseEvent::Kind::Wheel, 10, 10, -1});
    EXPECT_EQ(window->firstShown(), last + 2 - shown);
    // A page down from there would reach last + 2, so it stops at last, and Down cannot go
    // further.
    press(vk::PageDown);
    press(vk::Down);
    EXPECT_EQ(window->firstShown(), last) << "no further than the newest";
    press(vk::Home);
    EXPECT_EQ(window->firstShown(), 0);
    press(vk::Enter);
    EXPECT_EQ(top<BattleLogWindow>(), window) << "it takes every key";

    // Laid out once: drawing changes nothing; a new line lays it out again.
    const BattleLog::Row* rows = window->rows().data();
    drawFrame();
    drawFrame();
    // The same address means the row vector was not built anew by the two draws.
    EXPECT_EQ(window->rows().data(), rows);
    // Home left the window at the oldest row, and following the log is checked for a reader at the
    // end, so End comes before the new line.
    press(vk::End);
    activeBattleLog()->tell("the newest");
    drawFrame();
    ASSERT_EQ(window->rows().size(), 62u);
    EXPECT_EQ(window->firstShown() + shown, 62) << "a reader at the end follows the log";

    press(vk::letter('L'));
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());

    cursorTo(0, 0);
    press(vk::Enter);                                     // the terrain menu
    pressAll({vk::Down, vk::Enter});                      // "Options"
    pressAll({vk::Down, vk::Down, vk::Down, vk::Enter});  // "Battle Log"
    ASSERT_NE(top<BattleLogWindow>(), nullptr);
    press(vk::Backspace);
    EXPECT_NE(top<InGameOptions>(), nullptr) << "back to the options it was opened from";
}

// A line stays until a person at the screen acts again, however long that
// takes, and for its few seconds however soon.
TEST_F(BattleLogTest, MessagesStayUntilTheNextActionOfThePlayerAtTheScreen) {
    makeMap(8, 8);
    Unit& ranger = unitOf(1, 1, 3, 3, 9, 10);
    Unit& walker = unitOf(0, 1, 0, 0, 1, 10);
    Unit& second = unitOf(0, 1, 0, 6, 1, 10);
    unitOf(2, 2, 4, 3, 8, 20);
    start();
    apply(attackAction(ranger, cell(4, 3)));
    // The attack and the strike back, which the Outrider lives to give with 20 health.
    const Texts told = activeMessageLine()->lines();
    ASSERT_EQ(told.size(), 2u);
    // Dividing by 100 counts frames of a tenth of a second, so three times the showing time passes
    // here.
    runFrames(3 * MessageLine::showMillis / 100);
    EXPECT_EQ(activeMessageLine()->lines(), told) << "nobody has acted since";
    apply(moveAction(walker, cell(0, 1)));
    EXPECT_TRUE(activeMessageLine()->lines().empty()) << "acted, and the lines had their time";

    activeMessageLine()->post("just told");
    apply(moveAction(second, cell(0, 5)));
    // One frame short of the full time the line must still be there, and two frames later it must
    // be gone. Both the wait and the action are needed, in either order.
    runFrames(MessageLine::showMillis / 100 - 1);
    EXPECT_EQ(activeMessageLine()->lines(), Texts{"just told"}) << "acted at once: the line keeps its time";
    runFrames(2);
    EXPECT_TRUE(activeMessageLine()->lines().empty());
}

}  // namespace
}  // namespace varnholt
