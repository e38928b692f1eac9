#include "corvane/application.h"
#include "corvane/game_driver.h"

int main(int argc, char** argv) {
    corvane::GameFrameClient game;
    return corvane::runApplication(argc, argv, {"varnholt", "Varnholt, a turn-based tactics game for 2 to 4 players."},
                                   game);
}
