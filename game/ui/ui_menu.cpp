/*
 * Runs a vertical list of text items beside a map cell, from building the items to answering keys
 * and mouse. onActivate() fills the list before calling layout(), which needs the item count, and
 * placeSprites() then reads the box that layout() left in left_ and top_. Those positions are map
 * pixels; draw() and itemAt() convert between them and the picture with the camera. Clicks and
 * wheel notches become key events, so choosing and closing take one path through handleKey().
 * selectedIndex_ counts through the whole list, while firstShown_ is the item in the top row of
 * the box.
 */
#include "game/ui/ui_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/sound_effects.h"
#include "game/map/cell.h"
#include "game/objects/game_object.h"
#include "game/objects/object_watch.h"
#include "game/ui/info_tab.h"
#include "game/ui/overlay_sprites.h"
#include "game/ui/sound_cues.h"

namespace varnholt {

using namespace corvane;

namespace {
const Color enabledColour{1, 1, 1, 1};
const Color disabledColour{0.5f, 0.5f, 0.5f, 1};
}  // namespace

// Items wait for onActivate(), since a virtual call from a constructor would not reach a
// subclass's addItems(). anchor_ is set before loadSprites(), which puts the highlight there.
UIMenu::UIMenu(GameObject* owner) : owner_(owner, *this) {
    if (owner) anchorCell_ = owner->cell();
    if (anchorCell_) anchor_ = {anchorCell_->pixelX(), anchorCell_->pixelY(), 0};
    loadSprites();
}

UIMenu::UIMenu(Cell* cell) : anchorCell_(cell), owner_(nullptr, *this) {
    if (anchorCell_) anchor_ = {anchorCell_->pixelX(), anchorCell_->pixelY(), 0};
    loadSprites();
}

UIMenu::~UIMenu() = default;

void UIMenu::loadSprites() {
    loadMenuPointer(cursorSprite_, itemHeight_);
    loadSprite(backgroundSprite_, L"consolebg.png");
    backgroundSprite_.position.z = -21;
    // The scale doubles as the width of the box: layout() reads it back, so 100 gives a box 100
    // map pixels wide.
    backgroundSprite_.scaleX = 100;
    loadSprite(highlightSprite_, L"selected.png");
    highlightSprite_.position = {anchor_.x, anchor_.y, -11};
}

void loadMenuPointer(GameSprite& pointer, float size) {
    loadSprite(pointer, L"menuCursor.png");
    pointer.animated = true;
    pointer.position.z = -21;
    pointer.size = {size, size};
    showOneFrame(pointer, 32, 32);
}

void UIMenu::onActivate() {
    // A menu serving an object that is being destroyed is about to leave the
    // stack: it must not look at the game.
    if (lostItsOwner()) return;
    // selectedIndex_ is left alone, so the selection keeps its place in the list when the menu is
    // activated again.
    clearItems();
    addItems();
    layout();
    // Whatever closed above may have changed the cell the tab describes.
    if (InfoTab* tab = activeInfoTab()) tab->refreshCell();
}

void UIMenu::addItems() { addItem(L"Exit", exitId); }

// The groups hold indexes into items_, so both must be emptied together; a group left behind would
// make addItem() relabel the wrong item or reach past the end.
void UIMenu::clearItems() {
    items_.clear();
    labelGroups_.clear();
}

namespace {
std::wstring labelWithId(const std::wstring& label, int32_t id) { return label + L" (" + std::to_wstring(id) + L")"; }
}  // namespace

void UIMenu::addItem(const std::wstring& label, int32_t id, bool enabled) {
    // Items are told apart by their labels: where two labels are equal but
    // their IDs are not, each shows its ID ("Exit" stays as it is).
    const size_t index = items_.size();
    // For example, "Tank" with ID 3 added twice stays bare, and the group's bare list holds both
    // indexes. "Tank" with ID 5 then turns those two into "Tank (3)", empties the list and is
    // itself added as "Tank (5)". From then on the group is mixed, so another ID 3 gets its suffix
    // at once.
    const auto [found, isNew] = labelGroups_.try_emplace(label);
    LabelGroup& group = found->second;
    const bool othersDiffer = !isNew && (group.mixed || group.firstId != id);
    if (isNew) group.firstId = id;
    group.mixed = group.mixed || group.firstId != id;
    // The items still shown bare all have one ID: another one shows theirs.
    if (!group.bare.empty() && items_[group.bare.front()].id != id) {
        for (size_t i : group.bare)
            items_[i].label = labelWithId(label, items_[i].id);
        group.bare.clear();
    }
    const bool showsId = othersDiffer && id != exitId;
    if (!showsId && id != exitId) group.bare.push_back(index);
    items_.push_back({showsId ? labelWithId(label, id) : label, id, enabled});
}

const MenuItem* UIMenu::item(int32_t index) const {
    // The range check is what lets selectedItem() answer null for an empty menu, where index 0
    // names nothing.
    return index >= 0 && index < itemCount() ? &items_[static_cast<size_t>(index)] : nullptr;
}

int32_t UIMenu::idOf(const std::wstring& label) const {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [&label](const MenuItem& item) { return item.label == label; });
    // Labels are compared as shown, so one that has gained its ID is found only with the suffix. A
    // result of exitId can mean either an exit item or no match.
    return found == items_.end() ? exitId : found->id;
}

