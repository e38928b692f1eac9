#pragma once

#include <cstdint>

#include "corvane/sprite.h"
#include "game/ui/ui_element.h"

namespace varnholt {

class Cell;

// The marker the player moves over the map. The main map cursor opens the
// menu of what stands under it; the other cursors (moving, targeting,
// developer) derive from it. A cursor goes on the input stack when it is made.
class GameCursor : public UIElement {
public:
    // Puts itself on cell (0, 0) and on the input stack, which owns it.
    GameCursor();
    ~GameCursor() override;

    bool handleKey(corvane::KeyEvent e) override;
    void draw() override;
    // On top again: what closed above may have changed the cell the
    // information tab describes.
    void onActivate() override;
    void open() override;
    // Moves by whole cells, clamped to the map; scrolls the view so that the
    // cell under the cursor is in it (a tile ahead at the top and left edges)
    // and shows the new cell in the information tab.
    virtual void moveBy(float dx, float dy);
    // Opens the menu of the top object under the cursor the player can see.
    virtual void confirm();

    void moveTo(int32_t column, int32_t row);
    int32_t column() const { return column_; }
    int32_t row() const { return row_; }
    // The cell under the cursor; none on a map without cells.
    Cell* cell() const;
    const corvane::GameSprite& cursorSprite() const { return cursorSprite_; }

protected:
    // For derived cursors: no set-up; they call open() themselves.
    struct Deferred {};
    explicit GameCursor(Deferred) {}

    corvane::GameSprite cursorSprite_;
    corvane::GameSprite selectionSprite_;
    int32_t column_ = 0;
    int32_t row_ = 0;

private:
    void computeCell();
    void scrollToCell();
};

// The match's main map cursor while a match is on, else none.
GameCursor* mainMapCursor();
void setMainMapCursor(GameCursor* cursor);

// Opens the menu an object offers the current player (units and buildings to
// their owner, terrain otherwise); defined with the menus.
void openMenuFor(class GameObject& object);
// Opens the card menu for a cell; defined with the card menu.
void openCardMenu(Cell* cell);

}  // namespace varnholt
