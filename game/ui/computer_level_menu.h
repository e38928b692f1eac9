#pragma once

#include <cstdint>

#include "game/ui/full_screen_menu.h"

namespace varnholt {

// "Versus Computer!" asks one thing before the match on Pea Island: how well
// the computer plays player 2. "Easy", "Normal" (selected at first, so Enter
// alone starts the match at the level a new computer seat plays), then "Exit"
// back to the title.
class ComputerLevelMenu : public FullScreenMenu {
public:
    ComputerLevelMenu();
    void addItems() override;
    void choose(int32_t id) override;
};

}  // namespace varnholt
