#include "game/ui/computer_turn.h"

#include "corvane/clock.h"
#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/actions/action_layer.h"
#include "game/ai/computer_seats.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/settings/game_settings.h"
#include "game/ui/action_line.h"
#include "game/ui/info_tab.h"
#include "game/ui/match_view.h"
#include "game/ui/message_line.h"
#include "game/ui/sound_cues.h"

namespace varnholt {

using namespace corvane;

namespace {
const Color white{1, 1, 1, 1};

bool computerOnTurn() {
    const Player* player = currentPlayer();
    return currentMap() && player && player->id() != 0 && player->seat.computer;
}

// The camera to where the action happens: the acting unit or building and
// where its walk, blow or card lands.
void showPlaceOf(const Action& action) {
    int32_t x = action.x, y = action.y, toX = action.x, toY = action.y;
    switch (action.kind) {
        case ActionKind::move:
        case ActionKind::attack:
        case ActionKind::bombard:
            toX = action.targetX;
            toY = action.targetY;
            break;
        case ActionKind::playCard:
            x = toX = action.targetX;
            y = toY = action.targetY;
            break;
        case ActionKind::ambush:
        case ActionKind::capture:
        case ActionKind::endUnit:
        case ActionKind::produce: break;
        case ActionKind::drawCards:
        case ActionKind::endTurn:
        case ActionKind::edit: return;
    }
    const Vec3 camera = cameraPosition();
    const Vec2 shown = cameraShowing(x, y, toX, toY, {camera.x, camera.y}, clientSize());
    if (shown.x == camera.x && shown.y == camera.y) return;
    setCameraPosition(shown.x, shown.y);
    clampCamera();
}
}  // namespace

Vec2 cameraShowing(int32_t x, int32_t y, int32_t toX, int32_t toY, Vec2 camera, Size view) {
    const auto tile = static_cast<float>(tileSize);
    const auto width = static_cast<float>(view.width), height = static_cast<float>(view.height);
    auto wellInside = [&](int32_t cellX, int32_t cellY) {
        const float left = tile * static_cast<float>(cellX), top = tile * static_cast<float>(cellY);
        return left >= camera.x + tile && left + 2 * tile <= camera.x + width && top >= camera.y + tile &&
               top + 2 * tile <= camera.y + height;
    };
    if (wellInside(x, y) && wellInside(toX, toY)) return camera;
    const float middleX = tile * (static_cast<float>(x + toX) + 1) / 2;
    const float middleY = tile * (static_cast<float>(y + toY) + 1) / 2;
    return {middleX - width / 2, middleY - height / 2};
}

void startComputerTurnIfDue() {
    if (!computerOnTurn()) return;
    for (size_t i = 0; i < catcherCount(); ++i)
        if (dynamic_cast<ComputerTurn*>(catcherAt(i))) return;
    // The seat was switched in the turn: what it does from here is kept.
    if (MessageLine* messages = activeMessageLine()) messages->keepForTurnOf(currentPlayer()->id());
    openCatcher<ComputerTurn>();
}

ComputerTurn::ComputerTurn() {
    // No screen between turns hides the map for a computer.
    setMapDrawing(true);
}

bool ComputerTurn::handleKey(KeyEvent e) {
    if (e.key == vk::Space) {
        pace_.hurry();
    } else if (e.key == vk::Backspace || e.key == vk::Escape) {
        returnToTitle();
    }
    return true;
}

bool ComputerTurn::handleMouse(const MouseEvent& e) {
    if (e.kind == MouseEvent::Kind::LeftClick) return handleKey(KeyEvent{vk::Space, 1, true});
    if (e.kind == MouseEvent::Kind::RightClick) return handleKey(KeyEvent{vk::Backspace, 1, true});
    return e.kind != MouseEvent::Kind::Leave;
}

platform::TextRect footLineBounds(int textWidth) {
    const Size client = clientSize();
    const int width = textWidth + 2 * TextBox::padX;
    const int height = mediumFont().lineHeight() + 2 * TextBox::padY;
    int left = (client.width - width) / 2, top = client.height - height;
    // The information tab's panel stands at one end of the foot: the line
    // goes in the rest of it, or above the panel when it does not fit there.
    if (const InfoTab* tab = activeInfoTab(); tab && tab->panelSprite().scaleY > 0) {
        const GameSprite& panel = tab->panelSprite();
        const int panelLeft = static_cast<int>(panel.position.x);
        const int panelRight = static_cast<int>(panel.position.x + panel.scaleX);
        const bool panelAtLeft = panelLeft < client.width - panelRight;
        const int freeLeft = panelAtLeft ? panelRight : 0;
        const int freeRight = panelAtLeft ? client.width : panelLeft;
        if (width <= freeRight - freeLeft)
            left = freeLeft + (freeRight - freeLeft - width) / 2;
        else
            top = static_cast<int>(panel.position.y) - height;
    }
    return {left, top, left + width, top + height};
}

void ComputerTurn::update() {
    // Only the top catcher is updated: while a walk or a blow is shown, the
    // turn waits.
    const float seconds = computerActionSeconds(currentSettings().computerSpeed, computerTurnsWatchedLive());
    if (pace_.due(frameSeconds(), seconds)) step();
}

void ComputerTurn::draw() {
    if (line_.empty()) return;
    lineBounds_ = footLineBounds(lineWidth_);
    box_.drawLine(line_, lineWidth_, (lineBounds_.left + lineBounds_.right) / 2, lineBounds_.top, white);
}

void ComputerTurn::step() {
    if (!computerOnTurn()) {
        // The seat went to a human (or the match ended): the human plays on.
        removeCatcher(this);
        return;
    }
    Player& player = *currentPlayer();
    const Action action = nextComputerAction();
    // What happens out of the watchers' sight is neither shown nor named.
    const bool shown = inViewersSight(action);
    if (shown) showPlaceOf(action);
    line_ = actionLine(action);
    lineWidth_ = lineWidth(line_);
    lineBounds_ = footLineBounds(lineWidth_);
    // The console keeps the developer's record of it, within the same sight;
    // the events it causes are told there in the players' words anyway.
    consolePrint("Player " + std::to_string(player.id()) + ": " +
                 (shown ? describeAction(action) : std::string("acts out of sight")));
    // The turn's end opens whatever the next turn needs: this goes first.
    if (action.kind == ActionKind::endTurn) removeCatcher(this);
    applyAction(action);
    soundAfterAction(action);
}

}  // namespace varnholt
