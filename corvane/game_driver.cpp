#include "corvane/game_driver.h"

#include "corvane/application.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/renderer.h"
#include "corvane/screen_state.h"
#include "corvane/sound_effects.h"

namespace corvane {

void GameFrameClient::startup(platform::RenderDevice& device, platform::Window& window) {
    recordWindow(&window);
    startupWithoutWindow(device);
}

void GameFrameClient::startupWithoutWindow(platform::RenderDevice& device) {
    setConsoleCommandRunner(this);
    consoleStartup();
    refreshWindowPlacement();
    // Sprites are placed in picture pixels; the renderer scales the picture.
    const Size picture = clientSize();
    createSpriteBatch(device, picture.width, picture.height);
    start();
}

void GameFrameClient::frame() {
    drawQueuedSprites();
    update();
    // After the game's update, which advances the animations: one that ends
    // there lets the catcher beneath it work in this same frame.
    updateTopCatcher();
    drawTopCatcher();
    // The console is the developer's overlay: last, over menus and screens.
    consoleDraw();
}

void GameFrameClient::keyDown(KeyEvent e) {
    if (consoleCatching() || !gameKey(e)) dispatchKey(e);
    if (e.key == vk::F4) requestQuit();
    if (e.key == vk::F5)
        if (Renderer* renderer = activeRenderer()) {
            renderer->toggleFullScreen();
            fullScreenToggled(renderer->fullScreen());
        }
}

void GameFrameClient::character(uint32_t c) { consoleHandleChar(c); }

void GameFrameClient::mouse(const MouseEvent& e) { dispatchMouse(e); }

void GameFrameClient::shutdown() {
    // Catchers refer to the game's objects: they go first, then the game.
    popAllCatchers();
    end();
    setConsoleCommandRunner(nullptr);
    consoleShutdown();
    destroyGlobalFonts();
    destroySpriteBatch();
    unloadSoundEffects();
}

}  // namespace corvane
