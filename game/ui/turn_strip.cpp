/*
 * Draws the strip that tells whose turn it is. Each draw first compares the match's state with
 * what the texts were made from, remaking and measuring them on a change, then lays the strip out
 * against the glory strip and paints box, name, emblem and turn number. The bounds kept from that
 * layout serve both the painting and emblemSlot(), so they are only as fresh as the last draw.
 */
#include "game/ui/turn_strip.h"

#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/objects/player_emblem.h"
#include "game/ui/info_tab.h"

namespace varnholt {

using namespace corvane;

namespace {
const Color turnColour{0.85f, 0.85f, 0.85f, 1};
constexpr int spaceBeforeTurn = 14;
}  // namespace

bool TurnStrip::update() {
    const Player* player = currentPlayer();
    const int32_t id = player ? player->id() : 0;
    const bool computer = player && player->seat.computer;
    const int32_t turn = turnNumber();
    // Both numbers start at -1 and having no player counts as 0, so the first call gets past this
    // and makes the texts.
    if (id == playerId_ && computer == computer_ && turn == turn_) return false;
    playerId_ = id;
    computer_ = computer;
    turn_ = turn;
    colour_ = player ? player->colour() : Color{1, 1, 1, 1};
    playerText_ = "Player " + std::to_string(id) + (computer ? " (computer)" : "");
    turnText_ = "Turn " + std::to_string(turn);
    playerWidth_ = lineWidth(playerText_);
    turnWidth_ = lineWidth(turnText_);
    return true;
}

void TurnStrip::place(const InfoTab& tab) {
    // Beside the glory strip, on the side away from the window edge it keeps to.
    const GameSprite& glory = tab.glorySprite();
    // The fixed parts come to 8 + 18 + 14 + 8 = 48 pixels; the rest is the two measured widths, so
    // update() must have run before.
    const int width = TextBox::padX + emblemRoom + playerWidth_ + spaceBeforeTurn + turnWidth_ + TextBox::padX;
    const int height = static_cast<int>(glory.scaleY);
    const int gloryLeft = static_cast<int>(glory.position.x);
    const int gloryRight = gloryLeft + static_cast<int>(glory.scaleX);
    const bool gloryAtLeft = gloryLeft < screenSize().width / 2;
    // With the gap of 4, a glory strip from 0 to 100 puts the left edge at 104; one starting at
    // 700 puts a strip 200 wide at 496, ending at 696.
    bounds_.left = gloryAtLeft ? gloryRight + gap : gloryLeft - gap - width;
    bounds_.top = static_cast<int>(glory.position.y);
    bounds_.right = bounds_.left + width;
    bounds_.bottom = bounds_.top + height;
}

platform::TextRect TurnStrip::emblemSlot() const {
    const int side = bounds_.bottom - bounds_.top;
    const int left = bounds_.left + TextBox::padX;
    return {left, bounds_.top + (side - emblemRoom) / 2, left + emblemRoom, bounds_.top + (side + emblemRoom) / 2};
}

void TurnStrip::draw(const InfoTab& tab) {
    update();
    place(tab);
    box_.draw(bounds_.left, bounds_.top, bounds_.right - bounds_.left, bounds_.bottom - bounds_.top);
    Font& font = mediumFont();
    const int textTop = bounds_.top + (bounds_.bottom - bounds_.top - font.lineHeight()) / 2;
    // The emblem's room is kept even when emblems are not shown, so the name stays where it is.
    const int nameLeft = bounds_.left + TextBox::padX + emblemRoom;
    font.draw(std::string_view(playerText_), nameLeft, textTop, colour_);
    if (emblemsShown()) {
        // The same shape the player's units and buildings carry.
        const platform::TextRect slot = emblemSlot();
        const float inset = (static_cast<float>(slot.right - slot.left) - emblemSize) / 2;
        drawPlayerEmblem(playerId_, static_cast<float>(slot.left) + inset, static_cast<float>(slot.top) + inset);
    }
    font.draw(std::string_view(turnText_), nameLeft + playerWidth_ + spaceBeforeTurn, textTop, turnColour);
}

}  // namespace varnholt
