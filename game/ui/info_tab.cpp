/*
 * Shows a panel that describes one layer of a cell and a strip with the current player's glory. A
 * change of cell, layer or view goes through refresh, whose order matters: the lines are filled,
 * then wrapped and the panels sized, then the panels placed, then the text set inside them, each
 * step using results of the ones before. showLines joins in after the filling, with lines handed
 * to it. Shift opens the long view and then walks down the layers, and Backspace closes it. draw
 * lays nothing out again except the glory strip, when the number has changed.
 */
#include "game/ui/info_tab.h"

#include <algorithm>
#include <cmath>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/game_object.h"
#include "game/objects/player.h"
#include "game/ui/building_lines.h"
#include "game/ui/overlay_sprites.h"
#include "game/ui/text_wrap.h"

namespace varnholt {

using namespace corvane;

namespace {
const Color black{0, 0, 0, 1};
InfoTab* theInfoTab = nullptr;
constexpr float collapsedPanelWidth = 204;
constexpr float smallestGloryTabWidth = 120;
// Where the text starts inside the panels.
constexpr int collapsedInsetX = 10, collapsedInsetY = 5, expandedInset = 40, gloryInsetX = 10, gloryInsetY = 1;
// The glory strip's picture ends in a coin, from this fraction of its width on.
constexpr float gloryCoinStart = 0.82f;
constexpr int columnGap = 20;
constexpr int smallPrintHeight = 14;
}  // namespace

// Only while on the stack: a tab taken off while a key is handled lives on
// until the key is done, describing a match that may be gone.
InfoTab* activeInfoTab() { return theInfoTab && isOnStack(theInfoTab) ? theInfoTab : nullptr; }

InfoTab::InfoTab() {
    shownFont_ = &mediumFont();
    loadSprite(panelSprite_, L"infotab.png");
    panelSprite_.size = {1, 1};
    panelSprite_.position = {0, 0, 0};
    loadSprite(glorySprite_, L"glorytab.png");
    glorySprite_.size = {1, 1};
    glorySprite_.position = {0, 0, 0};
    GameMap* map = currentMap();
    // Starts at the map's first cell; without a map the cell is null and the panel has no lines.
    // The sprites must be set up by now, because showCell sizes and places them.
    showCell(map ? map->cellAt(0, 0) : nullptr);
    theInfoTab = this;
}

InfoTab::~InfoTab() {
    // A newer tab may have taken the pointer already; it must not be cleared by an older one going
    // away.
    if (theInfoTab == this) theInfoTab = nullptr;
}

bool InfoTab::showsVisibleObject(int32_t layer) const {
    if (!cell_) return false;
    GameObject* object = cell_->objectAt(layer);
    Player* viewer = viewingPlayer();
    return object && viewer && object->isVisibleTo(*viewer);
}

int32_t InfoTab::topVisibleLayer() const {
    // From the unit layer down to the terrain. 0 is also the answer when nothing is visible, so it
    // does not promise that there is something to see.
    for (int32_t n = 2; n >= 0; --n)
        if (showsVisibleObject(n)) return n;
    return 0;
}

void InfoTab::showCell(Cell* cell) {
    expanded_ = false;
    cell_ = cell;
    layer_ = topVisibleLayer();
    refresh();
}

void InfoTab::refreshCell() {
    // The short view returns to the topmost visible layer. The long view keeps the layer being
    // read until that is no longer visible.
    if (!expanded_ || !showsVisibleObject(layer_)) layer_ = topVisibleLayer();
    refresh();
}

void InfoTab::refresh() {
    fillLines();
    sizePanels();
    placePanels();
    placeText();
}

void InfoTab::fillLines() {
    lines_.clear();
    GameObject* object = cell_ ? cell_->objectAt(layer_) : nullptr;
    if (!object) return;
    if (expanded_)
        object->describeFully(lines_);
    else
        object->describe(lines_);
    // The long view lists the products in full already.
    if (const auto* building = dynamic_cast<const Building*>(object))
        addBuildingLines(*building, viewingPlayer(), !expanded_, lines_);
}

// The cell and layer stay as they are, so the next refresh replaces these lines with the cell's
// own.
void InfoTab::showLines(const std::vector<std::string>& lines, bool expanded) {
    lines_ = lines;
    expanded_ = expanded;
    sizePanels();
    placePanels();
    placeText();
}

void InfoTab::layoutText() {
    Font& medium = mediumFont();
    columns_ = 1;
    if (!expanded_) {
        shownFont_ = &medium;
        // 204 - 2 * 10 = 184 pixels for a row.
        shownLines_ = wrapLines(lines_, medium, static_cast<int>(collapsedPanelWidth) - 2 * collapsedInsetX);
        // 0 tells draw that there is one column without a limit; the panel's height follows the
        // number of lines.
        rowsPerColumn_ = 0;
        return;
    }
    // A long description (a building that makes many kinds of unit) gets two
    // columns, and smaller print if two are not enough.
    const Size client = clientSize();
    // The same 0.9 as in sizePanels, less the inset on both sides: a window of 1000 by 800 leaves
    // 820 by 640 for text.
    const int width = static_cast<int>(static_cast<float>(client.width) * 0.9f) - 2 * expandedInset;
    const int height = static_cast<int>(static_cast<float>(client.height) * 0.9f) - 2 * expandedInset;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Font* font = &medium;
        if (attempt == 2) {
            // Made when first needed and kept, since shownFont_ goes on pointing to it.
            if (!smallPrint_) smallPrint_ = createFont(smallPrintHeight, L"Consolas");
            font = smallPrint_.get();
        }
        const int columns = attempt == 0 ? 1 : 2;
        // With a width of 820, two columns get (820 - 20) / 2 = 400 each, and the second starts
        // 420 to the right of the first.
        const int columnWidth = (width - (columns - 1) * columnGap) / columns;
        std::vector<std::string> wrapped = wrapLines(lines_, *font, columnWidth);
        // At least 1, because draw divides by this number and takes 0 for the short view.
        const int rows = std::max(1, height / std::max(1, font->lineHeight()));
        // The third attempt is accepted even if it does not fit, so the loop always sets a layout;
        // draw leaves out the rows beyond the last column.
        if (static_cast<int>(wrapped.size()) <= rows * columns || attempt == 2) {
            shownFont_ = font;
            shownLines_ = std::move(wrapped);
            rowsPerColumn_ = rows;
            columns_ = columns;
            columnStep_ = columnWidth + columnGap;
            return;
        }
    }
}

