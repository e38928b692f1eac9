#include "game/objects/building.h"

#include <cmath>
#include <limits>
#include <utility>

#include "corvane/text_utils.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/object_watch.h"
#include "game/objects/player.h"
#include "game/objects/saturating.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {
using corvane::appendInt;

// "range 1", or "range 1-3" for a unit that reaches further.
std::string rangeText(int32_t minRange, int32_t maxRange) {
    std::string text = "range ";
    appendInt(text, minRange);
    if (maxRange != minRange) {
        text += "-";
        appendInt(text, maxRange);
    }
    return text;
}

// One unit kind of the production list, as the information tab shows it.
void describeProduct(const UnitInfo& unit, std::vector<std::string>& lines) {
    std::string stats = "   " + unit.name + " (attack ";
    appendInt(stats, unit.attack);
    stats += ", defense ";
    appendInt(stats, unit.defense);
    stats += ") " + rangeText(unit.minRange, unit.maxRange);
    lines.push_back(stats);

    std::string cost = "      Cost: ";
    appendInt(cost, unit.cost);
    lines.push_back(cost);

    // Only what it can do beyond moving and attacking; a unit that does
    // nothing more has no such line.
    std::string abilities;
    for (const auto& [can, word] : {std::pair{unit.ambushes != 0, "ambush"}, std::pair{unit.bombards != 0, "bombard"},
                                    std::pair{unit.captures != 0, "capture"}}) {
        if (!can) continue;
        abilities += abilities.empty() ? "      Can: " : ", ";
        abilities += word;
    }
    if (!abilities.empty()) lines.push_back(abilities);

    lines.emplace_back();
}
}  // namespace

Building::Building() : PlayerOwned(buildingLayer) {}

std::unique_ptr<GameObject> Building::clone() const { return std::unique_ptr<GameObject>(new Building(*this)); }

void Building::describe(std::vector<std::string>& lines) const { describeOwnedAs("Building", lines); }

void Building::describeFully(std::vector<std::string>& lines) const {
    describe(lines);
    lines.push_back(description);
    if (production.empty()) return;
    lines.push_back("Production: ");
    // A unit made from its definition would show exactly these values.
    for (int32_t unitId : production) {
        const auto found = unitDefinitions().find(unitId);
        if (found != unitDefinitions().end()) describeProduct(found->second, lines);
    }
}

void Building::startTurn() {
    Player* player = owner();
    if (!player) return;
    // Whole glory, truncated towards zero, and kept within the glory range.
    const double glory = std::trunc(static_cast<double>(player->glory) + static_cast<double>(gloryMod));
    if (std::isnan(glory)) return;
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    player->glory = static_cast<int32_t>(glory < lowest ? lowest : glory > highest ? highest : glory);
}

bool Building::produceUnit(int32_t unitId) {
    Player* buyer = owner();
    if (!buyer || !cell()) return false;
    std::unique_ptr<Unit> unit = createUnit(unitId);
    if (!unit) return false;
    const int32_t price = unit->cost;
    Unit& made = *unit;
    const ObjectWatch watch(made);
    if (!cell()->map().placeOwned(std::move(unit), buyer->id(), cell()->x(), cell()->y())) return false;
    buyer->glory = saturatingSub(buyer->glory, price);
    // An ambush watching the building may already have struck it down.
    if (watch.object()) made.stop();
    return true;
}

std::unique_ptr<Building> createBuilding(int32_t id) {
    const auto found = buildingDefinitions().find(id);
    if (found == buildingDefinitions().end()) return nullptr;
    const BuildingInfo& info = found->second;
    auto building = std::make_unique<Building>();
    building->production = info.production;
    building->defense = info.defense;
    building->name = info.name;
    building->sprite = info.sprite;
    building->gloryMod = static_cast<float>(info.gloryMod);
    building->id = info.id;
    building->health = info.health;
    building->maxHealth = info.health;
    return building;
}

}  // namespace varnholt
