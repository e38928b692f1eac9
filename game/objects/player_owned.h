#pragma once

#include <cstdint>

#include "game/map/range_search.h"
#include "game/objects/game_object.h"

namespace varnholt {

// A building or unit: it has an owner, health, a glory cost and a sight range,
// and it counts as a viewer of every cell it sees (the fog of war reads those
// counts from the cells).
class PlayerOwned : public GameObject {
public:
    // A destroyed object drops off its owner's list (without defeating anyone).
    // It does not touch the cells it saw: they may be going too.
    ~PlayerOwned() override;

    // Tinted in the owner's colour when the viewer sees it, darker while
    // shownDone.
    void draw(const Player& viewer) override;
    // Leaves the cell, then the owner (whose vision counts it takes along).
    void removeFromMap() override;
    // The owner's turn begins and ends; called for every object it lists.
    virtual void startTurn() {}
    virtual void endTurn() {}

    Player* owner() const { return owner_; }
    // Takes the object from its old owner's list and vision (also while vision
    // is switched off: the old owner's counts must not stay), gives it to
    // `player`'s vision. Player::addOwned calls this and also lists the
    // object; during play every change of owner goes through addOwned.
    void setOwner(Player* player);
    // Two objects are enemies when either has no owner or their owners differ.
    bool isEnemyOf(const PlayerOwned& other) const;

    // Vision: the cells within `sight` steps, each counting this object's
    // owner as a viewer. Nothing happens without a cell or an owner, or while
    // vision is switched off (a walking unit keeps what it saw at the start).
    void computeVision();
    void clearVision();
    void refreshVision();
    const PathNodes& seenCells() const { return seenCells_; }
    // Where the cells seen were counted from and how far they reach: a saved
    // match sees exactly what it saw (a walk that ended short still sees from
    // where it began). None and 0 when the object sees nothing.
    Cell* visionOrigin() const;
    int32_t visionReach() const;
    // Sees from `origin` up to `reach` steps, or nothing without an origin,
    // whatever visionEnabled says.
    void restoreVision(Cell* origin, int32_t reach);
    bool visionEnabled = true;

    // The cost rule of vision: every step costs 1.
    int32_t sightCost(const Cell&, const Cell&) const { return 1; }

    // Drawn dimmed: the interface marks so the units of the player on turn
    // that can do nothing more this turn. Only the picture reads it.
    bool shownDone = false;

    int32_t cost = 0;
    int32_t health = 0;
    int32_t maxHealth = 0;
    int32_t sight = 0;

protected:
    explicit PlayerOwned(int32_t layer) : GameObject(layer) {}
    // For clone(): the values and the owner reference, but no seen cells and
    // no place on the owner's list.
    PlayerOwned(const PlayerOwned& other);

    // Moves, then sees from the new cell.
    void setCell(Cell* cell) override;

    // describeAs, then "Health: <health>/<maxHealth>".
    void describeOwnedAs(const char* kind, std::vector<std::string>& lines) const;

private:
    friend class Player;
    void dropVision();

    Player* owner_ = nullptr;
    bool listedByOwner_ = false;
    PathNodes seenCells_;
};

}  // namespace varnholt
