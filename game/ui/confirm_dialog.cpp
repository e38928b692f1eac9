#include "game/ui/confirm_dialog.h"

#include <algorithm>
#include <utility>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/actions/action_layer.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/saves/save_file.h"
#include "game/ui/overlay_sprites.h"
#include "game/ui/units_left_to_act.h"

namespace varnholt {

using namespace corvane;

namespace {
const Color white{1, 1, 1, 1};
const Color grey{0.5f, 0.5f, 0.5f, 1};
constexpr int margin = 12;
constexpr int answersIndent = 40;
}  // namespace

ConfirmDialog::ConfirmDialog(std::string question, std::function<void()> onYes, std::function<void()> onShow)
    : UIMenu(static_cast<Cell*>(nullptr)),
      question_(std::move(question)),
      onYes_(std::move(onYes)),
      onShow_(std::move(onShow)) {
    questionWidth_ = lineWidth(question_);
}

void ConfirmDialog::addItems() {
    addItem(L"No", noId);
    addItem(L"Yes", yesId);
    if (onShow_) addItem(L"Show", showId);
}

void ConfirmDialog::layout() {
    // In the middle of the picture, wherever the camera stands: the box is
    // kept in world pixels like every menu's, so the pointer finds the items.
    shownCount_ = itemCount();
    firstShown_ = 0;
    const Size screen = screenSize();
    const Vec3 camera = cameraPosition();
    laidOutAt_ = camera;
    const int lineHeight = mediumFont().lineHeight();
    const int height = lineHeight + margin + itemCount() * static_cast<int>(itemHeight_);
    const int boxTop = (screen.height - height) / 2;
    left_ = static_cast<int32_t>(camera.x) + (screen.width - questionWidth_) / 2 + answersIndent;
    top_ = static_cast<int32_t>(camera.y) + boxTop + lineHeight + margin;
    right_ = left_ + 100;
    bottom_ = top_ + itemCount() * static_cast<int32_t>(itemHeight_);
    backgroundSprite_.scaleY = static_cast<float>(bottom_ - top_);
}

void ConfirmDialog::draw() {
    const Vec3 camera = cameraPosition();
    // Laid out again if the view moved under it (from the console, say).
    if (camera.x != laidOutAt_.x || camera.y != laidOutAt_.y) layout();
    const int lineHeight = mediumFont().lineHeight();
    const int questionLeft = (screenSize().width - questionWidth_) / 2;
    const int itemsTop = top_ - static_cast<int>(camera.y);
    const int questionTop = itemsTop - lineHeight - margin;
    const int boxWidth = std::max(questionWidth_, answersIndent + 100) + 2 * margin;
    box_.draw(questionLeft - margin, questionTop - margin, boxWidth, bottom_ - top_ + lineHeight + 2 * margin + margin);
    mediumFont().draw(std::string_view(question_), questionLeft, questionTop, white);
    placeSprites();
    cursorSprite_.position.y = static_cast<float>(top_) + static_cast<float>(selectedIndex_) * itemHeight_;
    drawOverlayWorldSprite(cursorSprite_);
    int y = itemsTop;
    const int x = left_ - static_cast<int>(camera.x);
    for (const MenuItem& item : items())
        y += mediumFont().draw(item.label, x, y, item.enabled ? white : grey);
}

bool ConfirmDialog::handleKey(KeyEvent e) {
    // Backspace is No, as on every menu; and nothing reaches the map until
    // the question is answered.
    if (e.key == vk::Backspace) {
        choose(noId);
        return true;
    }
    UIMenu::handleKey(e);
    return true;
}

void ConfirmDialog::choose(int32_t id) {
    if (id != yesId && id != showId) {
        removeCatcher(this);
        return;
    }
    // The dialog goes first: the answer may end the turn or the match, which
    // clears what stands above the map.
    std::function<void()> answer = std::move(id == yesId ? onYes_ : onShow_);
    removeCatcher(this);
    if (answer) answer();
}

void endTurnAsked() {
    const Player* player = currentPlayer();
    if (!player || player->seat.computer || !someUnitCanStillAct()) {
        applyAction(endTurnAction());
        return;
    }
    // Answered later: the turn must still be the same player's in the same match.
    const uint64_t match = matchGeneration();
    const int32_t turn = turnNumber();
    auto sameTurn = [match, turn] { return matchGeneration() == match && turnNumber() == turn; };
    openMenu<ConfirmDialog>(
        unitsCanStillActQuestion(unitsThatCanStillAct().size()),
        [sameTurn] {
            if (sameTurn()) applyAction(endTurnAction());
        },
        [sameTurn] {
            if (sameTurn()) showFirstUnitThatCanAct();
        });
}

std::string unitsCanStillActQuestion(size_t count) {
    return std::to_string(count) + (count == 1 ? " unit can" : " units can") + " still act. End the turn?";
}

void quitGameAsked() {
    const std::string question =
        autosaveExists() ? "Leave this match? It is saved; Continue picks it up." : "Leave this match?";
    const uint64_t match = matchGeneration();
    openMenu<ConfirmDialog>(question, [match] {
        if (matchGeneration() == match) returnToTitle();
    });
}

}  // namespace varnholt
