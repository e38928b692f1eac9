#include "game/ui/match_screens.h"

#include "corvane/input_stack.h"
#include "game/cursors/game_cursor.h"
#include "game/match/match.h"
#include "game/ui/info_tab.h"
#include "game/ui/title_menu.h"
#include "game/ui/turn_screens.h"

namespace varnholt {

void installGameInterface() {
    MatchScreens screens;
    screens.openMatchCatchers = [] {
        corvane::openCatcher<InfoTab>();
        setMainMapCursor(&corvane::openCatcher<GameCursor>());
    };
    screens.showTurnScreen = [] {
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
