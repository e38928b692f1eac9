#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/platform/font.h"
#include "game/ui/ui_menu.h"

namespace varnholt {

// A menu over the whole window: a title and the items under it, centred on
// the panel picture, the selected item on a box of the same picture.
// Backspace does nothing here unless a menu says otherwise.
class FullScreenMenu : public UIMenu {
public:
    explicit FullScreenMenu(std::wstring title);

    bool handleKey(corvane::KeyEvent e) override;
    void draw() override;
    corvane::KeyHelp keyHelp() const override;
    void layout() override;
    void placeSprites() override;

    const std::wstring& title() const { return title_; }

    // Where the lines stand, in window pixels: the top of the title and of
    // each item, and the gap between two lines.
    struct Lines {
        std::vector<int> tops;
        int gap = 0;
    };
    Lines lineLayout() const;
    // The box the selection marks behind item `index`: inside its frame, the
    // label and half a gap on every side. Also where the pointer chooses the
    // item.
    corvane::platform::TextRect itemBox(size_t index, const Lines& lines) const;
    int32_t itemAt(int32_t x, int32_t y) const override;

protected:
    // The colour item `index` is written in: black.
    virtual corvane::Color labelColour(size_t index) const;
    // The items' font: the title's, Arial 40.
    virtual corvane::platform::Font& itemFont() const;
    // How the background and the selection box are drawn: queued, under
    // everything of the next frame, which is right while no map is shown.
    virtual void showPicture(const corvane::GameSprite& sprite);

private:
    const std::wstring title_;
};

}  // namespace varnholt
