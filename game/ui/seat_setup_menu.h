#pragma once

#include <cstdint>
#include <memory>

#include "game/map/game_map.h"
#include "game/objects/seat.h"
#include "game/ui/full_screen_menu.h"

namespace varnholt {

// Before a match on a chosen map: one line per player of the map, in the
// player's colour, saying who plays it: "Human", "Computer (normal)" or
// "Computer (easy)". Right, Enter and a click step to the next in that
// order, Left to the one before, so a seat turned into a computer's plays at
// the normal level unless the player asks for less. Then "Start" (selected
// at first, so Enter alone starts the match as before, every seat human) and
// "Exit" back to the map list.
class SeatSetupMenu : public FullScreenMenu {
public:
    explicit SeatSetupMenu(std::unique_ptr<GameMap> map);

    bool handleKey(corvane::KeyEvent e) override;
    corvane::KeyHelp keyHelp() const override;
    void addItems() override;
    void choose(int32_t id) override;

protected:
    // The player lines in their players' colours.
    corvane::Color labelColour(size_t index) const override;

private:
    static constexpr int32_t startId = -2;
    // The seat of a player on the list; none for another number.
    const Seat* seat(int32_t playerId) const;
    // Steps the seat of the player on that line to the next choice (by 1)
    // or the one before (by -1), keeping the selection.
    void step(int32_t playerId, int32_t by);

    std::unique_ptr<GameMap> map_;
    bool built_ = false;
};

}  // namespace varnholt
