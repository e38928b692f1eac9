#pragma once

#include <memory>

#include "game/cursors/game_cursor.h"

namespace varnholt {

class GameObject;

// Opens the map editor on any cell. Backspace closes it.
class DevCursor : public GameCursor {
public:
    DevCursor() : GameCursor(Backspace::Closes) {}
    void confirm() override;
    std::wstring confirmHelp() const override { return L"edit the cell"; }
};

// Stamps copies of a prototype object on the cells the developer confirms,
// replacing whatever stands in that layer. Backspace closes it.
class ForceReplaceCursor : public GameCursor {
public:
    // Takes the prototype, which is never placed itself.
    explicit ForceReplaceCursor(std::unique_ptr<GameObject> prototype);
    ~ForceReplaceCursor() override;

    void draw() override;
    void confirm() override;
    std::wstring confirmHelp() const override { return L"place a copy there"; }

    const GameObject& prototype() const { return *prototype_; }

private:
    std::unique_ptr<GameObject> prototype_;
};

}  // namespace varnholt
