#include "game/ui/match_screens.h"

#include "corvane/input_stack.h"
#include "game/cursors/game_cursor.h"
#include "game/match/match.h"
#include "game/objects/animation_stop.h"
#include "game/ui/info_tab.h"
#include "game/ui/title_menu.h"
#include "game/ui/turn_screens.h"

namespace varnholt {

namespace {
// The menus and cursors above the map cursor serve the player whose turn
// ended: none may stay for the next player, who could order the other
// player's units with them. A unit's step animation stays (its unit ends it)
// and so does the victory screen.
void closeTurnCatchers() {
    GameCursor* main = mainMapCursor();
    if (!main || !corvane::isOnStack(main)) return;
    for (size_t i = corvane::catcherCount(); i-- > 0;) {
        corvane::InputCatcher* catcher = corvane::catcherAt(i);
        if (catcher == main) break;
        if (dynamic_cast<AnimationStop*>(catcher) || dynamic_cast<WinScreen*>(catcher)) continue;
        corvane::removeCatcher(catcher);
    }
}
}  // namespace

void installGameInterface() {
    MatchScreens screens;
    screens.openMatchCatchers = [] {
        corvane::openCatcher<InfoTab>();
        setMainMapCursor(&corvane::openCatcher<GameCursor>());
    };
    screens.showTurnScreen = [] {
        closeTurnCatchers();
        // The tab described the cell as the last player saw it: the player
        // whose turn begins may see less.
        GameCursor* cursor = mainMapCursor();
        if (InfoTab* tab = activeInfoTab()) tab->showCell(cursor ? cursor->cell() : nullptr);
        corvane::openCatcher<AdvanceScreen>();
    };
    screens.showVictoryScreen = [] { corvane::openCatcher<WinScreen>(); };
    screens.openTitle = [] { openTitleMenu(); };
    screens.drawInfoTab = [] {
        if (InfoTab* tab = activeInfoTab()) tab->draw();
    };
    setMatchScreens(std::move(screens));
}

}  // namespace varnholt
