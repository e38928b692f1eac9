/*
 * Builds the menus for units, buildings and terrain and carries out what is chosen in them.
 * openMenuFor picks the menu; addItems then fills it, and choose acts on the chosen ID, handing
 * what it does not finish itself to UIMenu::choose. Unit orders and purchases are checked when
 * they are listed and again when they are chosen, because the match may have changed in between.
 * The menus live on the input stack, so each popCatcher has to run while the menu it is meant for
 * is on top.
 */
#include "game/ui/in_game_menus.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "game/actions/action_layer.h"
#include "game/cursors/game_cursor.h"
#include "game/cursors/selection_cursor.h"
#include "game/cursors/targeting_cursors.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"
#include "game/ui/battle_log_window.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/info_tab.h"
#include "game/ui/menu_placement.h"
#include "game/ui/settings_menu.h"
#include "game/ui/sound_cues.h"
#include "game/ui/tutorial.h"

namespace varnholt {

using corvane::popCatcher;

namespace {
namespace unitItem {
// IDs, not positions: ordersFor sets the order on the menu. They must differ from each other and
// from exitId, which choose tests as well.
constexpr int32_t move = 0, attack = 1, ambush = 2, capture = 3, end = 4, bombard = 5, endTurn = 6, undoMove = 7;
}
namespace terrainItem {
constexpr int32_t endTurn = 1, options = 3, skipTutorial = 4;
}
namespace optionsItem {
constexpr int32_t quitGame = 0, settings = 1, battleLog = 2;
}
constexpr int32_t buildItem = 0;

const UnitInfo* findUnitInfo(int32_t id) {
    auto found = unitDefinitions().find(id);
    return found == unitDefinitions().end() ? nullptr : &found->second;
}
}  // namespace

UnitMenu::UnitMenu(Unit* unit) : UIMenu(static_cast<GameObject*>(unit)) {}

namespace {
// In map pixels, with the camera not taken off; other places added to the same list have to use
// the same origin.
PixelRect cellRect(const Cell& cell) {
    return {static_cast<int32_t>(cell.pixelX()), static_cast<int32_t>(cell.pixelY()), corvane::tileSize,
            corvane::tileSize};
}

// The enemy unit the player sees on a cell, if any.
bool seenEnemyOn(const Cell& cell, const Unit& unit, const Player& viewer) {
    // An empty unit layer gives null here, which counts as no enemy.
    const auto* other = dynamic_cast<const Unit*>(cell.objectAt(unitLayer));
    return other && other->isEnemyOf(unit) && other->isVisibleTo(viewer);
}
}  // namespace

void UnitMenu::addPlacesToKeepClear(std::vector<PixelRect>& places) const {
    Unit* u = unit();
    // A unit without a cell or an owner keeps nothing clear: there is no place to start from and
    // no player whose sight decides.
    if (!u || !u->cell() || !u->owner()) return;
    places.push_back(cellRect(*u->cell()));
    // The enemies it sees (those its move just revealed among them) and
    // those it could strike, which a bombardment may reach beyond its sight.
    for (const CellPathNode* node : u->seenCells())
        if (seenEnemyOn(*node->cell, *u, *u->owner())) places.push_back(cellRect(*node->cell));
    for (const CellPathNode* node : u->attackableCells())
        if (seenEnemyOn(*node->cell, *u, *u->owner())) places.push_back(cellRect(*node->cell));
}

// The constructor takes only a Unit, so the cast down holds; a null owner stays null, and the
// callers check for it.
Unit* UnitMenu::unit() const { return static_cast<Unit*>(owner()); }

std::vector<UnitMenu::Order> UnitMenu::ordersFor(const Unit& u) {
    // Offered as the action layer would allow it.
    std::vector<Order> orders;
    // First in the list, so the other items move down by one when the unit becomes exhausted.
    // onActivate and handleMouse guard against the selection or a click landing here through that
    // shift.
    if (u.isExhausted()) orders.push_back({L"End Turn", unitItem::endTurn, true});
    // Move and Attack are listed even when they are not allowed, but disabled. The special orders
    // below are left out altogether for a unit without the ability.
    orders.push_back({L"Move", unitItem::move, mayMove(u)});
    orders.push_back({L"Attack", unitItem::attack, mayAttack(u)});
    if (u.canAmbush) orders.push_back({L"Ambush", unitItem::ambush, mayAmbush(u)});
    if (u.canCapture) orders.push_back({L"Capture", unitItem::capture, mayCapture(u)});
    if (u.canBombard) orders.push_back({L"Bombard", unitItem::bombard, mayBombard(u)});
    if (u.hasMoved()) orders.push_back({L"End", unitItem::end, mayEndUnit(u)});
    // At most one unit can have its move undone, so the item shows on that unit's menu alone.
    if (undoableUnit() == &u) orders.push_back({L"Undo Move", unitItem::undoMove, true});
    return orders;
}

UnitMenu::UnitState UnitMenu::stateOf(const Unit& u) {
    // update rebuilds the menu when one of these values changes. A new condition in ordersFor that
    // depends on something else needs its value here too, or the items stay old while the menu is
    // on top.
    return {u.cell(), u.pathIndex(), u.turnOver(), u.hasAttackedThisTurn(), u.ambushing()};
}

void UnitMenu::onActivate() {
    const MenuItem* before = selectedItem();
    const bool hadItems = before != nullptr;
    // The ID is copied before the base call, because that builds the items anew and `before`
    // points to an old one.
    const int32_t selected = hadItems ? before->id : exitId;
    UIMenu::onActivate();
    // A menu just opened starts at the top, "End Turn" for a unit that is done.
    if (!hadItems || lostItsOwner() || itemCount() == 0) return;
    // The item chosen before, where it is now; an item gone leaves the
    // selection where it was, or at the top when the list got shorter.
    int32_t index = selectedIndex_ < itemCount() ? selectedIndex_ : 0;
    for (int32_t i = 0; i < itemCount(); ++i)
        if (item(i)->id == selected) index = i;
    // Reached when the chosen item is gone and the old index now falls on "End Turn". One step
    // further is another item, since Move and Attack stand behind it.
    if (item(index)->id == unitItem::endTurn && selected != unitItem::endTurn) index = (index + 1) % itemCount();
    selectedIndex_ = index;
    moveCursor(0, 0);
}

bool UnitMenu::handleMouse(const corvane::MouseEvent& e) {
    if (e.kind == corvane::MouseEvent::Kind::LeftClick) {
        const int32_t clicked = itemAt(e.x, e.y);
        // The first click stops here and just selects; a second one finds the item selected and
        // goes on to UIMenu, which handles it like any other click.
        if (clicked >= 0 && clicked != selectedIndex_ && item(clicked)->id == unitItem::endTurn) {
            selectItem(clicked);
            return true;
        }
    }
    return UIMenu::handleMouse(e);
}

void UnitMenu::addItems() {
    if (Unit* u = unit()) {
        // Stored together with the items built from it. Otherwise update would go on finding a
        // difference and rebuild each time it runs.
        shown_ = stateOf(*u);
        for (const Order& order : ordersFor(*u))
            addItem(order.label, order.id, order.enabled);
    }
    UIMenu::addItems();
}

void UnitMenu::rebuild() {
    onActivate();
    placeSprites();
    moveCursor(0, 0);
}

void UnitMenu::update() {
    // A walk may end with nothing closing above the menu (a bump into a
    // hidden enemy runs no step animation), so the items follow the unit.
    if (Unit* u = unit(); u && stateOf(*u) != shown_) rebuild();
}

void UnitMenu::choose(int32_t id) {
    Unit* u = unit();
    if (!u) return;
    // Leaving is not among the orders, so the check would refuse it.
    if (id != exitId) {
        // The items may be older than the unit's state: ask again.
        const std::vector<Order> orders = ordersFor(*u);
        const bool allowed = std::any_of(orders.begin(), orders.end(),
                                         [id](const Order& order) { return order.id == id && order.enabled; });
        if (!allowed) {
            // A refused order leaves the menu open with fresh items.
            rebuild();
            return;
        }
    }
    switch (id) {
        case unitItem::endTurn:
            // The menu goes first: anything endTurnAsked put on the stack would otherwise be what
            // the pop takes.
            popCatcher();
            endTurnAsked();
            return;
        // The cursor opens above this menu, which stays beneath and is activated again when it is
        // on top once more.
        case unitItem::move: corvane::openCatcher<SelectionCursor>(u); break;
        case unitItem::attack: corvane::openCatcher<AttackCursor>(u); break;
        case unitItem::ambush: corvane::openCatcher<AmbushDirectionSelector>(u); break;
        case unitItem::capture:
            // Built while the menu is still open; a capture that is not legal leaves the menu as
            // it is.
            if (const Action capture = captureAction(*u); isLegal(capture)) {
                popCatcher();
                applyAction(capture);
                soundAfterAction(capture);
            }
            return;
        case unitItem::bombard: corvane::openCatcher<BombardCursor>(u); break;
        case unitItem::end:
            applyAction(endUnitAction(*u));
            popCatcher();
            return;
        case unitItem::undoMove:
            // Back on its cell, with fewer items: the menu follows and starts over.
            undoMove();
            onActivate();
            // onActivate can return before its own range check, when the owner or the items are
            // gone, so the index is checked here too.
            if (selectedIndex_ >= itemCount()) selectedIndex_ = 0;
            moveCursor(0, 0);
            return;
        default: break;
    }
    // Leaving comes here, and so do the orders that have just opened a cursor.
    UIMenu::choose(id);
}

BuildingMenu::BuildingMenu(Building* building) : UIMenu(static_cast<GameObject*>(building)) {}

void BuildingMenu::addItems() {
    addItem(L"Build", buildItem);
    UIMenu::addItems();
}

void BuildingMenu::choose(int32_t id) {
    // This menu stays beneath the production menu, which takes both off after a purchase.
    if (id == buildItem)
        if (auto* building = static_cast<Building*>(owner())) openMenu<UnitProductionMenu>(building);
    UIMenu::choose(id);
}

UnitProductionMenu::UnitProductionMenu(Building* building) : UIMenu(static_cast<GameObject*>(building)) {}

Building* UnitProductionMenu::building() const { return static_cast<Building*>(owner()); }

void UnitProductionMenu::addItems() {
    Building* b = building();
    Player* buyer = b ? b->owner() : nullptr;
    // Without an owner there is no buyer, and just the base menu's items are added.
    if (b && buyer) {
        // A kind without a definition cannot be built: it is not listed.
        std::vector<std::pair<int32_t, const UnitInfo*>> kinds;
        // Two passes: the longest name must be known before the first label can be padded.
        size_t longestName = 0;
        for (int32_t unitId : b->production)
            if (const UnitInfo* info = findUnitInfo(unitId)) {
                kinds.emplace_back(unitId, info);
                longestName = std::max(longestName, info->name.size());
            }
        // With "Militia" as the longest name (7), "Rifle" gets 7 - 5 + 2 = 4 spaces and "Militia"
        // 2, so both prices start after 9 characters. The item's ID is the unit's definition ID,
        // which choose looks up again.
        for (const auto& [unitId, info] : kinds) {
            // "Rifle  300": the prices stand in one column.
            std::string label = info->name + std::string(longestName - info->name.size() + 2, ' ');
            corvane::appendInt(label, info->cost);
            // Grey when it cannot be bought now (it would take all the glory).
            addItem(corvane::widen(label), unitId, isLegal(produceAction(*b, unitId)));
        }
    }
    UIMenu::addItems();
}

namespace {
// The building a menu serves, and the information tab that describes it.
void addBuildingAndItsTab(const Building* building, std::vector<PixelRect>& places) {
    if (building && building->cell()) places.push_back(cellRect(*building->cell()));
    if (const InfoTab* tab = activeInfoTab()) {
        const corvane::GameSprite& panel = tab->panelSprite();
        // The tab is placed in window pixels and the cells in map pixels, so the camera is added
        // to bring both to one origin. The panel's size is 1 by 1, which makes its scale the width
        // and height.
        const corvane::Vec3 camera = corvane::cameraPosition();
        places.push_back({static_cast<int32_t>(panel.position.x + camera.x),
                          static_cast<int32_t>(panel.position.y + camera.y), static_cast<int32_t>(panel.scaleX),
                          static_cast<int32_t>(panel.scaleY)});
    }
}
}  // namespace

void BuildingMenu::addPlacesToKeepClear(std::vector<PixelRect>& places) const {
    addBuildingAndItsTab(static_cast<const Building*>(owner()), places);
}

void UnitProductionMenu::addPlacesToKeepClear(std::vector<PixelRect>& places) const {
    addBuildingAndItsTab(building(), places);
}

void UnitProductionMenu::layout() {
    // Wide enough for the names and prices.
    int widest = 0;
    for (const MenuItem& item : items()) {
        int width = 0, height = 0;
        corvane::mediumFont().measure(item.label, width, height);
        widest = std::max(widest, width);
    }
    // 4 pixels to spare on either side: a widest label of 150 gives 158, and labels up to 92 keep
    // the width of 100. It is set before the base layout runs, so that this works with the final
    // width.
    backgroundSprite_.scaleX = std::max(100.0f, static_cast<float>(widest + 8));
    UIMenu::layout();
}

void UnitProductionMenu::choose(int32_t id) {
    Building* b = building();
    Player* buyer = b ? b->owner() : nullptr;
    const UnitInfo* info = findUnitInfo(id);
    // Item IDs are definition IDs here, so an ID counts as a purchase only if this building
    // produces it. Leaving is not listed and falls through to UIMenu.
    const bool listed = b && std::find(b->production.begin(), b->production.end(), id) != b->production.end();
    if (listed && info && buyer) {
        // Asked again at the moment of buying. A unit that cannot be bought changes nothing, and
        // the menu stays open for another choice.
        if (const Action produce = produceAction(*b, id); isLegal(produce)) {
            applyAction(produce);
            soundAfterAction(produce);
            // This menu and the building menu beneath it.
            popCatcher();
            popCatcher();
        }
        return;
    }
    UIMenu::choose(id);
}

TerrainMenu::TerrainMenu(Terrain* terrain) : UIMenu(static_cast<GameObject*>(terrain)) {}

void TerrainMenu::addItems() {
    addItem(L"End Turn", terrainItem::endTurn);
    addItem(L"Options", terrainItem::options);
    // The tutorial's way out for the keys (its box has the button).
    if (tutorialRunning()) addItem(L"Skip", terrainItem::skipTutorial);
    UIMenu::addItems();
}

void TerrainMenu::choose(int32_t id) {
    if (id == terrainItem::endTurn) {
        // Closed before the question, as in the unit's menu.
        popCatcher();
        endTurnAsked();
        return;
    }
    if (id == terrainItem::skipTutorial) {
        skipTutorial();
        return;
    }
    if (id == terrainItem::options) {
        // Taken before the pop, which removes this menu. The options replace it instead of lying
        // above it, so "Back" from them does not return here.
        Cell* cell = owner() ? owner()->cell() : nullptr;
        popCatcher();
        openMenu<InGameOptions>(cell);
        return;
    }
    UIMenu::choose(id);
}

InGameOptions::InGameOptions(Cell* cell) : UIMenu(cell) {}

void InGameOptions::addItems() {
    // "Back" has the leaving ID itself, which is why the base class's addItems is not called:
    // choose passes it on to UIMenu like any other exit.
    addItem(L"Back", exitId);
    addItem(L"Quit Game", optionsItem::quitGame);
    addItem(L"Settings", optionsItem::settings);
    addItem(L"Battle Log", optionsItem::battleLog);
}

void InGameOptions::choose(int32_t id) {
    if (id == optionsItem::quitGame) {
        popCatcher();
        quitGameAsked();
        return;
    }
    // Over this menu, to which "Back" returns.
    if (id == optionsItem::settings) {
        openMenu<SettingsMenu>();
        return;
    }
    if (id == optionsItem::battleLog) {
        openBattleLog();
        return;
    }
    UIMenu::choose(id);
}

void openMenuFor(GameObject& object) {
    Player* player = currentPlayer();
    auto* owned = dynamic_cast<PlayerOwned*>(&object);
    // An enemy's unit or building fails this test, and so does everything when there is no current
    // player; the terrain beneath is then looked up instead.
    if (owned && player && owned->owner() == player) {
        if (auto* unit = dynamic_cast<Unit*>(owned)) {
            openMenu<UnitMenu>(unit);
            return;
        }
        if (auto* building = dynamic_cast<Building*>(owned)) {
            openMenu<BuildingMenu>(building);
            return;
        }
    }
    // The object may be the terrain itself or something standing on it, so the ground is found
    // through the cell. Without a cell or terrain no menu opens.
    Cell* cell = object.cell();
    auto* terrain = cell ? dynamic_cast<Terrain*>(cell->objectAt(terrainLayer)) : nullptr;
    if (terrain) openMenu<TerrainMenu>(terrain);
}

}  // namespace varnholt
