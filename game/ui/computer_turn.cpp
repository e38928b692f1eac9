#include "game/ui/computer_turn.h"

#include "corvane/clock.h"
#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/actions/rules.h"
#include "game/ai/computer_seats.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/player.h"

namespace varnholt {

using namespace corvane;

namespace {
constexpr float secondsPerAction = 0.4f;
const Color white{1, 1, 1, 1};

bool computerOnTurn() {
    const Player* player = currentPlayer();
    return currentMap() && player && player->id() != 0 && player->seat.computer;
}

// Whether the people at the screen may watch the action: it happens where
// they can see. An ambush never shows; the rules hide it.
bool inViewersSight(const Action& action) {
    const Player* viewer = viewingPlayer();
    if (!viewer || viewer == currentPlayer()) return true;
    const GameMap& map = *currentMap();
    auto seen = [&map](int32_t x, int32_t y) { return seenByViewer(map.cellAt(x, y)); };
    switch (action.kind) {
        case ActionKind::move:
        case ActionKind::attack:
        case ActionKind::bombard: return seen(action.x, action.y) || seen(action.targetX, action.targetY);
        case ActionKind::ambush: return false;
        case ActionKind::capture:
        case ActionKind::endUnit:
        case ActionKind::produce: return seen(action.x, action.y);
        case ActionKind::playCard: return seen(action.targetX, action.targetY);
        case ActionKind::drawCards:
        case ActionKind::endTurn:
        case ActionKind::edit: return true;
    }
    return true;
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

void ComputerTurn::draw() {
    if (!line_.empty()) {
        const Size screen = screenSize();
        const platform::TextRect rect{0, screen.height - 28, screen.width, screen.height};
        mediumFont().draw(std::string_view(line_), rect, platform::TextCenter, white);
    }
    // Only the top catcher draws: while a walk or a blow is shown, the turn waits.
    waited_ += frameSeconds();
    if (!fast_ && waited_ < secondsPerAction) return;
    waited_ = 0;
    step();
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
    line_ = "Player " + std::to_string(player.id()) + ": " + (shown ? describeAction(action) : "acts out of sight");
    consolePrint(line_);
    // The turn's end opens whatever the next turn needs: this goes first.
    if (action.kind == ActionKind::endTurn) removeCatcher(this);
    applyAction(action);
}

}  // namespace varnholt
