#include "corvane/game_driver.h"

#include "corvane/application.h"
#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/renderer.h"
#include "corvane/screen_state.h"

namespace corvane {

namespace {
GameHooks gameHooks;

void call(const std::function<void()>& hook) {
    if (hook) hook();
}
}  // namespace

void setGameHooks(GameHooks hooks) { gameHooks = std::move(hooks); }

void gameStartup(platform::RenderDevice& device, platform::Window& window) {
    recordWindow(&window);
    consoleStartup();
    refreshWindowPlacement();
    // Sprites are placed in picture pixels; the renderer scales the picture.
    const Size picture = clientSize();
    createSpriteBatch(device, picture.width, picture.height);
    call(gameHooks.loadSharedSprites);
    createGlobalFonts();
    call(gameHooks.loadDefinitions);
    call(gameHooks.returnToTitle);
}

void gameFrame() {
    drawQueuedSprites();
    call(gameHooks.matchFrame);
    drawTopCatcher();
    // The console is the developer's overlay: last, over menus and screens.
    consoleDraw();
}

void GameFrameClient::keyDown(KeyEvent e) {
    dispatchKey(e);
    if (e.key == vk::F4) requestQuit();
    if (e.key == vk::F5)
        if (Renderer* renderer = activeRenderer()) renderer->toggleFullScreen();
}

void GameFrameClient::character(uint32_t c) { consoleHandleChar(c); }

void GameFrameClient::mouse(const MouseEvent& e) { dispatchMouse(e); }

void GameFrameClient::shutdown() {
    // Catchers refer to map objects: they go first, then the match.
    popAllCatchers();
    call(gameHooks.shutdown);
    consoleShutdown();
    destroyGlobalFonts();
    destroySpriteBatch();
}

}  // namespace corvane
