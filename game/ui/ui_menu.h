#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "corvane/input_stack.h"
#include "corvane/math.h"
#include "corvane/sprite.h"
#include "game/objects/object_watch.h"
#include "game/ui/menu_placement.h"
#include "game/ui/ui_element.h"

namespace varnholt {

class Cell;
class GameObject;

// One line of a menu.
struct MenuItem {
    // As shown: with " (ID)" after it where another item has the same label
    // and another ID.
    std::wstring label;
    // What choose() is given.
    int32_t id = 0;
    // A grey item cannot be chosen.
    bool enabled = true;
};

// The base of every menu: a vertical list of text items in a small box beside
// a map cell, with an animated pointer, wrap-around selection, Enter to
// choose, Backspace to close, and items that can be shown grey. A list taller
// than the view shows the items that fit and scrolls with the selection.
//
// Menus are made with openMenu<T>(...), which constructs the menu (loading
// its pictures), opens it on the input stack, which owns it from then on and
// activates it (the items are built and laid out), and places its sprites. A
// menu with an owner object is tied to it: when the owner is destroyed the
// menu leaves the stack at once.
class UIMenu : public UIElement {
public:
    static constexpr int32_t exitId = -1;

    explicit UIMenu(GameObject* owner);
    explicit UIMenu(Cell* cell);
    ~UIMenu() override;

    bool handleKey(corvane::KeyEvent e) override;
    // The item under the pointer is selected and a left click chooses it
    // (Enter); a right click is Backspace; the wheel moves the selection. The
    // menu takes the whole mouse, as it takes the arrow keys.
    bool handleMouse(const corvane::MouseEvent& e) override;
    void draw() override;
    corvane::KeyHelp keyHelp() const override;
    // Rebuilds the items from the game as it stands now.
    void onActivate() override;
    virtual void addItems();
    virtual void clearItems();
    virtual void layout();
    virtual void placeSprites();
    virtual void moveCursor(int dx, int dy);
    virtual void choose(int32_t id);

    // The index of the item under a point of the picture, or -1.
    virtual int32_t itemAt(int32_t x, int32_t y) const;
    // Selects an item as the arrow keys would have.
    virtual void selectItem(int32_t index);

    void addItem(const std::wstring& label, int32_t id, bool enabled = true);
    void chooseSelected();

    // Read by the tests and the subclasses.
    const std::vector<MenuItem>& items() const { return items_; }
    int32_t itemCount() const { return static_cast<int32_t>(items_.size()); }
    // The item at `index`, or none.
    const MenuItem* item(int32_t index) const;
    // The selected item, or none (a menu without items).
    const MenuItem* selectedItem() const { return item(selectedIndex_); }
    // The ID of the item that shows `label`; exitId when none does.
    int32_t idOf(const std::wstring& label) const;
    // The labels as shown, in order: a copy, for the tests.
    std::vector<std::wstring> labels() const;
    // The items in the box: `shownCount` of them from `firstShown`.
    int32_t firstShown() const { return firstShown_; }
    int32_t shownCount() const { return shownCount_; }
    int32_t selectedIndex() const { return selectedIndex_; }
    int32_t left() const { return left_; }
    int32_t top() const { return top_; }
    int32_t right() const { return right_; }
    int32_t bottom() const { return bottom_; }
    const corvane::GameSprite& cursorSprite() const { return cursorSprite_; }
    const corvane::GameSprite& backgroundSprite() const { return backgroundSprite_; }
    // The object the menu serves; none for menus without one, and none once
    // it is being destroyed.
    GameObject* owner() const { return owner_.get(); }
    // It was opened for an object that is being destroyed: it is about to
    // leave the stack.
    bool lostItsOwner() const { return owner_.wasGiven() && !owner_.get(); }
    Cell* anchorCell() const { return anchorCell_; }

protected:
    // What the box must not cover, in map pixels: layout() opens it beside
    // its cell where it covers none of them, always inside the view (see
    // placeMenu). Nothing, unless a menu says otherwise.
    virtual void addPlacesToKeepClear(std::vector<PixelRect>& places) const;
    // The keys one notch of the wheel stands for, up and down.
    virtual corvane::KeyEvent wheelKey(bool up) const;

    corvane::GameSprite cursorSprite_;
    corvane::GameSprite backgroundSprite_;
    corvane::GameSprite highlightSprite_;
    int32_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    int32_t selectedIndex_ = 0;
    int32_t firstShown_ = 0;
    int32_t shownCount_ = 0;
    float itemHeight_ = 20;
    corvane::Vec3 anchor_;
    Cell* anchorCell_ = nullptr;

private:
    // Moves the shown part of the list so that the selected item is in it.
    void scrollToSelection();
    void loadSprites();

    std::vector<MenuItem> items_;
    // The items added with one label, so that adding an item looks only at
    // those that may change: the first ID given the label, whether another
    // came since, and the items still shown without their ID (all of one ID;
    // "Exit" items, which never show theirs, are left out).
    struct LabelGroup {
        int32_t firstId = 0;
        bool mixed = false;
        std::vector<size_t> bare;
    };
    std::unordered_map<std::wstring, LabelGroup> labelGroups_;
    ServedObject<GameObject> owner_;
    // What layout() keeps the box off, kept between layouts (a menu that
    // follows a walking unit lays itself out at every step).
    std::vector<PixelRect> keepClear_;
};

// Constructs a menu, opens it on the input stack and places its sprites. The
// input stack owns it; the reference is valid while it stays there.
template <class Menu, class... Args>
Menu& openMenu(Args&&... args) {
    Menu& menu = corvane::openCatcher<Menu>(std::forward<Args>(args)...);
    menu.placeSprites();
    return menu;
}

// The animated menu pointer ("menuCursor.png"), one 32-pixel frame of it
// shown `size` pixels square.
void loadMenuPointer(corvane::GameSprite& pointer, float size);

}  // namespace varnholt
