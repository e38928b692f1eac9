// The menus a player gives orders through offer exactly what the rules
// accept: every production the action layer allows is an enabled item of the
// production menu and every enabled item is allowed; a unit's order is grey
// only when no target would be accepted, and enabled only when the unit's
// state allows it (its target may still be refused).

#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "game/actions/action_layer.h"
#include "game/content/definitions_loader.h"
#include "game/cursors/map_cursor.h"
#include "game/definitions/definition_tables.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/ui/in_game_menus.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

namespace vk = corvane::vk;

class MenusOfferTheLegalActionsTest : public testing_ui::MatchTest {
protected:
    // The menu of what stands at (x, y), opened with the map cursor.
    template <class Menu>
    Menu* openAt(int32_t x, int32_t y) {
        cursorTo(x, y);
        press(vk::Enter);
        return top<Menu>();
    }
    static void choose(const std::wstring& label) {
        auto* menu = top<UIMenu>();
        ASSERT_NE(menu, nullptr);
        for (int32_t tries = 0; tries < menu->itemCount() && menu->labels()[menu->selectedIndex()] != label; ++tries)
            press(vk::Down);
        ASSERT_EQ(menu->labels()[menu->selectedIndex()], label);
        press(vk::Enter);
    }
    // Leaves the menus open down to the map cursor by their "Exit" items.
    static void closeMenus() {
        for (int i = 0; i < 4 && top<UIMenu>(); ++i)
            choose(L"Exit");
        ASSERT_EQ(corvane::topCatcher(), mainMapCursor());
    }
    static std::set<int32_t> enabledItems(const UIMenu& menu) {
        std::set<int32_t> ids;
        for (const MenuItem& item : menu.items())
            if (item.enabled && item.id != UIMenu::exitId) ids.insert(item.id);
        return ids;
    }
};

TEST_F(MenusOfferTheLegalActionsTest, TheProductionMenuOffersEveryPurchaseTheRulesAllowAndNoOther) {
    ASSERT_TRUE(loadDefinitions("info.xml"));
    // Every kind of building the definitions hold, player 1's, in a row.
    std::vector<int32_t> kinds;
    for (const auto& [id, info] : buildingDefinitions())
        kinds.push_back(id);
    makeMap(static_cast<int32_t>(kinds.size()) * 2 + 2, 4);
    std::vector<Building*> buildings;
    for (size_t i = 0; i < kinds.size(); ++i)
        buildings.push_back(map().placeNewBuilding(kinds[i], 1, static_cast<int32_t>(i) * 2 + 1, 1));
    ASSERT_TRUE(map().placeNewBuilding(0, 2, static_cast<int32_t>(kinds.size()) * 2 + 1, 3));
    start();
    // A made-up kind beside the real ones: nothing can make it.
    std::vector<int32_t> unitIds = {-1, 4711};
    std::set<int32_t> prices = {0, 1, 2, 100000};
    for (const auto& [id, info] : unitDefinitions()) {
        unitIds.push_back(id);
        for (int32_t off : {-1, 0, 1})
            if (info.cost + off >= 0) prices.insert(info.cost + off);
    }
    int32_t offered = 0;
    for (Building* building : buildings) {
        ASSERT_TRUE(building);
        for (const int32_t glory : prices) {
            player(1).glory = glory;
            ASSERT_NE(openAt<BuildingMenu>(building->cell()->x(), building->cell()->y()), nullptr) << building->name;
            choose(L"Build");
            auto* menu = top<UnitProductionMenu>();
            ASSERT_NE(menu, nullptr) << building->name;
            std::set<int32_t> legal;
            for (const int32_t unitId : unitIds)
                if (isLegal(produceAction(*building, unitId))) legal.insert(unitId);
            EXPECT_EQ(enabledItems(*menu), legal) << building->name << " with " << glory << " glory";
            offered += static_cast<int32_t>(legal.size());
            closeMenus();
        }
    }
    EXPECT_GT(offered, 0);
}

