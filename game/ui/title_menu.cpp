#include "game/ui/title_menu.h"

#include <cmath>

#include "corvane/application.h"
#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "game/content/map_file.h"
#include "game/content/map_list.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/saves/save_file.h"
#include "game/saves/save_folder.h"
#include "game/ui/seat_setup_menu.h"
#include "game/ui/settings_menu.h"

namespace varnholt {

using namespace corvane;

namespace {
constexpr int32_t playNowId = 0;
constexpr int32_t chooseMapId = 1;
constexpr int32_t continueId = 2;
constexpr int32_t versusComputerId = 3;
constexpr int32_t settingsId = 4;

// Pea Island, player 1 at the keyboard and player 2 the computer.
void startVersusComputer() {
    std::unique_ptr<GameMap> map = loadMap("peaisland.xml");
    if (map && map->playerCount() >= 2) map->player(2)->seat.computer = true;
    startMatch(std::move(map));
}
const Color black{0, 0, 0, 1};

// The panel picture (infotab.png) behind the menu and behind the selected
// item has a frame: a dark edge, a light rim and a gold line take the outer
// 8 of its 128 pixels on every side. What the frame holds must stay inside it.
constexpr float frameBorder = 8.0f / 128.0f;

// The frame's width on each side of a picture stretched to `size` pixels.
int frameWidth(int size) { return static_cast<int>(std::ceil(static_cast<float>(size) * frameBorder)); }

// The size of a stretched panel whose inside, within its frame, is `inside`.
int panelAround(int inside) { return static_cast<int>(std::ceil(static_cast<float>(inside) / (1 - 2 * frameBorder))); }
}  // namespace

TitleMenu::TitleMenu() : UIMenu(static_cast<Cell*>(nullptr)) {}

TitleMenu& openTitleMenu() { return openMenu<TitleMenu>(); }

bool TitleMenu::handleKey(KeyEvent e) {
    if (e.key == vk::Backspace) return true;
    return UIMenu::handleKey(e);
}

KeyHelp TitleMenu::keyHelp() const {
    return {{{L"Up, Down, wheel", L"move the selection"}, {L"Enter, left click", L"choose"}}};
}

void TitleMenu::addItems() {
    title_ = L"Varnholt";
    // The match the last session left unfinished, saved at its last turn start.
    if (autosaveExists()) addItem(L"Continue", continueId);
    addItem(L"Play Now!", playNowId);
    addItem(L"Versus Computer!", versusComputerId);
    addItem(L"Choose Map!", chooseMapId);
    addItem(L"Settings", settingsId);
    addItem(L"Exit", exitId);
}

void TitleMenu::choose(int32_t id) {
    switch (id) {
        case exitId: requestQuit(); break;
        case playNowId: startMatch(loadMap("peaisland.xml")); break;
        case versusComputerId: startVersusComputer(); break;
        case continueId: {
            // A match that loads closes this menu with everything else.
            std::string reason;
            if (!loadMatch(autosavePath(), reason)) consolePrint("Failed to load game autosave.xml: " + reason + ".");
            break;
        }
        case chooseMapId: openMenu<MapSelectionMenu>(); break;
        case settingsId: openMenu<SettingsMenu>(); break;
        default: break;
    }
}

void TitleMenu::layout() {
    const Size client = clientSize();
    left_ = 0;
    top_ = 0;
    right_ = client.width;
    bottom_ = client.height;
}

void TitleMenu::placeSprites() {
    loadSprite(backgroundSprite_, L"infotab.png");
    loadSprite(cursorSprite_, L"infotab.png");
    backgroundSprite_.position.z = -17;
    cursorSprite_.position.z = -18;
    if (backgroundSprite_.imageWidth > 0 && backgroundSprite_.imageHeight > 0) {
        backgroundSprite_.scaleX = static_cast<float>(right_) / backgroundSprite_.imageWidth;
        backgroundSprite_.scaleY = static_cast<float>(bottom_) / backgroundSprite_.imageHeight;
    }
    backgroundSprite_.position.x = static_cast<float>(left_);
    backgroundSprite_.position.y = static_cast<float>(top_);
}

TitleMenu::Lines TitleMenu::lineLayout() const {
    const int height = bottom_ - top_;
    const int titleHeight = largeFont().lineHeight();
    const int lineHeight = itemFont().lineHeight();
    const int lineCount = 1 + static_cast<int>(labels_.size());
    // The lines stand inside the background's frame, and the last keeps a
    // gap below it for the selection's box.
    const int roomTop = frameWidth(height), roomBottom = height - frameWidth(height);
    Lines lines;
    lines.gap = static_cast<int>(static_cast<float>(height) * 0.05f);
    int y = static_cast<int>(static_cast<float>(height) * 0.1f);
    // A longer list would run onto the frame or off the window: its lines
    // are then spread evenly inside the frame, and when even that is too
    // little room the list scrolls to keep the selected item in view.
    const int allLines = titleHeight + (lineCount - 1) * lineHeight;
    if (y + allLines + lineCount * lines.gap > roomBottom) {
        const int room = roomBottom - roomTop - allLines;
        lines.gap = room > 0 ? room / (lineCount + 1) : 0;
        y = roomTop + lines.gap;
        const int selectedBottom =
            y + titleHeight + lines.gap + (selectedIndex_ + 1) * (lineHeight + lines.gap) - lines.gap;
        if (selectedBottom > roomBottom - lines.gap) y -= selectedBottom - (roomBottom - lines.gap);
    }
    y += top_;
    for (int i = 0; i < lineCount; ++i) {
        lines.tops.push_back(y);
        y += (i == 0 ? titleHeight : lineHeight) + lines.gap;
    }
    return lines;
}

void TitleMenu::draw() {
    showPicture(backgroundSprite_);
    Font& font = itemFont();
    const Lines lines = lineLayout();
    largeFont().draw(title_, platform::TextRect{left_, lines.tops[0], right_, bottom_}, platform::TextCenter, black);
    for (size_t i = 0; i < labels_.size(); ++i) {
        const int top = lines.tops[i + 1];
        if (static_cast<int32_t>(i) == selectedIndex_) {
            // The selected item sits on a box of the panel image, put
            // before its label in case it is drawn at once.
            const platform::TextRect box = itemBox(i, lines);
            cursorSprite_.position.x = static_cast<float>(box.left);
            cursorSprite_.position.y = static_cast<float>(box.top);
            if (cursorSprite_.imageWidth > 0 && cursorSprite_.imageHeight > 0) {
                cursorSprite_.scaleX = static_cast<float>(box.right - box.left) / cursorSprite_.imageWidth;
                cursorSprite_.scaleY = static_cast<float>(box.bottom - box.top) / cursorSprite_.imageHeight;
            }
            showPicture(cursorSprite_);
        }
        font.draw(labels_[i], platform::TextRect{left_, top, right_, bottom_}, platform::TextCenter, labelColour(i));
    }
}

Color TitleMenu::labelColour(size_t) const { return black; }

Font& TitleMenu::itemFont() const { return largeFont(); }

void TitleMenu::showPicture(const GameSprite& sprite) { queueScreenSprite(sprite); }

platform::TextRect TitleMenu::itemBox(size_t index, const Lines& lines) const {
    int width = 0, textHeight = 0;
    itemFont().measure(labels_[index], width, textHeight);
    // Inside its frame the box holds the label and half a gap on every side.
    const int half = static_cast<int>(static_cast<float>(lines.gap) * 0.5f);
    const int boxWidth = panelAround(width + 2 * half), boxHeight = panelAround(textHeight + 2 * half);
    const int left = left_ + (right_ - left_ - boxWidth) / 2;
    const int top = lines.tops[index + 1] + (textHeight - boxHeight) / 2;
    return {left, top, left + boxWidth, top + boxHeight};
}

int32_t TitleMenu::itemAt(int32_t x, int32_t y) const {
    const Lines lines = lineLayout();
    for (size_t i = 0; i < labels_.size(); ++i) {
        const platform::TextRect box = itemBox(i, lines);
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return static_cast<int32_t>(i);
    }
    return -1;
}

void MapSelectionMenu::addItems() {
    title_ = L"Load Map";
    mapPaths_.clear();
    const std::vector<MapListEntry> entries = readMapList("maplist.xml");
    for (size_t i = 0; i < entries.size(); ++i) {
        mapPaths_[static_cast<int32_t>(i)] = entries[i].path;
        addItem(widen(entries[i].name), static_cast<int32_t>(i));
    }
    UIMenu::addItems();
}

void MapSelectionMenu::choose(int32_t id) {
    if (static_cast<uint32_t>(id) < mapPaths_.size()) {
        // Who plays each side is chosen first.
        std::unique_ptr<GameMap> map = loadMap(mapPaths_[id]);
        if (map)
            openMenu<SeatSetupMenu>(std::move(map));
        else
            startMatch(nullptr);  // says "Invalid map." and changes nothing
        return;
    }
    UIMenu::choose(id);
}

}  // namespace varnholt
