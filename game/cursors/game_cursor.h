#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/screen_state.h"
#include "corvane/sprite.h"
#include "game/map/range_search.h"
#include "game/ui/ui_element.h"

namespace varnholt {

class Cell;

// The marker the player moves over the map: the cell it stands on is its
// state, and its pictures are placed from it. The main map cursor
// (MapCursor) and the cursors that aim (moving, targeting, developer) derive
// from it. Cursors are opened with openCatcher<T>(...).
class GameCursor : public UIElement {
public:
    // What Backspace does: pass on to the catcher below (the main cursor's
    // information tab, or the menu that opened a cursor and so closes it) or
    // close the cursor.
    enum class Backspace { PassesOn, Closes };

    // On cell (0, 0).
    explicit GameCursor(Backspace backspace = Backspace::PassesOn);

    bool handleKey(corvane::KeyEvent e) override;
    // The pointer moves the cursor to the cell under it; a left click is
    // Enter there, a right click Backspace; the wheel scrolls the view.
    bool handleMouse(const corvane::MouseEvent& e) override;
    // A pointer resting at the edge of the picture scrolls the map.
    void update() override;
    void draw() override;
    // The cursor's keys, with what Enter does here.
    corvane::KeyHelp keyHelp() const override;
    // On top again: what closed above may have changed the cell the
    // information tab describes.
    void onActivate() override;
    // Moves by whole cells, clamped to the map; scrolls the view so that the
    // cell under the cursor is in it (a tile ahead at the top and left edges)
    // and shows the new cell in the information tab.
    virtual void moveBy(int32_t dx, int32_t dy);
    // What Enter does on the cell under the cursor.
    virtual void confirm() = 0;
    // What Enter does, for the help screen.
    virtual std::wstring confirmHelp() const = 0;

    void moveTo(int32_t column, int32_t row);
    // Moves to the cell under a point of the picture, within the same limits
    // as the arrow keys, without scrolling the view: the point is in view.
    void pointAt(int32_t x, int32_t y);
    int32_t column() const { return column_; }
    int32_t row() const { return row_; }
    // The cell under the cursor; none on a map without cells.
    Cell* cell() const;
    const corvane::GameSprite& cursorSprite() const { return cursorSprite_; }

protected:
    // The help lines between Enter's and the wheel's: Backspace cancels a
    // cursor that aims.
    virtual void addKeyLines(corvane::KeyHelp& help) const;

private:
    void placeSprites();
    void scrollAtEdge();
    void scrollToCell();

    corvane::GameSprite cursorSprite_;
    corvane::GameSprite selectionSprite_;
    int32_t column_ = 0;
    int32_t row_ = 0;
    Backspace backspace_;
    int32_t lastEdgeScroll_ = 0;
};

// The map cell under a point of the picture, through the camera.
corvane::Point cellAtPicture(int32_t x, int32_t y);

// Where the middle of a cursor's one-line note stands (a strike's outcome,
// the enemies in reach, what a card wants): near the foot of the picture,
// centred in the room the information tab leaves beside it.
corvane::Point noteCentre();

// Queues `marker` as a world sprite on each cell, at the marker's own depth:
// the reach, range, path and ambush cone the cursors show.
void queueOnCells(corvane::GameSprite marker, const PathNodes& cells);
void queueOnCells(corvane::GameSprite marker, const std::vector<Cell*>& cells);

}  // namespace varnholt
