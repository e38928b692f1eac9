#include "game/ui/info_tab.h"

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/game_object.h"
#include "game/objects/player.h"

namespace varnholt {

using namespace corvane;

namespace {
const Color black{0, 0, 0, 1};
InfoTab* theInfoTab = nullptr;
constexpr float collapsedPanelWidth = 204;
constexpr float gloryTabWidth = 120;
}  // namespace

InfoTab* activeInfoTab() { return theInfoTab; }

InfoTab::InfoTab() {
    loadSprite(panelSprite_, L"infotab.png");
    panelSprite_.size = {1, 1};
    panelSprite_.position = {0, 0, 0};
    loadSprite(glorySprite_, L"glorytab.png");
    glorySprite_.size = {1, 1};
    glorySprite_.position = {0, 0, 0};
    GameMap* map = currentMap();
    showCell(map ? map->cellAt(0, 0) : nullptr);
    theInfoTab = this;
    pushCatcher(this);
}

InfoTab::~InfoTab() {
    if (theInfoTab == this) theInfoTab = nullptr;
}

bool InfoTab::showsVisibleObject(int32_t layer) const {
    if (!cell_) return false;
    GameObject* object = cell_->objectAt(layer);
    Player* viewer = currentPlayer();
    return object && viewer && object->isVisibleTo(*viewer);
}

void InfoTab::showCell(Cell* cell) {
    expanded_ = false;
    cell_ = cell;
    layer_ = 0;
    for (int32_t n = 2; n >= 0; --n) {
        if (showsVisibleObject(n)) {
            layer_ = n;
            break;
        }
    }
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
}

void InfoTab::showLines(const std::vector<std::string>& lines, bool expanded) {
    lines_ = lines;
    expanded_ = expanded;
    sizePanels();
    placePanels();
    placeText();
}

void InfoTab::sizePanels() {
    const Size client = clientSize();
    if (expanded_) {
        panelSprite_.scaleX = static_cast<float>(client.width) * 0.9f;
        panelSprite_.scaleY = static_cast<float>(client.height) * 0.9f;
        glorySprite_.scaleX = glorySprite_.scaleY = 0;
        return;
    }
    const float lineHeight = static_cast<float>(mediumFont().lineHeight());
    panelSprite_.scaleX = collapsedPanelWidth;
    panelSprite_.scaleY = static_cast<float>(lines_.size()) * lineHeight * 1.2f;
    glorySprite_.scaleX = gloryTabWidth;
    glorySprite_.scaleY = lineHeight * 1.2f;
}

void InfoTab::placePanels() {
    const Size client = clientSize();
    if (expanded_) {
        panelSprite_.position.x = static_cast<float>(client.width) * 0.05f;
        panelSprite_.position.y = static_cast<float>(client.height) * 0.05f;
        return;
    }
    if (cell_) {
        const Vec3 camera = cameraPosition();
        const int sx = static_cast<int>(cell_->pixelX() - camera.x);
        const int sy = static_cast<int>(cell_->pixelY() - camera.y);
        cellInLeftHalf_ = sx <= client.width / 2;
        cellInUpperHalf_ = sy <= client.height / 2;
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
        textRect_.left = static_cast<int>(panelSprite_.position.x + 40);
        textRect_.top = static_cast<int>(panelSprite_.position.y + 40);
        return;
    }
    textRect_.left = static_cast<int>(panelSprite_.position.x + 10);
    textRect_.top = static_cast<int>(panelSprite_.position.y + 5);
    gloryRect_.left = static_cast<int>(glorySprite_.position.x + 10);
    gloryRect_.top = static_cast<int>(glorySprite_.position.y + 1);
}

void InfoTab::snapPanelLeft() {
    if (!expanded_ && cellInUpperHalf_ && panelSprite_.position.x < static_cast<float>(clientSize().width / 2)) {
        panelSprite_.position.x = 0;
        placeText();
    }
}

void InfoTab::draw() {
    queueScreenSprite(panelSprite_);
    queueScreenSprite(glorySprite_);
    Font& font = mediumFont();
    int y = textRect_.top;
    for (const std::string& line : lines_)
        y += font.draw(std::string_view(line), textRect_.left, y, black);
    const int32_t glory = currentPlayer() ? currentPlayer()->glory : 0;
    if (!gloryShown_ || glory != shownGlory_) {
        gloryText_ = "Glory: ";
        appendInt(gloryText_, glory);
        shownGlory_ = glory;
        gloryShown_ = true;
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
            expanded_ = false;
            layer_ = 3;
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
    return expanded_;
}

}  // namespace varnholt