TEST_F(MenusOfferTheLegalActionsTest, AUnitsOrdersAreGreyOnlyWhenNoTargetIsLegalAndEnabledOnlyWhenItsStateAllows) {
    makeMap(12, 8);
    for (const auto& [x, y] : {std::pair{2, 2}, {5, 5}, {8, 2}})
        forestAt(x, y);
    Building& enemyDepot = buildingAt(2, 9, 5);
    // Player 1's units, each able to do everything, in different states
    // once the orders below are given.
    const std::vector<std::pair<int32_t, int32_t>> places = {{1, 1}, {2, 2}, {9, 5}, {4, 6},
                                                             {6, 1}, {8, 2}, {1, 6}, {3, 4}};
    for (const auto& [x, y] : places) {
        Unit& unit = unitAt(1, x, y);
        unit.canAmbush = unit.canCapture = unit.canBombard = true;
        unit.maxRange = 2;
    }
    unitAt(2, 7, 1);
    unitAt(2, 5, 6);
    unitAt(2, 10, 7).canAmbush = true;
    start();
    ASSERT_TRUE(enemyDepot.isEnemyOf(*dynamic_cast<Unit*>(cell(9, 5).objectAt(unitLayer))));
    auto unitOn = [&](int32_t x, int32_t y) -> Unit& { return *dynamic_cast<Unit*>(cell(x, y).objectAt(unitLayer)); };
    std::vector<Unit*> mine;
    for (const auto& [x, y] : places)
        mine.push_back(&unitOn(x, y));
    ASSERT_TRUE(applyAction(moveAction(unitOn(4, 6), cell(4, 5))).applied);    // moved
    ASSERT_TRUE(applyAction(attackAction(unitOn(6, 1), cell(7, 1))).applied);  // attacked
    ASSERT_TRUE(applyAction(ambushAction(unitOn(8, 2), 3)).applied);           // lying in wait
    ASSERT_TRUE(applyAction(moveAction(unitOn(1, 6), cell(2, 6))).applied);
    ASSERT_TRUE(applyAction(endUnitAction(unitOn(2, 6))).applied);             // done
    ASSERT_TRUE(applyAction(attackAction(unitOn(4, 5), cell(5, 6))).applied);  // moved and attacked
    ASSERT_TRUE(applyAction(moveAction(unitOn(3, 4), cell(3, 3))).applied);    // moved
    // The walks and strikes shown, the map cursor is back on top.
    runFrames(30);
    ASSERT_EQ(corvane::topCatcher(), mainMapCursor());

    struct Order {
        const wchar_t* label;
        ActionKind kind;
    };
    const Order orders[] = {{L"Move", ActionKind::move},       {L"Attack", ActionKind::attack},
                            {L"Ambush", ActionKind::ambush},   {L"Capture", ActionKind::capture},
                            {L"Bombard", ActionKind::bombard}, {L"End", ActionKind::endUnit}};
    // Every action of that kind the unit could be given: one per target.
    auto candidates = [&](const Unit& unit, ActionKind kind) {
        std::vector<Action> actions;
        switch (kind) {
            case ActionKind::ambush:
                for (int32_t direction = 0; direction < 4; ++direction)
                    actions.push_back(ambushAction(unit, direction));
                break;
            case ActionKind::capture: actions.push_back(captureAction(unit)); break;
            case ActionKind::endUnit: actions.push_back(endUnitAction(unit)); break;
            default:
                for (int32_t x = 0; x < map().width(); ++x)
                    for (int32_t y = 0; y < map().height(); ++y)
                        actions.push_back(kind == ActionKind::move     ? moveAction(unit, cell(x, y))
                                          : kind == ActionKind::attack ? attackAction(unit, cell(x, y))
                                                                       : bombardAction(unit, cell(x, y)));
        }
        return actions;
    };
    int32_t enabledSeen = 0, greySeen = 0;
    for (size_t i = 0; i < mine.size(); ++i) {
        const Unit* unit = mine[i];
        const auto [x, y] = places[i];  // where it began the turn
        ASSERT_TRUE(unit->cell()) << x << "," << y;
        const Cell& at = *unit->cell();
        auto* menu = openAt<UnitMenu>(at.x(), at.y());
        ASSERT_NE(menu, nullptr) << x << "," << y;
        const std::vector<testing_ui::MenuItem> items = testing_ui::itemsOf(*menu);
        closeMenus();
        for (const Order& order : orders) {
            bool legal = false, refusedForTheUnit = true;
            for (const Action& action : candidates(*unit, order.kind)) {
                const Refusal refusal = checkAction(action);
                legal = legal || refusal == Refusal::legal;
                refusedForTheUnit =
                    refusedForTheUnit &&
                    (refusal == Refusal::unitIsDone || refusal == Refusal::cannotDoThat || refusal == Refusal::noCover);
            }
            bool enabled = false;
            for (const testing_ui::MenuItem& item : items)
                enabled = enabled || (item.label == order.label && item.enabled);
            std::string label(order.label, order.label + std::wcslen(order.label));
            if (enabled) {
                ++enabledSeen;
                EXPECT_FALSE(refusedForTheUnit) << label << " offered to the unit from " << x << "," << y;
            } else {
                ++greySeen;
                EXPECT_FALSE(legal) << label << " not offered to the unit from " << x << "," << y;
            }
        }
    }
    EXPECT_GT(enabledSeen, 0);
    EXPECT_GT(greySeen, 0);
}

}  // namespace
}  // namespace varnholt
