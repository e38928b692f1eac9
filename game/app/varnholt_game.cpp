#include "game/app/varnholt_game.h"

#include "game/definitions/definitions_loader.h"
#include "game/dev/console_commands.h"
#include "game/match/match.h"
#include "game/ui/match_screens.h"

namespace varnholt {

void VarnholtGame::runConsoleCommand(const std::string& line) { runCommand(line); }

void VarnholtGame::start() {
    installGameInterface();
    loadSharedSprites();
    loadDefinitions("info.xml");
    openFirstScreen(keepsSavedGames_);
}

void VarnholtGame::update() { matchFrame(); }

void VarnholtGame::end() { endMatchForShutdown(); }

}  // namespace varnholt
