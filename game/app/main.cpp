#include "corvane/application.h"
#include "game/app/varnholt_game.h"

int main(int argc, char** argv) {
    varnholt::VarnholtGame game(true);
    return corvane::runApplication(
        argc, argv, {"varnholt", "Varnholt, a turn-based tactics game for 2 to 4 players.", "Varnholt"}, game);
}
