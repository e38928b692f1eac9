#include "game/ui/turn_screens.h"

#include "corvane/clock.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "game/match/match.h"
#include "game/objects/player.h"

namespace varnholt {

using namespace corvane;

namespace {
const Color white{1, 1, 1, 1};

// "Player <id of the player on turn><rest>"
std::string playerLine(const char* rest) {
    std::string line = "Player ";
    appendInt(line, currentPlayer() ? currentPlayer()->id() : 0);
    return line + rest;
}

// A black sprite over the whole window.
void coverWindow(GameSprite& sprite) {
    loadSprite(sprite, L"blackpixel.bmp");
    const Size client = clientSize();
    sprite.scaleX = static_cast<float>(client.width);
    sprite.scaleY = static_cast<float>(client.height);
}

// Every victory screen shows these; a new one overwrites them.
GameSprite victorySprite;
std::string victoryText;
}  // namespace

AdvanceScreen::AdvanceScreen() {
    coverWindow(blackSprite_);
    text_ = playerLine(" please press space.");
    font_ = createFont(20, L"Consolas");
    const Size screen = screenSize();
    textRect_ = {0, 0, screen.width, screen.height};
    setMapDrawing(false);
}

void AdvanceScreen::draw() {
    queueScreenSprite(blackSprite_);
    font_->draw(std::string_view(text_), textRect_, platform::TextCenter | platform::TextVCenter, white);
}

bool AdvanceScreen::handleKey(KeyEvent e) {
    if (e.key == vk::Space) close();
    return true;
}

bool AdvanceScreen::handleMouse(const MouseEvent& e) {
    if (e.kind == MouseEvent::Kind::LeftClick) return handleKey(KeyEvent{vk::Space, 1, true});
    return true;
}

void AdvanceScreen::close() {
    setMapDrawing(true);
    // By identity: a catcher opened above the screen (from the console) may
    // pass Space down to it, and must not be the one that goes.
    removeCatcher(this);
}

WinScreen::WinScreen() {
    coverWindow(victorySprite);
    victorySprite.position = {0, 0, victorySprite.position.z};
    victoryText = playerLine(" wins!");
    openedAt_ = clockMillis();
    setMapDrawing(false);
}

const std::string& WinScreen::text() { return victoryText; }

void WinScreen::draw() {
    queueScreenSprite(victorySprite);
    const platform::TextRect rect{0, 0, static_cast<int>(victorySprite.scaleX), static_cast<int>(victorySprite.scaleY)};
    largeFont().draw(std::string_view(victoryText), rect, platform::TextCenter | platform::TextVCenter, white);
}

bool WinScreen::handleKey(KeyEvent e) {
    const bool leaves = e.key == vk::Space || e.key == vk::Enter;
    if (leaves && clockMillis() - openedAt_ >= readingMillis) returnToTitle();
    return true;
}

bool WinScreen::handleMouse(const MouseEvent& e) {
    if (e.kind == MouseEvent::Kind::LeftClick) return handleKey(KeyEvent{vk::Enter, 1, true});
    return true;
}

}  // namespace varnholt
