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
#include "game/ui/action_line.h"
#include "game/ui/info_tab.h"

namespace varnholt {

using namespace corvane;

namespace {
constexpr float secondsPerAction = 0.4f;
const Color white{1, 1, 1, 1};

bool computerOnTurn() {
    const Player* player = currentPlayer();
    return currentMap() && player && player->id() != 0 && player->seat.computer;
}

void lookAt(int32_t x, int32_t y) {
    const Size client = clientSize();
    setCameraPosition(static_cast<float>(tileSize * x - client.width / 2),
                      static_cast<float>(tileSize * y - client.height / 2));
    clampCamera();
}
}  // namespace

void startComputerTurnIfDue() {
    if (!computerOnTurn()) return;
    for (size_t i = 0; i < catcherCount(); ++i)
        if (dynamic_cast<ComputerTurn*>(catcherAt(i))) return;
    openCatcher<ComputerTurn>();
}

ComputerTurn::ComputerTurn() {
    // No screen between turns hides the map for a computer.
    setMapDrawing(true);
}

bool ComputerTurn::handleKey(KeyEvent e) {
    if (e.key == vk::Space) {
        fast_ = true;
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
    waited_ += frameSeconds();
    if (!fast_ && waited_ < secondsPerAction) return;
    waited_ = 0;
    step();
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
    if (shown && action.kind != ActionKind::endTurn && action.kind != ActionKind::edit &&
        action.kind != ActionKind::drawCards)
        lookAt(action.kind == ActionKind::playCard ? action.targetX : action.x,
               action.kind == ActionKind::playCard ? action.targetY : action.y);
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
}

}  // namespace varnholt
