#pragma once

#include <cstdint>

#include "game/ui/full_screen_menu.h"

namespace varnholt {

// The title screen: the game's name and "Play Now!", "Versus Computer!",
// "Choose Map!", "Tutorial", "How to Play", "Settings", "Exit" ("Continue"
// first when there is an autosave).
class TitleMenu : public FullScreenMenu {
public:
    TitleMenu();
    void addItems() override;
    void choose(int32_t id) override;
};

// Opens the title menu on the input stack.
TitleMenu& openTitleMenu();

}  // namespace varnholt
