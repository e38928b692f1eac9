#pragma once

#include <cstdint>
#include <string>

#include "corvane/platform/font.h"
#include "game/ui/text_box.h"

namespace varnholt {

class InfoTab;

// Whose turn it is, always in sight during a match: a strip beside the glory
// strip naming the current player in that player's colour ("Player 2",
// "Player 2 (computer)" for a computer seat), then the turn number. The
// texts are made again only when the player, the seat or the turn changes.
class TurnStrip {
public:
    // Room left before the name for the player's small emblem.
    static constexpr int emblemRoom = 18;
    static constexpr int gap = 4;

    void draw(const InfoTab& tab);

    const std::string& playerText() const { return playerText_; }
    const std::string& turnText() const { return turnText_; }
    // The strip as last drawn, in window pixels.
    const corvane::platform::TextRect& bounds() const { return bounds_; }
    // Where the emblem goes: the square before the name.
    corvane::platform::TextRect emblemSlot() const;

private:
    // True when the texts were made again.
    bool update();
    void place(const InfoTab& tab);

    int32_t playerId_ = -1;
    int32_t turn_ = -1;
    bool computer_ = false;
    corvane::Color colour_;
    std::string playerText_;
    std::string turnText_;
    int playerWidth_ = 0, turnWidth_ = 0;
    corvane::platform::TextRect bounds_;
    TextBox box_;
};

}  // namespace varnholt