std::vector<std::wstring> UIMenu::labels() const {
    std::vector<std::wstring> shown;
    shown.reserve(items_.size());
    for (const MenuItem& item : items_)
        shown.push_back(item.label);
    return shown;
}

void UIMenu::layout() {
    if (GameObject* o = owner()) anchorCell_ = o->cell();
    // A list taller than the view shows as many items as fit and scrolls.
    const Size client = clientSize();
    // The cast drops a partly visible row: a view 470 high with items of 20 gives 23.5, so 23
    // items fit.
    const auto fitting = static_cast<int32_t>(static_cast<float>(client.height) / itemHeight_);
    // A view lower than one item still shows one; an empty list shows none and gets a box of
    // height 0.
    shownCount_ = std::min(itemCount(), std::max(fitting, 1));
    const float boxHeight = static_cast<float>(shownCount_) * itemHeight_;
    backgroundSprite_.scaleY = boxHeight;
    const int32_t boxWidth = static_cast<int32_t>(backgroundSprite_.scaleX);
    if (anchorCell_) {
        // All in map pixels: the view is the window through the camera.
        const Vec3 camera = cameraPosition();
        const PixelRect view{static_cast<int32_t>(camera.x), static_cast<int32_t>(camera.y), client.width,
                             client.height};
        const PixelRect cell{static_cast<int32_t>(anchorCell_->pixelX()), static_cast<int32_t>(anchorCell_->pixelY()),
                             tileSize, tileSize};
        keepClear_.clear();
        addPlacesToKeepClear(keepClear_);
        // The pointer stands in a column left of the box. Unless something
        // is in the way, the box opens from the middle of the cell.
        const auto pointer = static_cast<int32_t>(itemHeight_);
        const int32_t middle = tileSize / 2;
        // The rectangle placed includes the pointer's column, so the pointer is kept inside the
        // view and off the kept-clear places too. Its width is added back below to get the left
        // edge of the box itself.
        const PixelRect box = placeMenu(view, cell, cell.left + middle - pointer, cell.top + middle, pointer + boxWidth,
                                        static_cast<int32_t>(boxHeight), std::span<const PixelRect>(keepClear_));
        left_ = box.left + pointer;
        top_ = box.top;
    } else {
        left_ = 0;
        top_ = 0;
    }
    right_ = left_ + boxWidth;
    bottom_ = top_ + static_cast<int32_t>(boxHeight);
    scrollToSelection();
}

void UIMenu::addPlacesToKeepClear(std::vector<PixelRect>&) const {}

