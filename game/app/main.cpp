#include "corvane/application.h"
#include "game/app/arena.h"
#include "game/app/varnholt_game.h"

int main(int argc, char** argv) {
    // The arena plays without a window: no frame loop is started for it.
    if (varnholt::isArenaCommandLine(argc, argv)) return varnholt::runArena(argc, argv);
    varnholt::VarnholtGame game(true);
    return corvane::runApplication(
        argc, argv,
        {"varnholt", "Varnholt, a turn-based tactics game for 2 to 4 players.", "Varnholt", varnholt::arenaHelp}, game);
}
