#include "game/ui/full_screen_menu.h"

#include <cmath>
#include <utility>

#include "corvane/draw_state.h"
#include "corvane/screen_state.h"

namespace varnholt {

using namespace corvane;

namespace {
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

FullScreenMenu::FullScreenMenu(std::wstring title) : UIMenu(static_cast<Cell*>(nullptr)), title_(std::move(title)) {}

bool FullScreenMenu::handleKey(KeyEvent e) {
    if (e.key == vk::Backspace) return true;
    return UIMenu::handleKey(e);
}

KeyHelp FullScreenMenu::keyHelp() const {
    return {{{L"Up, Down, wheel", L"move the selection"}, {L"Enter, left click", L"choose"}}};
}

void FullScreenMenu::layout() {
    const Size client = clientSize();
    left_ = 0;
    top_ = 0;
    right_ = client.width;
    bottom_ = client.height;
}

void FullScreenMenu::placeSprites() {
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

FullScreenMenu::Lines FullScreenMenu::lineLayout() const {
    const int height = bottom_ - top_;
    const int titleHeight = largeFont().lineHeight();
    const int lineHeight = itemFont().lineHeight();
    const int lineCount = 1 + itemCount();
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
        // The last item's selection box reaches below its line by about half
        // its frame and gap: narrower gaps until it stays inside the frame.
        const auto boxBelow = [lineHeight](int gap) { return (panelAround(lineHeight + gap) - lineHeight + 1) / 2; };
        while (lines.gap > 0 && roomTop + allLines + lineCount * lines.gap + boxBelow(lines.gap) > roomBottom)
            --lines.gap;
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

void FullScreenMenu::draw() {
    showPicture(backgroundSprite_);
    Font& font = itemFont();
    const Lines lines = lineLayout();
    largeFont().draw(title_, platform::TextRect{left_, lines.tops[0], right_, bottom_}, platform::TextCenter, black);
    for (size_t i = 0; i < items().size(); ++i) {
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
        font.draw(items()[i].label, platform::TextRect{left_, top, right_, bottom_}, platform::TextCenter,
                  labelColour(i));
    }
}

Color FullScreenMenu::labelColour(size_t) const { return black; }

Font& FullScreenMenu::itemFont() const { return largeFont(); }

void FullScreenMenu::showPicture(const GameSprite& sprite) { queueScreenSprite(sprite); }

platform::TextRect FullScreenMenu::itemBox(size_t index, const Lines& lines) const {
    int width = 0, textHeight = 0;
    itemFont().measure(items()[index].label, width, textHeight);
    // Inside its frame the box holds the label and half a gap on every side.
    const int half = static_cast<int>(static_cast<float>(lines.gap) * 0.5f);
    const int boxWidth = panelAround(width + 2 * half), boxHeight = panelAround(textHeight + 2 * half);
    const int left = left_ + (right_ - left_ - boxWidth) / 2;
    const int top = lines.tops[index + 1] + (textHeight - boxHeight) / 2;
    return {left, top, left + boxWidth, top + boxHeight};
}

int32_t FullScreenMenu::itemAt(int32_t x, int32_t y) const {
    const Lines lines = lineLayout();
    for (size_t i = 0; i < items().size(); ++i) {
        const platform::TextRect box = itemBox(i, lines);
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace varnholt
