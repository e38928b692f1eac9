#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corvane/input_catcher.h"
#include "corvane/sprite.h"
#include "game/cursors/game_cursor.h"
#include "game/map/range_search.h"
#include "game/objects/object_watch.h"
#include "game/ui/text_box.h"

namespace varnholt {

class Cell;
class Unit;

// Aims an attack: shows the cells in the unit's range; Enter on a visible
// enemy unit among them attacks it and closes the cursor. Backspace cancels.
class AttackCursor : public GameCursor {
public:
    // On the unit's cell.
    explicit AttackCursor(Unit* unit) : AttackCursor(unit, false) {}

    void draw() override;
    void confirm() override;
    std::wstring confirmHelp() const override { return L"attack the enemy there"; }

    const PathNodes& targets() const { return targets_; }
    // Nothing in range it could hit: the cursor says "No target in range".
    bool noTargetInRange() const { return noTarget_; }
    // What striking the cell under the cursor would do (attackPreview), over
    // an enemy the player sees in range; empty elsewhere. Made again only
    // when the cursor has moved to another cell.
    const std::string& preview();

protected:
    // A bombardment may aim at any square in range: only a range without
    // squares has no target.
    AttackCursor(Unit* unit, bool bombards);
    Unit* unit() const;
    bool isTarget(const Cell* cell) const;

private:
    // The unit the preview is about on `cell`, if any.
    const Unit* previewTarget(Cell* cell) const;

    ServedObject<Unit> unit_;
    bool bombards_;
    corvane::GameSprite rangeSprite_;
    PathNodes targets_;
    bool noTarget_ = false;
    int noTargetWidth_ = 0;
    const Cell* previewCell_ = nullptr;
    std::string preview_;
    int previewWidth_ = 0;
    TextBox box_;
};

// Aims a bombardment: any cell in range, seen or not, empty or not.
class BombardCursor : public AttackCursor {
public:
    explicit BombardCursor(Unit* unit) : AttackCursor(unit, true) {}
    void confirm() override;
    std::wstring confirmHelp() const override { return L"bombard the cell"; }
};

// Plays a card of the current player's hand: a line says what to choose
// ("Rally: choose one of your units"), the cells the card can go on are
// marked (those checkCardTarget allows, found once when the cursor opens),
// and a cell it cannot go on says why on that line. Backspace cancels.
class CardCursor : public GameCursor {
public:
    // On `start`.
    CardCursor(Cell* start, int32_t handPosition);

    void draw() override;
    void moveBy(int32_t dx, int32_t dy) override;
    void confirm() override;
    std::wstring confirmHelp() const override { return L"play the card there"; }

    const std::vector<Cell*>& targets() const { return targets_; }
    // What the line under the map says now.
    const std::string& line() const { return line_; }

private:
    void say(const std::string& line);

    int32_t handPosition_;
    std::vector<Cell*> targets_;
    std::string cardName_;
    std::string targetWords_;
    std::string prompt_;
    std::string line_;
    int lineWidth_ = 0;
    corvane::GameSprite targetSprite_;
    TextBox box_;
};

// Turns an ambush cone with the arrows or the pointer; Enter sets the
// ambush, Backspace cancels. It takes every key while open.
class AmbushDirectionSelector : public corvane::InputCatcher {
public:
    // Facing +x.
    explicit AmbushDirectionSelector(Unit* unit);

    bool handleKey(corvane::KeyEvent e) override;
    // The cone turns towards the pointer; a left click is Enter, a right
    // click Backspace. It takes the whole mouse too.
    bool handleMouse(const corvane::MouseEvent& e) override;
    void draw() override;
    void onActivate() override {}
    corvane::KeyHelp keyHelp() const override {
        return {{{L"Arrows, pointer", L"turn the ambush"},
                 {L"Enter, left click", L"lie in wait, facing there"},
                 {L"Backspace, right click", L"cancel"}},
                false};
    }

    const std::vector<Cell*>& cone() const { return cone_; }

private:
    static constexpr int32_t facingRight = 3;
    std::vector<Cell*> cone_;
    int32_t facing_ = facingRight;
    ServedObject<Unit> unit_;
};

}  // namespace varnholt
