/*
 * Keeps a single windowless game for the whole process and puts the program-wide state back
 * between uses. startHeadlessGame starts the game on its first call only, so a later call does not
 * bring back what resetProgramState cleared: a caller that needs definitions after a reset has to
 * load them again.
 */
#include "game/app/headless_game.h"

#include <cstdlib>

#include "corvane/clock.h"
#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/offscreen_device.h"
#include "corvane/screen_state.h"
#include "corvane/user_folders.h"
#include "game/ai/computer_seats.h"
#include "game/app/match_services.h"
#include "game/definitions/definition_tables.h"
#include "game/match/match.h"
#include "game/settings/game_settings.h"
#include "game/ui/match_view.h"

namespace varnholt {

namespace {
constexpr int32_t screenWidth = 640, screenHeight = 480;

// Made on first use, with saved games off by the constructor's default.
VarnholtGame& headlessGame() {
    static VarnholtGame game;
    return game;
}
}  // namespace

VarnholtGame& startHeadlessGame(const std::filesystem::path& dataFolder) {
    // Set before the start-up below, which opens "info.xml" by its relative name.
    std::filesystem::current_path(dataFolder);
    // The initializer of a static local runs once, so later calls change only the working folder.
    static const bool started = [] {
        corvane::platform::RenderDevice& device = corvane::offscreenDevice();
        corvane::setScreenSize(screenWidth, screenHeight);
        corvane::setWindowPlacement(0, 0, screenWidth, screenHeight);
        headlessGame().startupWithoutWindow(device);
        // Registered after the device was made, so run before it goes.
        std::atexit([] { headlessGame().shutdown(); });
        return true;
    }();
    (void)started;
    return headlessGame();
}

// The match ends first, while its definitions and catchers are still in place.
void resetProgramState() {
    endMatchForShutdown();
    forgetComputerSeats();
    corvane::popAllCatchers();
    unitDefinitions().clear();
    terrainDefinitions().clear();
    buildingDefinitions().clear();
    cardDefinitions().clear();
    installMatchServices();
    corvane::setUserFolder(corvane::UserFolder::Saves, {});
    resetSettings();
    corvane::consoleReset();
    corvane::setConsoleEcho(false);
    corvane::useFixedStep(0);
    corvane::resetFrameStatistics();
    corvane::setScreenSize(screenWidth, screenHeight);
    corvane::setWindowPlacement(0, 0, screenWidth, screenHeight);
    corvane::setWorldSize(25 * corvane::tileSize, 25 * corvane::tileSize);
    corvane::setCameraBounds(800, 800);
    corvane::setCameraPosition(0, 0);
    corvane::setDrawSprites(true);
}

}  // namespace varnholt
