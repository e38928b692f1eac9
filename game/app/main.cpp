#include "corvane/application.h"
#include "corvane/game_driver.h"
#include "game/ui/match_screens.h"

int main(int argc, char** argv) {
    varnholt::installGameInterface();
    corvane::GameFrameClient game;
    return corvane::runApplication(
        argc, argv, {"varnholt", "Varnholt, a turn-based tactics game for 2 to 4 players.", "Varnholt"}, game);
}
