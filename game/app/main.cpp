#include "corvane/application.h"
#include "corvane/game_driver.h"
#include "game/definitions/definitions_loader.h"

int main(int argc, char** argv) {
    corvane::GameHooks hooks;
    hooks.loadDefinitions = [] { varnholt::loadDefinitions("info.xml"); };
    corvane::setGameHooks(std::move(hooks));
    corvane::GameFrameClient game;
    return corvane::runApplication(argc, argv, {"varnholt", "Varnholt, a turn-based tactics game for 2 to 4 players."},
                                   game);
}
