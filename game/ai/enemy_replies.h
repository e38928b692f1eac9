#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/ai/enemy_memory.h"

namespace varnholt {

class Cell;
class GameMap;
class Unit;

// An enemy the player knows of, in sight or remembered, with the cells it
// could strike on its next turn.
struct Foe {
    const Unit* unit = nullptr;  // in sight; none for one remembered
    int32_t x = 0, y = 0, owner = 0, kind = 0;
    int32_t attack = 0, defense = 0, health = 0, maxHealth = 0;
    int32_t minRange = 0, maxRange = 0, movement = 0, movementType = 0;
    double value = 0;
    bool captures = false;
    std::vector<uint32_t> cells;  // cell indices (column after column), sorted
};

// Where the enemies the player knows of could strike next turn: those in
// sight from where they stand, those remembered from where they were seen,
// with the ground they could have covered since. The player's own units are
// left out of the enemies' ways: a unit that moves frees its cell, and a
// screen of units is not to be relied on to hold.
class EnemyReplies {
public:
    // Made again for the enemies now known; the strikes of an enemy in sight
    // that has not changed are kept from the last time.
    void update(GameMap& map, const std::vector<Unit*>& seen, const std::vector<Sighting>& outOfSight, int32_t turn);

    const std::vector<Foe>& foes() const { return foes_; }
    // The foes (indices in foes()) that could strike the cell.
    std::span<const uint32_t> foesOn(const Cell& cell) const;
    // Whether the foe could strike the cell.
    bool strikes(const Foe& foe, const Cell& cell) const;

private:
    size_t index(const Cell& cell) const;
    void strikesOf(GameMap& map, Foe& foe, int32_t budget);

    int32_t width_ = 0, height_ = 0;
    std::vector<Foe> foes_;
    std::vector<uint32_t> offsets_;  // per cell and one more: where its foes begin in entries_
    std::vector<uint32_t> entries_;
    std::vector<int32_t> stamp_;  // per cell: the last foe that struck it
    int32_t stamps_ = 0;
};

}  // namespace varnholt
