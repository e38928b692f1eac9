#pragma once

#include <cstdint>

#include "game/settings/settings.h"
#include "game/ui/full_screen_menu.h"

namespace varnholt {

// The player's settings, over the whole window, from the title menu and from
// the in-game options: one line per setting with its value, then "Back".
// Enter, a click or Right steps a setting to its next value, Left to the one
// before; each change applies at once and is stored. Backspace closes it.
class SettingsMenu : public FullScreenMenu {
public:
    SettingsMenu();
    bool handleKey(corvane::KeyEvent e) override;
    // F5 may change full screen while the menu is open: its line follows.
    void update() override;
    corvane::KeyHelp keyHelp() const override;
    void addItems() override;
    void choose(int32_t id) override;

    // The line of each setting, for the tests.
    enum Item : int32_t { music, fullScreen, frameCap, scaling, markers, messageLine, computerSpeed, effects };

protected:
    corvane::platform::Font& itemFont() const override;
    // Drawn at once: over a match, the map and its texts are beneath it.
    void showPicture(const corvane::GameSprite& sprite) override;

private:
    void step(int32_t id, int32_t by);

    bool labelledFullScreen_ = false;  // what the full-screen line says
};

// The settings as the menu shows them: the window's full screen, which F5
// also changes, with the rest as stored.
Settings shownSettings();
// The window's full screen as it is now (the stored setting without a window).
bool fullScreenShown();
// The value after (by 1) or before (by -1) `settings`' value of item `id`, wrapping.
Settings steppedSetting(Settings settings, int32_t id, int32_t by);

}  // namespace varnholt
