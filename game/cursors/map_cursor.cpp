/*
 * Runs the map cursor from which menus, the cards and the battle log open. Its own keys are tried
 * first and the rest falls to GameCursor, which turns Enter into confirm and a left click into
 * pointAt followed by Enter, so keyboard and mouse end in the same place. The pointer kept here
 * lets the aiming cursors find this one and move it.
 */
#include "game/cursors/map_cursor.h"

#include "corvane/input_stack.h"
#include "game/actions/action_layer.h"
#include "game/map/cell.h"
#include "game/match/match.h"
#include "game/objects/game_object.h"
#include "game/ui/battle_log_window.h"
#include "game/ui/card_menu.h"
#include "game/ui/in_game_menus.h"
#include "game/ui/info_tab.h"
#include "game/ui/tutorial.h"
#include "game/ui/units_left_to_act.h"

namespace varnholt {

using namespace corvane;

namespace {
MapCursor* mainCursor = nullptr;
}  // namespace

// Only while on the stack: a cursor taken off while a key is handled lives on
// until the key is done.
MapCursor* mainMapCursor() { return mainCursor && isOnStack(mainCursor) ? mainCursor : nullptr; }
void setMainMapCursor(MapCursor* cursor) { mainCursor = cursor; }

// Clears the pointer only if it still names this cursor, so one registered since through
// setMainMapCursor stays registered.
MapCursor::~MapCursor() {
    if (mainCursor == this) mainCursor = nullptr;
}

bool MapCursor::handleKey(KeyEvent e) {
    switch (e.key) {
        case vk::Control: openCardMenu(cell()); return true;
        case vk::letter('U'):
            undoMove();
            // The cursor has not moved, so no moveBy tells the tab that the cell may have changed.
            if (InfoTab* tab = activeInfoTab()) tab->refreshCell();
            return true;
        case vk::letter('N'): showNextUnitThatCanAct(!e.shift); return true;
        case vk::letter('L'): openBattleLog(); return true;
        default: return GameCursor::handleKey(e);
    }
}

bool MapCursor::handleMouse(const MouseEvent& e) {
    if (e.kind == MouseEvent::Kind::LeftClick && tutorialTakesClick(e.x, e.y)) return true;
    return GameCursor::handleMouse(e);
}

void MapCursor::confirm() {
    Cell* here = cell();
    Player* viewer = currentPlayer();
    if (!here || !viewer) return;
    // From the top layer down: with a hidden object in layer 2 and a visible one in layer 1, the
    // menu of the one in layer 1 opens. With nothing visible, Enter does nothing.
    for (int32_t layer = 2; layer >= 0; --layer) {
        GameObject* object = here->objectAt(layer);
        if (object && object->isVisibleTo(*viewer)) {
            openMenuFor(*object);
            return;
        }
    }
}

void MapCursor::addKeyLines(KeyHelp& help) const {
    help.lines.push_back({L"Control", L"the cards"});
    help.lines.push_back({L"U", L"take back the last move"});
    help.lines.push_back({L"N, Shift+N", L"next or previous unit to act"});
    help.lines.push_back({L"L", L"the battle log"});
}

}  // namespace varnholt