bool InfoTab::updateGloryText() {
    const int32_t glory = currentPlayer() ? currentPlayer()->glory : 0;
    // gloryShown_ makes the first call write the text even if the glory equals the starting value
    // of shownGlory_.
    if (gloryShown_ && glory == shownGlory_) return false;
    gloryText_ = "Glory: ";
    appendInt(gloryText_, glory);
    shownGlory_ = glory;
    gloryShown_ = true;
    gloryWidth_ = gloryTabWidth();
    return true;
}

float InfoTab::gloryTabWidth() const {
    // The strip grows with its line, so that the number keeps clear of the coin.
    int width = 0, height = 0;
    mediumFont().measure(std::string_view(gloryText_), width, height);
    // A text 90 wide needs (10 + 90 + 4) / 0.82, rounded up to 127. One of 80 would need 115 and
    // gets the smallest width, 120.
    const float needed = std::ceil(static_cast<float>(gloryInsetX + width + 4) / gloryCoinStart);
    return std::max(smallestGloryTabWidth, needed);
}

void InfoTab::sizePanels() {
    // First, because the short panel's height below is counted from the wrapped lines.
    layoutText();
    updateGloryText();
    fitGloryTab();
    const Size client = clientSize();
    const float lineHeight = static_cast<float>(mediumFont().lineHeight());
    // The glory strip stays while the panel is expanded, so that its line
    // still stands on it.
    glorySprite_.scaleY = lineHeight * 1.2f;
    if (expanded_) {
        panelSprite_.scaleX = static_cast<float>(client.width) * 0.9f;
        panelSprite_.scaleY = static_cast<float>(client.height) * 0.9f;
        return;
    }
    panelSprite_.scaleX = collapsedPanelWidth;
    // Rows are drawn one line height apart, and the extra fifth is the space around them: 5 lines
    // of 16 give 96, of which 80 are text.
    panelSprite_.scaleY = static_cast<float>(shownLines_.size()) * lineHeight * 1.2f;
}

void InfoTab::fitGloryTab() {
    // A strip at the right edge keeps to it as it grows or shrinks.
    const float clientWidth = static_cast<float>(clientSize().width);
    // Asked before the width changes, with half a pixel allowed for rounding. In a window of 800,
    // a strip of 120 at 680 that grows to 127 moves to 673.
    const bool atRight =
        glorySprite_.position.x > 0 && glorySprite_.position.x + glorySprite_.scaleX >= clientWidth - 0.5f;
    glorySprite_.scaleX = gloryWidth_;
    if (atRight) glorySprite_.position.x = clientWidth - gloryWidth_;
    // draw calls this without placeText, so the text has to move along here.
    gloryRect_.left = static_cast<int>(glorySprite_.position.x + gloryInsetX);
}

