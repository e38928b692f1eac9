/*
 * Draws and describes a unit, keeps what it has done this turn, and gives the movement search its
 * costs. The turn lives in path_, pathIndex_, the ambush cells and three flags, which startTurn
 * resets and turnState and restoreTurnState carry to and from a save. The cells of an ambush hold
 * the unit as a listener, so the ambush is withdrawn before the unit is destroyed, leaves the map
 * or takes on another turn state.
 */
#include "game/objects/unit.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"

namespace varnholt {

using corvane::appendInt;

Unit::Unit() : PlayerOwned(unitLayer) {
    defense = 4;
    health = 10;
    maxHealth = 10;
    name = "trooper";
    description = "this guy is a default";
    cost = 500;
    sight = 3;
}

// The cells of a path or an ambush belong to the original's map and walk; a
// copy starts without them.
Unit::Unit(const Unit& other)
    : PlayerOwned(other),
      CellEventListener(),
      attack(other.attack),
      minRange(other.minRange),
      maxRange(other.maxRange),
      movement(other.movement),
      movementType(other.movementType),
      kills(other.kills),
      canBombard(other.canBombard),
      canAmbush(other.canAmbush),
      canCapture(other.canCapture),
      pathIndex_(other.pathIndex_),
      turnOver_(other.turnOver_),
      hasAttacked_(other.hasAttacked_) {}

Unit::~Unit() { withdrawAmbush(); }

std::unique_ptr<GameObject> Unit::clone() const { return std::unique_ptr<GameObject>(new Unit(*this)); }

void Unit::draw(const Player& viewer) {
    // Beneath the unit: a dark rim keeps it apart from a building of its own
    // colour, which it would otherwise melt into.
    if (standsOnOwnBuilding()) queueRim();
    PlayerOwned::draw(viewer);
    if (!cell()) return;
    // The text is made again only when the numbers change, not every frame.
    if (health != shownHealth_ || maxHealth != shownMaxHealth_ || healthText_.empty()) {
        // An empty text forces the first build: a unit with health 0/0 would otherwise match the
        // initial shown numbers and draw nothing.
        healthText_.clear();
        appendInt(healthText_, health);
        healthText_ += '/';
        appendInt(healthText_, maxHealth);
        shownHealth_ = health;
        shownMaxHealth_ = maxHealth;
    }
    const corvane::Vec3 camera = corvane::cameraPosition();
    corvane::platform::TextRect rect;
    // From map pixels to screen pixels: a cell at 320 under a camera at 300 is drawn at 20.
    rect.left = static_cast<int>(cell()->pixelX() - camera.x);
    rect.top = static_cast<int>(cell()->pixelY() - camera.y);
    rect.right = rect.left + corvane::tileSize;
    // The outline may reach a pixel past the cell's foot.
    rect.bottom = rect.top + corvane::tileSize + 1;
    constexpr unsigned corner = corvane::platform::TextRight | corvane::platform::TextBottom;
    // Bold figures with a dark outline baked into the font: readable on any
    // ground at the picture's own size, in one draw.
    corvane::markFont().draw(healthText_, rect, corner, corvane::Color{1, 1, 1, 1});
}

bool Unit::standsOnOwnBuilding() const {
    const Cell* here = cell();
    const auto* building = here ? dynamic_cast<const PlayerOwned*>(here->objectAt(buildingLayer)) : nullptr;
    // The owner() test matters: without it, a unit and a building that both lack an owner would
    // compare equal as null pointers.
    return building && owner() && building->owner() == owner();
}

void Unit::queueRim() const {
    constexpr float rimAlpha = 0.9f;
    corvane::GameSprite rim = sprite;
    rim.color = corvane::Color{0, 0, 0, rimAlpha};
    const corvane::Vec3 at = sprite.position;
    static constexpr float offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& offset : offsets) {
        // For a sprite at (100, 60) the copies lie at (99, 60), (101, 60), (100, 59) and (100,
        // 61), all at the unit's own depth.
        rim.position = {at.x + offset[0], at.y + offset[1], at.z};
        corvane::queueWorldSprite(rim);
    }
}

void Unit::removeFromMap() {
    withdrawAmbush();
    PlayerOwned::removeFromMap();
}

bool Unit::isVisibleTo(const Player& player) const {
    if (!cell() || !cell()->isVisibleTo(player)) return false;
    // An ambushing unit is hidden from everyone but its owner even on a cell they see. Drawing and
    // moveCost both ask here, so it gets no owner's tint or emblem for an enemy and does not block
    // that enemy's search.
    return !(ambushing_ && owner() != &player);
}

namespace {
std::string numberLine(const char* label, int32_t value) {
    std::string line = label;
    appendInt(line, value);
    return line;
}
}  // namespace

