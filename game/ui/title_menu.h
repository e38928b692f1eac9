#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "corvane/platform/font.h"
#include "game/ui/ui_menu.h"

namespace varnholt {

// The title screen: the game's name and "Play Now!", "Versus Computer!",
// "Choose Map!", "Settings", "Exit" ("Continue" first when there is an autosave),
// over the whole window. Backspace does nothing here.
class TitleMenu : public UIMenu {
public:
    TitleMenu();
    bool handleKey(corvane::KeyEvent e) override;
    void draw() override;
    corvane::KeyHelp keyHelp() const override;
    void addItems() override;
    void layout() override;
    void placeSprites() override;
    void choose(int32_t id) override;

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

    std::wstring title_;
};

// The maps of "maplist.xml", then "Exit"; choosing one opens the seat setup
// for it.
class MapSelectionMenu : public TitleMenu {
public:
    void addItems() override;
    void choose(int32_t id) override;

private:
    std::map<int32_t, std::string> mapPaths_;
};

// Opens the title menu on the input stack.
TitleMenu& openTitleMenu();

}  // namespace varnholt