void InfoTab::placePanels() {
    const Size client = clientSize();
    if (expanded_) {
        // Half of the tenth that the panel leaves free, which centres it.
        panelSprite_.position.x = static_cast<float>(client.width) * 0.05f;
        panelSprite_.position.y = static_cast<float>(client.height) * 0.05f;
        return;
    }
    if (cell_) {
        const Vec3 camera = cameraPosition();
        const int sx = static_cast<int>(cell_->pixelX() - camera.x);
        const int sy = static_cast<int>(cell_->pixelY() - camera.y);
        // Kept in members, as snapPanelLeft and nextLayer ask for them later.
        cellInLeftHalf_ = sx <= client.width / 2;
        cellInUpperHalf_ = sy <= client.height / 2;
        // The panel lies at the bottom and the strip at the top, so only the one in the cell's
        // half moves, to the side away from the cell. In a window of 800 by 600, a cell at (100,
        // 500) sends the panel to x = 596, and one at (700, 100) sends the strip to 0. The other
        // keeps its x.
        if (cellInLeftHalf_ && !cellInUpperHalf_)
            panelSprite_.position.x = static_cast<float>(client.width) - panelSprite_.scaleX;
        else if (cellInLeftHalf_ && cellInUpperHalf_)
            glorySprite_.position.x = static_cast<float>(client.width) - glorySprite_.scaleX;
        else if (!cellInUpperHalf_)
            panelSprite_.position.x = 0;
        else
            glorySprite_.position.x = 0;
    }
    panelSprite_.position.y = static_cast<float>(client.height) - panelSprite_.scaleY;
    glorySprite_.position.y = 0;
}

void InfoTab::placeText() {
    if (expanded_) {
        textRect_.left = static_cast<int>(panelSprite_.position.x + expandedInset);
        textRect_.top = static_cast<int>(panelSprite_.position.y + expandedInset);
        return;
    }
    textRect_.left = static_cast<int>(panelSprite_.position.x + collapsedInsetX);
    textRect_.top = static_cast<int>(panelSprite_.position.y + collapsedInsetY);
    gloryRect_.left = static_cast<int>(glorySprite_.position.x + gloryInsetX);
    gloryRect_.top = static_cast<int>(glorySprite_.position.y + gloryInsetY);
}

void InfoTab::snapPanelLeft() {
    // For a cell in the upper half placePanels leaves the panel's x alone, so it may still have
    // the long view's margin, 40 in a window of 800. This takes it back to the edge.
    if (!expanded_ && cellInUpperHalf_ && panelSprite_.position.x < static_cast<float>(clientSize().width / 2)) {
        panelSprite_.position.x = 0;
        placeText();
    }
}

void InfoTab::draw() {
    // Glory can change without a refresh, so it is compared at each drawing.
    if (updateGloryText()) fitGloryTab();
    drawOverlaySprite(panelSprite_);
    drawOverlaySprite(glorySprite_);
    Font& font = *shownFont_;
    const size_t shown = rowsPerColumn_ > 0 ? static_cast<size_t>(rowsPerColumn_ * columns_) : shownLines_.size();
    for (size_t i = 0; i < shownLines_.size() && i < shown; ++i) {
        const int column = rowsPerColumn_ > 0 ? static_cast<int>(i) / rowsPerColumn_ : 0;
        const int row = rowsPerColumn_ > 0 ? static_cast<int>(i) % rowsPerColumn_ : static_cast<int>(i);
        font.draw(std::string_view(shownLines_[i]), textRect_.left + column * columnStep_,
                  textRect_.top + row * font.lineHeight(), black);
    }
    font.draw(std::string_view(gloryText_), gloryRect_.left, gloryRect_.top, black);
}

void InfoTab::nextLayer() {
    // Layer 3 never holds anything: after the wrap the search goes on at the
    // unit layer. Two rounds find anything there is; a cell with nothing
    // visible ends at the terrain layer.
    bool found = false;
    for (int step = 0; step < 8 && !found; ++step) {
        --layer_;
        if (layer_ < 0) {
            // Going past the terrain closes the long view, so repeated Shift ends in the short
            // one.
            expanded_ = false;
            layer_ = 3;
            // Done before refresh, which would keep the long view's x for a cell in the upper
            // half.
            if (cellInUpperHalf_ && panelSprite_.position.x < static_cast<float>(clientSize().width / 2))
                panelSprite_.position.x = 0;
        }
        found = showsVisibleObject(layer_);
    }
    if (!found) layer_ = 0;
    refresh();
}

bool InfoTab::handleKey(KeyEvent e) {
    if (e.key == vk::Shift) {
        // The first Shift opens the layer already shown; the next ones move on from it.
        if (!expanded_) {
            expanded_ = true;
            refresh();
        } else {
            nextLayer();
        }
        return true;
    }
    if (e.key == vk::Backspace && expanded_) {
        expanded_ = false;
        refresh();
        return true;
    }
    // While the long view is open other keys count as handled; the short view lets them pass,
    // Backspace included.
    return expanded_;
}

}  // namespace varnholt
