#include "corvane/game_driver.h"

#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"

namespace corvane {

namespace {
GameHooks gameHooks;

void call(const std::function<void()>& hook) {
    if (hook) hook();
}
}  // namespace

void setGameHooks(GameHooks hooks) {
    gameHooks = std::move(hooks);
}

void gameStartup(platform::RenderDevice& device, platform::Window& window) {
    recordWindow(&window);
    consoleStartup();
    const Size client = refreshWindowPlacement();
    createSpriteBatch(device, client.width, client.height);
    call(gameHooks.loadSharedSprites);
    createGlobalFonts();
    call(gameHooks.loadDefinitions);
    call(gameHooks.returnToTitle);
}

void gameFrame() {
    drawQueuedSprites();
    call(gameHooks.matchFrame);
    consoleDraw();
    drawTopCatcher();
}

}  // namespace corvane