void UIMenu::placeSprites() {
    backgroundSprite_.position.x = static_cast<float>(left_);
    backgroundSprite_.position.y = static_cast<float>(top_);
    cursorSprite_.position.x = static_cast<float>(left_) - itemHeight_;
    cursorSprite_.position.y =
        static_cast<float>(top_) + static_cast<float>(selectedIndex_ - firstShown_) * itemHeight_;
}

void UIMenu::scrollToSelection() {
    if (shownCount_ <= 0) {
        firstShown_ = 0;
        return;
    }
    if (selectedIndex_ < firstShown_) firstShown_ = selectedIndex_;
    // The selection becomes the last row shown: with 4 rows from item 0, selecting item 4 makes
    // item 1 the first.
    if (selectedIndex_ >= firstShown_ + shownCount_) firstShown_ = selectedIndex_ - shownCount_ + 1;
    // Keeps the box full after the list has shrunk or the view has grown: 10 items with 4 shown
    // allow a first item from 0 to 6.
    firstShown_ = std::clamp(firstShown_, 0, std::max(itemCount() - shownCount_, 0));
}

void UIMenu::moveCursor(int, int dy) {
    selectedIndex_ += dy;
    // In an empty menu index 0 is out of range too; leaving 0 out avoids dividing zero by zero
    // below.
    if ((selectedIndex_ < 0 || selectedIndex_ >= itemCount()) && selectedIndex_ != 0) {
        // Wraps by one list length in the direction it left the list.
        const float s = static_cast<float>(selectedIndex_);
        // With 5 items, -1 becomes 5 - 1 = 4 and 5 becomes -5 + 5 = 0. One length is added or
        // taken away, so a step must not overshoot the list by more than that.
        selectedIndex_ = static_cast<int32_t>(static_cast<float>(itemCount()) * s / std::fabs(s) * -1 + s);
    }
    scrollToSelection();
    cursorSprite_.position.y =
        static_cast<float>(selectedIndex_ - firstShown_) * itemHeight_ + static_cast<float>(top_);
}

// Only leaving is handled here; other IDs do nothing unless a subclass overrides this.
void UIMenu::choose(int32_t id) {
    if (id == exitId) popCatcher();
}

// Does not look at the item's enabled flag; handleKey() checks that before calling.
void UIMenu::chooseSelected() {
    if (const MenuItem* selected = selectedItem()) choose(selected->id);
}

void UIMenu::draw() {
    if (owner_.wasGiven()) {
        GameObject* o = owner();
        // Without its owner the menu draws nothing, and the cell is not looked at.
        if (!o) return;
        anchorCell_ = o->cell();
    }
    if (anchorCell_ && (anchorCell_->pixelX() != anchor_.x || anchorCell_->pixelY() != anchor_.y)) {
        // The owner moved: follow it.
        layout();
        placeSprites();
        // A move by nothing leaves the selection alone but runs the scrolling and pointer
        // placement, including what a subclass adds to moveCursor().
        moveCursor(0, 0);
        // Remembered last, so that the next frame finds the anchor unchanged and skips the layout.
        anchor_ = {anchorCell_->pixelX(), anchorCell_->pixelY(), 0};
        highlightSprite_.position = {anchor_.x, anchor_.y, -11};
    }
    drawOverlayWorldSprite(highlightSprite_);
    drawOverlayWorldSprite(backgroundSprite_);
    drawOverlayWorldSprite(cursorSprite_);
    const Vec3 camera = cameraPosition();
    int x = static_cast<int>(static_cast<float>(left_) - camera.x);
    int y = static_cast<int>(static_cast<float>(top_) - camera.y);
    Font& font = mediumFont();
    const auto end = std::min(static_cast<size_t>(firstShown_ + shownCount_), items_.size());
    // Rows advance by what font.draw() returns, whereas the pointer and itemAt() count in
    // itemHeight_; the two have to agree for the pointer to stand beside its label.
    for (auto i = static_cast<size_t>(std::max(firstShown_, 0)); i < end; ++i)
        y += font.draw(items_[i].label, x, y, items_[i].enabled ? enabledColour : disabledColour);
}

