/*
 * The tests here compare three accounts of where a shipped card may be played: the cells its
 * cursor marks, the cells the action layer accepts, and a table written by hand. SetUp loads the
 * real definitions and lays out a small board, then aim deals one card and opens its cursor
 * through the card menu. The first test goes through the shipped cards on that one board without
 * playing any, closing the cursor and the menu after each. The second stays with one card and
 * follows the cursor's line through refusals to a successful play.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "corvane/input_stack.h"
#include "game/actions/action_layer.h"
#include "game/cards/card.h"
#include "game/content/definitions_loader.h"
#include "game/cursors/map_cursor.h"
#include "game/cursors/targeting_cursors.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/objects/player.h"
#include "game/ui/card_menu.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

namespace vk = corvane::vk;
using Cells = std::set<std::pair<int32_t, int32_t>>;

// The map and the loops over its cells share these, so the sets built below cover the whole board
// of 18 cells.
constexpr int32_t boardWidth = 6, boardHeight = 3;

// The shipped cards aimed on a board with one of each thing a card may be
// played on, all in player 1's sight:
//   A (0,0) its Militia with a kill      B (1,0) its Outrider with two kills
//   C (2,0) its unit on its building     D (3,1) its building, empty
//   E (4,0) an enemy unit                F (5,1) an enemy building
//   N (0,2) a building of nobody's; open ground everywhere else.
class CardTargetingTest : public testing_ui::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // The shipped cards and units, on the fixture's open ground.
        const auto ground = terrainDefinitions();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on
        // half-loaded definitions.
        ASSERT_TRUE(loadDefinitions(std::string(VARNHOLT_DATA_DIR) + "/info.xml"));
        for (const auto& [id, terrain] : ground)
            terrainDefinitions()[id] = terrain;
        makeMap(boardWidth, boardHeight);
        Unit& militia = unitAt(1, 0, 0);
        // The kind is set after placing, since some cards ask for one: Battlefield Commission
        // takes only the unit with id 0 and Armour Refit only the one with id 2.
        militia.id = 0;
        militia.kills = 1;
        Unit& outrider = unitAt(1, 1, 0);
        outrider.id = 2;
        outrider.kills = 2;
        buildingAt(1, 2, 0);
        unitAt(1, 2, 0).id = 1;
        buildingAt(1, 3, 1);
        unitAt(2, 4, 0);
        buildingAt(2, 5, 1);
        buildingAt(0, 0, 2);
        start();
        // Enough for any card here, so that a refusal comes from the cell and not from the cost.
        player(1).glory = 100000;
    }

    // Deals the card and opens its cursor from the card menu, as a player does.
    CardCursor* aim(int32_t id) {
        // Emptying the hand puts the dealt card at index 0, where the menu's selection starts and
        // where playCardAction(0, ...) looks for it. Cards discarded earlier may come back when
        // the menu fills the hand, but they land behind it.
        while (!player(1).hand().empty())
            player(1).discardCard(0);
        player(1).takeCard(createCard(id), Player::PileName::hand);
        press(vk::Control);
        if (!top<CardMenu>()) return nullptr;
        press(vk::Enter);
        return top<CardCursor>();
    }

    // As a set, the cells compare without regard to the order in which the cursor lists them.
    static Cells cellsOf(const std::vector<Cell*>& cells) {
        Cells found;
        for (const Cell* c : cells)
            found.emplace(c->x(), c->y());
        return found;
    }

    // For cards with many targets it is shorter to name the exceptions: leaving out A, B, C and E
    // gives 14 of the 18 cells.
    static Cells everyCellBut(const Cells& taken) {
        Cells cells;
        for (int32_t x = 0; x < boardWidth; ++x)
            for (int32_t y = 0; y < boardHeight; ++y)
                if (!taken.contains({x, y})) cells.emplace(x, y);
        return cells;
    }
};

const std::pair<int32_t, int32_t> A{0, 0}, B{1, 0}, C{2, 0}, D{3, 1}, E{4, 0}, F{5, 1}, N{0, 2};

TEST_F(CardTargetingTest, EachCardMarksExactlyWhatTheActionLayerAccepts) {
    struct Case {
        Cells targets;
        std::string line;
    };
    // Keyed by name, because the ids come from the data file. A card added there needs a row here,
    // or the size check below fails. Note that C, a unit on a building, is no target for cards
    // meant for units alone, and that buildings without a unit count as empty cells for
    // Reinforcements.
    const std::map<std::string, Case> cases{
        {"Rally", {{A, B}, "Rally: choose one of your units"}},
        {"Point Blank", {{A, B}, "Point Blank: choose one of your units"}},
        {"Spyglass", {{A, B}, "Spyglass: choose one of your units"}},
        {"Forced March", {{A, B}, "Forced March: choose one of your units"}},
        {"Entrench", {{A, B, C, D}, "Entrench: choose one of your units or buildings"}},
        {"Field Surgeon", {{A, B, C, D}, "Field Surgeon: choose one of your units or buildings"}},
        {"Veterans", {{A, B}, "Veterans: choose one of your units"}},
        {"Royal Charter", {{D}, "Royal Charter: choose one of your buildings"}},
        {"Plunder", {{F}, "Plunder: choose an enemy building"}},
        {"Sow Rumours", {{F}, "Sow Rumours: choose an enemy building"}},
        {"Battlefield Commission", {{A}, "Battlefield Commission: choose one of your units"}},
        {"Armour Refit", {{B}, "Armour Refit: choose one of your units"}},
        {"Reinforcements", {everyCellBut({A, B, C, E}), "Reinforcements: choose an empty cell"}},
        {"Found a Village", {everyCellBut({C, D, F, N}), "Found a Village: choose a cell without a building"}},
        {"Plant Forest", {everyCellBut({}), "Plant Forest: choose a cell"}},
        {"Pontoon Bridge", {everyCellBut({}), "Pontoon Bridge: choose a cell"}},
    };
    std::vector<int32_t> ids;
    for (const auto& [id, info] : cardDefinitions())
        ids.push_back(id);
    ASSERT_EQ(ids.size(), cases.size()) << "every shipped card is in the table";
    for (const int32_t id : ids) {
        const std::string name = cardDefinitions().at(id).name;
        SCOPED_TRACE(name);
        ASSERT_TRUE(cases.contains(name));
        CardCursor* cursor = aim(id);
        ASSERT_NE(cursor, nullptr);
        const Cells marked = cellsOf(cursor->targets());
        // The action layer is asked about each cell in turn, independently of the cursor's own
        // list.
        Cells accepted;
        for (int32_t x = 0; x < boardWidth; ++x)
            for (int32_t y = 0; y < boardHeight; ++y)
                if (checkCardTarget(playCardAction(0, cell(x, y))) == Refusal::legal) accepted.emplace(x, y);
        // Agreement between the cursor and the action layer would not reveal a mistake they share,
        // so the marks are also held against the table.
        EXPECT_EQ(marked, accepted);
        EXPECT_EQ(marked, cases.at(name).targets);
        EXPECT_EQ(cursor->line(), cases.at(name).line);
        drawFrame();
        // The next round opens its card with Control from the map cursor, so nothing may be left
        // on the stack.
        pressAll({vk::Backspace, vk::Backspace});
        ASSERT_EQ(corvane::topCatcher(), mainMapCursor()) << "Backspace cancels, then closes the cards";
    }
}

TEST_F(CardTargetingTest, ARefusedCellSaysWhyAndAMarkedOnePlaysTheCard) {
    // -1 stands for not found. The id is looked up by name, as the data file decides it.
    int32_t rally = -1;
    for (const auto& [id, info] : cardDefinitions())
        if (info.name == "Rally") rally = id;
    ASSERT_GE(rally, 0);
    CardCursor* cursor = aim(rally);
    ASSERT_NE(cursor, nullptr);
    // Three different reasons: an enemy unit, open ground, and a unit of the player's own on which
    // the card would do nothing. The last gets its own wording.
    const struct {
        std::pair<int32_t, int32_t> at;
        const char* line;
    } refusals[] = {
        {E, "Rally: that is not one of your units"},
        {{3, 2}, "Rally: that is not one of your units"},
        {C, "Rally: the card would have no effect there"},
    };
    for (const auto& refusal : refusals) {
        cursor->moveTo(refusal.at.first, refusal.at.second);
        press(vk::Enter);
        EXPECT_EQ(top<CardCursor>(), cursor);
        EXPECT_EQ(cursor->line(), refusal.line);
        // A refused play leaves the card in the hand. It is the only one, as no other card was
        // dealt in this test.
        EXPECT_EQ(player(1).hand().size(), 1u);
    }
    // Open ground is no target either, yet the line returns to the prompt: a refusal appears only
    // after Enter, not on moving there.
    cursor->moveTo(1, 1);
    EXPECT_EQ(cursor->line(), "Rally: choose one of your units") << "the refusal goes with the cell";

    // The cell chosen next is a legal target, so the lack of glory is the one thing left to refuse
    // the card.
    player(1).glory = 10;
    cursor->moveTo(A.first, A.second);
    press(vk::Enter);
    EXPECT_EQ(cursor->line(), "Rally: too little glory");
    // The cursor has not moved, so the same Enter on the same cell now succeeds.
    player(1).glory = 100000;
    // Read before the play, so the check below measures the card's gain of 3 and does not depend
    // on the unit's starting attack.
    const int32_t attack = dynamic_cast<Unit*>(cell(0, 0).objectAt(unitLayer))->attack;
    press(vk::Enter);
    EXPECT_NE(top<CardMenu>(), nullptr) << "played: the cursor closed";
    EXPECT_EQ(dynamic_cast<Unit*>(cell(0, 0).objectAt(unitLayer))->attack, attack + 3);
}

}  // namespace
}  // namespace varnholt