void Unit::describe(std::vector<std::string>& lines) const {
    // Kept as an offset, since adding lines may move the vector's storage and make an iterator
    // invalid. It also skips lines the caller had already collected.
    const auto first = static_cast<std::ptrdiff_t>(lines.size());
    describeOwnedAs("Unit", lines);
    // What it can do beside how much it takes: attack above defense, then its
    // reach, step and sight above its health.
    lines.insert(lines.begin() + first + 2, numberLine("Attack: ", attack));
    std::string range = numberLine("Range: ", minRange);
    if (maxRange != minRange) {
        range += "-";
        appendInt(range, maxRange);
    }
    const std::string reach[] = {range, numberLine("Movement: ", movement), numberLine("Sight: ", sight)};
    // Inserted before the last line, so this depends on describeOwnedAs ending with the health
    // line.
    lines.insert(lines.end() - 1, std::begin(reach), std::end(reach));
}

void Unit::describeFully(std::vector<std::string>& lines) const {
    describe(lines);
    lines.push_back(description);
    std::string costLine = "Cost: ";
    appendInt(costLine, cost);
    lines.push_back(costLine + " glory");
    if (canAmbush) lines.push_back("Can lie in ambush");
    if (canBombard) lines.push_back("Can bombard squares");
    if (canCapture) lines.push_back("Can capture buildings");
}

void Unit::startTurn() {
    turnOver_ = false;
    setAmbushing(false);
    hasAttacked_ = false;
    withdrawAmbush();
    path_.clear();
    // Goes together with the path: hasMoved reads only this index, so a leftover value would make
    // the fresh unit count as moved.
    pathIndex_ = 0;
}

Unit::TurnState Unit::turnState() const {
    // Filled by position, so the order must follow TurnState's fields. Swapping two of the three
    // flags would still compile.
    return {path_, pathIndex_, ambushCells_, turnOver_, ambushing_, hasAttacked_};
}

void Unit::restoreTurnState(TurnState state) {
    // First, while ambushCells_ still names the cells the unit listens on; once the list is
    // replaced they could no longer be found.
    withdrawAmbush();
    path_ = std::move(state.path);
    pathIndex_ = state.pathIndex;
    turnOver_ = state.turnOver;
    hasAttacked_ = state.hasAttacked;
    // Null cells go before the loop, which dereferences each entry.
    std::erase(state.ambushCells, nullptr);
    for (Cell* watched : state.ambushCells)
        watched->addListener(*this);
    ambushCells_ = std::move(state.ambushCells);
    setAmbushing(state.ambushing);
}

void Unit::setAmbushing(bool on) {
    // Only a real change is passed on to the map. It has to hear of it because moveCost depends on
    // who sees the unit.
    if (ambushing_ == on) return;
    ambushing_ = on;
    if (cell()) cell()->map().noteChange();
}

void Unit::stop() {
    turnOver_ = true;
    // pathIndex_ is left as it is, so hasMoved still reports the walk after its path is gone.
    path_.clear();
    endWalk();
}

void Unit::setPath(std::vector<Cell*> cells) {
    path_ = std::move(cells);
    pathIndex_ = 0;
}

PathNodes Unit::reachableCells() {
    if (!cell()) return {};
    // Movement is the budget for the summed entry costs: with 210 points and ground costing 100
    // per cell, the unit gets two cells far, as a third would need 300.
    return cell()->map().findReachable(*cell(), movement, UnitTraversalHelper<&Unit::moveCost>(*this));
}

int32_t Unit::moveCost(const Cell&, const Cell& to) const {
    if (const auto* standing = dynamic_cast<const PlayerOwned*>(to.objectAt(unitLayer))) {
        // Enemies the owner cannot see do not block the search: the walk
        // bumps into them instead. Without an owner, nothing is hidden.
        const bool seen = !owner() || standing->isVisibleTo(*owner());
        // Units of the same owner do not block. For a mover without an owner every unit is an
        // enemy and counts as seen, so each one blocks.
        if (standing->isEnemyOf(*this) && seen) return impassableCost;
    }
    const auto* terrain = dynamic_cast<const Terrain*>(to.objectAt(terrainLayer));
    if (!terrain) return impassableCost;
    return terrain->movementCost(movementType);
}

std::unique_ptr<Unit> createUnit(int32_t id) {
    const auto found = unitDefinitions().find(id);
    if (found == unitDefinitions().end()) return nullptr;
    const UnitInfo& info = found->second;
    // hasAttacked_ keeps its initial true, so the new unit may walk but is exhausted once it has,
    // until startTurn clears the flag.
    auto unit = std::make_unique<Unit>();
    unit->attack = info.attack;
    unit->defense = info.defense;
    unit->cost = info.cost;
    unit->sprite = info.sprite;
    // The definition has one health value, used for both fields, so a new unit starts at full
    // health.
    unit->health = info.health;
    unit->maxHealth = info.health;
    unit->id = info.id;
    unit->maxRange = info.maxRange;
    unit->minRange = info.minRange;
    unit->movement = info.movement;
    unit->movementType = info.movementType;
    unit->sight = info.sight;
    unit->canAmbush = info.ambushes != 0;
    unit->canBombard = info.bombards != 0;
    unit->canCapture = info.captures != 0;
    unit->name = info.name;
    unit->description = info.description;
    return unit;
}

}  // namespace varnholt
