#pragma once

#include <cstdint>
#include <memory>

#include "game/map/game_map.h"
#include "game/ui/full_screen_menu.h"

namespace varnholt {

// Before a match on a chosen map: one line per player of the map, in the
// player's colour, saying who plays it ("Human" or "Computer", switched with
// Left and Right), then "Start" (selected at first, so Enter alone starts the
// match as before, every seat human) and "Exit" back to the map list. The
// computer seats play at the normal level.
class SeatSetupMenu : public FullScreenMenu {
public:
    explicit SeatSetupMenu(std::unique_ptr<GameMap> map);

    bool handleKey(corvane::KeyEvent e) override;
    corvane::KeyHelp keyHelp() const override;
    void addItems() override;
    void choose(int32_t id) override;

    bool isComputer(int32_t playerId) const;

protected:
    // The player lines in their players' colours.
    corvane::Color labelColour(size_t index) const override;

private:
    static constexpr int32_t startId = -2;
    // Switches the seat of the player on that line, keeping the selection.
    void toggle(int32_t playerId);

    std::unique_ptr<GameMap> map_;
    bool built_ = false;
};

}  // namespace varnholt