bool UIMenu::handleKey(KeyEvent e) {
    switch (e.key) {
        case vk::Backspace:
            playSound("menu_cancel");
            popCatcher();
            return true;
        case vk::Enter:
            if (const MenuItem* selected = selectedItem(); selected && selected->enabled) {
                playSound("menu_choose");
                chooseSelected();
            } else {
                refuseOrder();
            }
            return true;
        // Sideways keys do nothing in a vertical list but still count as handled.
        case vk::Left:
        case vk::Right: return true;
        case vk::Up:
            playSound("menu_move");
            moveCursor(0, -1);
            return true;
        case vk::Down:
            playSound("menu_move");
            moveCursor(0, 1);
            return true;
        default: return false;
    }
}

bool UIMenu::handleMouse(const MouseEvent& e) {
    switch (e.kind) {
        case MouseEvent::Kind::Move:
        case MouseEvent::Kind::LeftClick: {
            const int32_t item = itemAt(e.x, e.y);
            // A point beside the items is still taken by the menu, and a left click there chooses
            // nothing.
            if (item < 0) return true;
            // Selecting by mouse goes past handleKey(), so it makes no "menu_move" sound, unlike
            // the wheel.
            if (item != selectedIndex_) selectItem(item);
            if (e.kind == MouseEvent::Kind::LeftClick) handleKey(KeyEvent{vk::Enter, 1, true});
            return true;
        }
        case MouseEvent::Kind::RightClick: handleKey(KeyEvent{vk::Backspace, 1, true}); return true;
        case MouseEvent::Kind::Wheel: {
            // The selection keys never close a menu, so the menu is still here.
            const KeyEvent step = wheelKey(e.wheel > 0);
            for (int32_t notch = 0; notch < std::abs(e.wheel); ++notch)
                handleKey(step);
            return true;
        }
        case MouseEvent::Kind::Leave: return false;
    }
    return false;
}

KeyHelp UIMenu::keyHelp() const {
    return {{{L"Up, Down, wheel", L"move the selection"},
             {L"Enter, left click", L"choose (not the grey items)"},
             {L"Backspace, right click", L"close the menu"}}};
}

KeyEvent UIMenu::wheelKey(bool up) const { return KeyEvent{up ? vk::Up : vk::Down, 1, true}; }

int32_t UIMenu::itemAt(int32_t x, int32_t y) const {
    const Vec3 camera = cameraPosition();
    const float worldX = static_cast<float>(x) + camera.x, worldY = static_cast<float>(y) + camera.y;
    // A point just above the box has to be refused here: the cast below rounds towards zero and
    // would put it in row 0.
    if (itemHeight_ <= 0 || worldY < static_cast<float>(top_)) return -1;
    // The box shows `shownCount_` items from `firstShown_`.
    const auto row = static_cast<int32_t>((worldY - static_cast<float>(top_)) / itemHeight_);
    if (row >= shownCount_) return -1;
    // With top_ at 100 and items of 20, a point at 145 is in row 2; if the box starts at item 3,
    // that is item 5.
    const int32_t index = firstShown_ + row;
    const MenuItem* shown = item(index);
    if (!shown) return -1;
    // From the pointer's column left of the box to the end of the box or of
    // the label, which may run past it.
    int width = 0, height = 0;
    mediumFont().measure(shown->label, width, height);
    const float right = static_cast<float>(std::max(right_, left_ + width));
    if (worldX < static_cast<float>(left_) - itemHeight_ || worldX >= right) return -1;
    return index;
}

// Passes the distance rather than the index, so that a subclass's moveCursor() takes part; for an
// index inside the list it never wraps.
void UIMenu::selectItem(int32_t index) { moveCursor(0, index - selectedIndex_); }

}  // namespace varnholt
