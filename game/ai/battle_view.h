#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/ai/sight.h"

namespace varnholt {

class Building;
class Cell;
class GameMap;
class Player;
class Unit;

// What one player knows of the battle at a moment, and nothing more: the
// enemy units it sees (under fog, ambushers are hidden), every building (they
// are never hidden), where the enemies it sees could strike on their next
// turn, and how far each cell is from what is worth going for. Rules such as
// terrain costs come from the definitions through the objects on the map.
class BattleView {
public:
    // Without `threats`, where the enemies could strike is not worked out
    // (threatOn and threatened then say none): for a player that weighs the
    // enemies' replies its own way.
    BattleView(GameMap& map, Player& player, bool threats = true);
    // The view as one kept since the enemies' reaches were last worked out
    // sees it, the player's units having stood on `ownCellsThen` then (they
    // may have moved since): a match loaded from a save goes on seeing what
    // the saved one saw (see ownCellsAtCount).
    BattleView(GameMap& map, Player& player, const std::vector<const Cell*>& ownCellsThen);

    Player& player() const { return player_; }
    const std::vector<Unit*>& enemies() const { return enemies_; }
    const std::vector<Unit*>& ownUnits() const { return ownUnits_; }
    // What the player's units and the enemies it sees are worth in all.
    double ownArmyValue() const { return ownArmy_; }
    double enemyArmyValue() const { return enemyArmy_; }
    // The player's own units listed again (one fell or was made), the rest
    // kept as it was seen.
    void recountOwnUnits();
    // The enemies in sight and the other players' buildings listed again,
    // and where the enemies could strike with the player's units where they
    // stand now: the same as a view made afresh, but the reach of an enemy
    // is worked out again only where something changed in it.
    void recountOthers();
    // Buildings the player does not own (the neutral player's and enemies').
    const std::vector<Building*>& otherBuildings() const { return otherBuildings_; }
    // Headquarters of living enemies.
    const std::vector<Building*>& enemyHeadquarters() const { return enemyHeadquarters_; }
    // The enemies close enough to the player's headquarters to threaten it.
    const std::vector<Unit*>& raiders() const { return raiders_; }
    // An enemy in sight stands on the player's headquarters (taking it).
    bool headquartersOccupied() const { return headquartersOccupied_; }
    // How much farther than its distance an enemy headquarters counts as a
    // goal (0 unless set): with several enemies, the player may prefer one.
    int32_t headStartOf(const Building& headquarters) const;
    void preferHeadquarters(std::vector<std::pair<const Building*, int32_t>> headStarts) {
        headStarts_ = std::move(headStarts);
    }

    // The damage a unit of that defense standing on the cell could take from
    // the enemies seen, if they all came for it next turn.
    int32_t threatOn(const Cell& cell, int32_t defense) const;
    bool threatened(const Cell& cell) const { return threatCount_[index(cell)] > 0; }
    // Cells where an ambush of an enemy may wait: around cover where a seen
    // enemy vanished from sight.
    bool suspectedAmbush(const Cell& cell) const;
    bool anySuspected() const { return anySuspected_; }
    void markSuspectedAmbush(const Cell& cover);

    // Where the player's units stood when the enemies' reaches were last
    // worked out (they block the enemies' ways): a view kept while the
    // units move sees the threat as it was then.
    const std::vector<const Cell*>& ownCellsAtCount() const { return ownCells_; }

private:
    // Where one seen enemy could strike next turn, as it stood when seen.
    struct EnemyReach {
        const Unit* unit;  // only compared, never reached through
        const Cell* cell;
        int32_t attack, movement, movementType, minRange, maxRange;
        int32_t minX, maxX, minY, maxY;  // around the cells it could reach
        std::vector<uint32_t> cells;     // each struck cell once
        bool sameAs(const Unit& other) const;
    };

    size_t index(const Cell& cell) const;
    // The per-cell tables, empty, for the map's size.
    void sizeGrids();
    // The lists of what the player sees of the others.
    void listOthers();
    // Where the enemy could strike, the way blocked as `step` says.
    template <class Step>
    EnemyReach reachOf(const Unit& enemy, const Step& step);
    void countThreat(const EnemyReach& reach, int32_t sign);

    GameMap& map_;
    Player& player_;
    std::vector<Unit*> enemies_, ownUnits_, raiders_;
    std::vector<Building*> otherBuildings_, enemyHeadquarters_;
    double ownArmy_ = 0, enemyArmy_ = 0;
    bool headquartersOccupied_ = false;
    std::vector<std::pair<const Building*, int32_t>> headStarts_;
    std::vector<int32_t> threatSum_, threatCount_;
    SeenOthers seen_;  // kept for its room
    std::vector<EnemyReach> reaches_;
    std::vector<const Cell*> ownCells_;  // where the player's units stood at the last count, in order
    std::vector<int32_t> stamp_;         // per cell: the last reach that struck it
    int32_t reachesMade_ = 0;
    std::vector<uint8_t> suspected_;
    bool anySuspected_ = false;
    bool threats_ = true;
};

}  // namespace varnholt
