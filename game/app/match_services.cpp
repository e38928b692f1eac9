/*
 * Registers the interface, edit runner and autosave with the match, for both VarnholtGame::start
 * and resetProgramState.
 */
#include "game/app/match_services.h"

#include "game/actions/action_layer.h"
#include "game/dev/console_commands.h"
#include "game/match/match_keeper.h"
#include "game/saves/save_file.h"
#include "game/ui/match_view.h"

namespace varnholt {

void installMatchServices() {
    installGameInterface();
    setEditRunner(runMatchEdit);
    setMatchKeeper(&autosaveKeeper());
}

}  // namespace varnholt
