#pragma once

#include <string>

#include "game/cursors/game_cursor.h"

namespace varnholt {

// The match's main cursor, always on the stack under whatever the player
// opens from it: Enter opens the orders of what stands under it, Control the
// cards, U takes back the last move. The cursors that aim leave these keys
// to it.
class MapCursor : public GameCursor {
public:
    ~MapCursor() override;

    bool handleKey(corvane::KeyEvent e) override;
    // A click on the tutorial's box is the box's, not the map's.
    bool handleMouse(const corvane::MouseEvent& e) override;
    // Opens the menu of the top object under the cursor the player can see.
    void confirm() override;
    std::wstring confirmHelp() const override { return L"the orders of what is here"; }

protected:
    // Control and U; Backspace goes on to the information tab beneath.
    void addKeyLines(corvane::KeyHelp& help) const override;
};

// The match's main map cursor while a match is on, else none.
MapCursor* mainMapCursor();
void setMainMapCursor(MapCursor* cursor);

}  // namespace varnholt
