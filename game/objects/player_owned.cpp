/*
 * Keeps an object's owner, its cell and the viewer counts it adds to cells in step. seenCells_
 * records exactly the cells that were counted, so the counts are taken back through that list and
 * not by a new search, which could find other cells by then. Changing the cell or the owner
 * therefore first drops the old counts, then searches again.
 */
#include "game/objects/player_owned.h"

#include <algorithm>

#include "corvane/text_utils.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/player.h"
#include "game/objects/player_emblem.h"

namespace varnholt {

void PlayerOwned::describeOwnedAs(const char* kind, std::vector<std::string>& lines) const {
    describeAs(kind, lines);
    std::string healthLine = "Health: ";
    corvane::appendInt(healthLine, health);
    healthLine += "/";
    corvane::appendInt(healthLine, maxHealth);
    lines.push_back(healthLine);
}

// seenCells_ starts empty because the copy has added no counts; with a copied list it would later
// take back the original's. listedByOwner_ stays false, so destroying the copy leaves the owner's
// list alone.
PlayerOwned::PlayerOwned(const PlayerOwned& other)
    : GameObject(other),
      visionEnabled(other.visionEnabled),
      cost(other.cost),
      health(other.health),
      maxHealth(other.maxHealth),
      sight(other.sight),
      owner_(other.owner_) {}

PlayerOwned::~PlayerOwned() {
    if (owner_ && listedByOwner_) owner_->forgetDestroyed(*this);
}

void PlayerOwned::draw(const Player& viewer) {
    const bool ownerShown = owner_ && isVisibleTo(viewer);
    // Set afresh on every draw, so the dimming below multiplies a full colour and does not build
    // up from frame to frame.
    sprite.color = ownerShown ? owner_->colour() : corvane::Color{1, 1, 1, 1};
    if (shownDone) {
        // Darker, not paler: the owner's colour stays recognisable.
        constexpr float dim = 0.45f;
        sprite.color.r *= dim;
        sprite.color.g *= dim;
        sprite.color.b *= dim;
    }
    GameObject::draw(viewer);
    if (ownerShown) queueEmblemOnMap(*this);
}

void PlayerOwned::removeFromMap() {
    GameObject::removeFromMap();
    setOwner(nullptr);
}

// While vision is switched off, refreshVision neither drops nor searches, so a walking unit
// carries its old seenCells_ from cell to cell.
void PlayerOwned::setCell(Cell* cell) {
    GameObject::setCell(cell);
    refreshVision();
}

void PlayerOwned::setOwner(Player* player) {
    if (owner_) {
        // The counts belong to the old owner: they go even while vision is
        // held, or a unit destroyed mid-walk would leave its sight behind.
        dropVision();
        owner_->removeOwned(*this);
    }
    owner_ = player;
    // Friend and foe changed for whoever searches around it.
    if (cell()) cell()->map().noteChange();
    computeVision();
}

bool PlayerOwned::isEnemyOf(const PlayerOwned& other) const {
    return !owner_ || !other.owner_ || owner_->id() != other.owner_->id();
}

void PlayerOwned::computeVision() {
    // A list that is not empty means its counts still stand; searching again would overwrite the
    // only record by which they can be removed.
    if (!cell() || !owner_ || !seenCells_.empty() || !visionEnabled) return;
    seenCells_ = cell()->map().findReachable(*cell(), sight, POwnedTraversalHelper<&PlayerOwned::sightCost>(*this));
    for (const CellPathNode* node : seenCells_)
        node->cell->addViewer(*owner_);
}

void PlayerOwned::clearVision() {
    if (visionEnabled) dropVision();
}

void PlayerOwned::dropVision() {
    if (owner_) {
        for (const CellPathNode* node : seenCells_)
            node->cell->removeViewer(*owner_);
    }
    seenCells_.clear();
}

// Relies on the search listing its starting cell first.
Cell* PlayerOwned::visionOrigin() const { return seenCells_.empty() ? nullptr : seenCells_.front()->cell; }

// Each step costs 1, so the highest cost is the distance of the furthest cell seen. With sight 3
// on a map that ends 2 steps away this gives 2, which is still enough for restoreVision to find
// the same cells.
int32_t PlayerOwned::visionReach() const {
    uint32_t reach = 0;
    for (const CellPathNode* node : seenCells_)
        reach = std::max(reach, node->cost);
    return static_cast<int32_t>(reach);
}

void PlayerOwned::restoreVision(Cell* origin, int32_t reach) {
    dropVision();
    if (!origin || !owner_) return;
    seenCells_ = origin->map().findReachable(*origin, reach, POwnedTraversalHelper<&PlayerOwned::sightCost>(*this));
    for (const CellPathNode* node : seenCells_)
        node->cell->addViewer(*owner_);
}

void PlayerOwned::refreshVision() {
    clearVision();
    computeVision();
}

}  // namespace varnholt
