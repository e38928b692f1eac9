#pragma once

#include <cstdint>
#include <memory>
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
    // Describes cell (0, 0) of the current map.
    InfoTab();
    ~InfoTab() override;
    bool handleKey(corvane::KeyEvent e) override;
    void draw() override;
    void onActivate() override {}
    corvane::KeyHelp keyHelp() const override {
        return {{{L"Shift", L"more about it, then the next"}, {L"Backspace", L"less again"}}};
    }

    // Describes the top object of `cell` the current player can see. A cell
    // of none shows an empty panel.
    void showCell(Cell* cell);
    // What stands on the described cell may have changed (a walk, a fight, a
    // capture, a card): describe it again. A collapsed tab shows the top
    // object the player can see; an expanded one keeps its object while the
    // player can still see it.
    void refreshCell();
    // Shows the given lines instead; the described cell stays.
    void showLines(const std::vector<std::string>& lines, bool expanded);
    // Back to the left edge after an expanded view, when the cell is in the
    // upper half of the window.
    void snapPanelLeft();

    bool expanded() const { return expanded_; }
    int32_t layer() const { return layer_; }
    const std::vector<std::string>& lines() const { return lines_; }
    // The lines as drawn: wrapped to the panel, without empty lines.
    const std::vector<std::string>& shownLines() const { return shownLines_; }
    // Lines per column of the expanded view, which has two columns when one
    // is too short; 0 when collapsed.
    int32_t rowsPerColumn() const { return rowsPerColumn_; }
    int32_t columns() const { return columns_; }
    const corvane::platform::Font& shownFont() const { return *shownFont_; }
    const corvane::GameSprite& panelSprite() const { return panelSprite_; }
    const corvane::GameSprite& glorySprite() const { return glorySprite_; }
    const corvane::platform::TextRect& textRect() const { return textRect_; }
    const corvane::platform::TextRect& gloryRect() const { return gloryRect_; }
    const std::string& gloryText() const { return gloryText_; }

private:
    void refresh();
    void fillLines();
    void layoutText();
    int32_t topVisibleLayer() const;
    // True when the glory changed since the line was last made.
    bool updateGloryText();
    float gloryTabWidth() const;
    void fitGloryTab();
    void sizePanels();
    void placePanels();
    void placeText();
    bool showsVisibleObject(int32_t layer) const;
    void nextLayer();

    bool expanded_ = false;
    std::vector<std::string> lines_;
    std::vector<std::string> shownLines_;
    corvane::platform::Font* shownFont_ = nullptr;
    int32_t rowsPerColumn_ = 0;
    int32_t columns_ = 1;
    int32_t columnStep_ = 0;
    std::unique_ptr<corvane::platform::Font> smallPrint_;  // for long expanded texts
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
    float gloryWidth_ = 0;
};

// The match's information tab while a match is on, else none.
InfoTab* activeInfoTab();

}  // namespace varnholt
