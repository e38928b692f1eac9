#include "game/ui/match_screens.h"

#include "corvane/console.h"
#include "corvane/game_driver.h"
#include "game/cursors/game_cursor.h"
#include "game/definitions/definitions_loader.h"
#include "game/dev/console_commands.h"
#include "game/match/match.h"
#include "game/ui/info_tab.h"
#include "game/ui/title_menu.h"
#include "game/ui/turn_screens.h"

namespace varnholt {

void installGameInterface() {
    MatchScreens screens;
    screens.openMatchCatchers = [] {
        new InfoTab();
        setMainMapCursor(new GameCursor());
    };
    screens.showTurnScreen = [] {
        // The tab described the cell as the last player saw it: the player
        // whose turn begins may see less.
        GameCursor* cursor = mainMapCursor();
        if (InfoTab* tab = activeInfoTab()) tab->showCell(cursor ? cursor->cell() : nullptr);
        new AdvanceScreen();
    };
    screens.showVictoryScreen = [] { new WinScreen(); };
    screens.openTitle = [] { openTitleMenu(); };
    screens.drawInfoTab = [] {
        if (InfoTab* tab = activeInfoTab()) tab->draw();
    };
    setMatchScreens(std::move(screens));

    corvane::GameHooks hooks;
    hooks.loadSharedSprites = [] { loadSharedSprites(); };
    hooks.loadDefinitions = [] { loadDefinitions("info.xml"); };
    hooks.returnToTitle = [] { returnToTitle(); };
    hooks.matchFrame = [] { matchFrame(); };
    hooks.shutdown = [] { endMatchForShutdown(); };
    corvane::setGameHooks(std::move(hooks));
    corvane::setConsoleCommandRunner(runCommand);
}

}  // namespace varnholt
