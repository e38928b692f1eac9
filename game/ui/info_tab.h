#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/input_catcher.h"
#include "corvane/platform/font.h"
#include "corvane/sprite.h"

namespace varnholt {

class Cell;

// The heads-up display of a match: a panel describing one object of the cell
// under the map cursor (or the card the card menu shows), and a strip with the
// current player's glory. Both keep out of the cursor's way. Shift expands the
// panel to the long description and then steps down through the cell's
// objects; Backspace collapses it.
class InfoTab : public corvane::InputCatcher {
public:
    // Describes cell (0, 0) of the current map and goes on the input stack,
    // which owns it.
    InfoTab();
    ~InfoTab() override;
    bool handleKey(corvane::KeyEvent e) override;
    void draw() override;
    void onActivate() override {}

    // Describes the top object of `cell` the current player can see. A cell
    // of none shows an empty panel.
    void showCell(Cell* cell);
    // Shows the given lines instead; the described cell stays.
    void showLines(const std::vector<std::string>& lines, bool expanded);
    // Back to the left edge after an expanded view, when the cell is in the
    // upper half of the window.
    void snapPanelLeft();

    bool expanded() const { return expanded_; }
    int32_t layer() const { return layer_; }
    const std::vector<std::string>& lines() const { return lines_; }
    const corvane::GameSprite& panelSprite() const { return panelSprite_; }
    const corvane::GameSprite& glorySprite() const { return glorySprite_; }
    const corvane::platform::TextRect& textRect() const { return textRect_; }

private:
    void refresh();
    void fillLines();
    void sizePanels();
    void placePanels();
    void placeText();
    bool showsVisibleObject(int32_t layer) const;
    void nextLayer();

    bool expanded_ = false;
    std::vector<std::string> lines_;
    corvane::GameSprite panelSprite_;
    corvane::GameSprite glorySprite_;
    corvane::platform::TextRect textRect_;
    corvane::platform::TextRect gloryRect_;
    Cell* cell_ = nullptr;
    int32_t layer_ = 0;
    bool cellInUpperHalf_ = false;
    bool cellInLeftHalf_ = false;
    // The glory line, rebuilt only when the glory changes.
    int32_t shownGlory_ = -1;
    bool gloryShown_ = false;
    std::string gloryText_;
};

// The match's information tab while a match is on, else none.
InfoTab* activeInfoTab();

}  // namespace varnholt
