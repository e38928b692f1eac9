/*
 * Appends a building's information lines to the caller's list: its income, then what it makes,
 * then how long a capture under way still needs. The last two are left out when there is nothing
 * to tell.
 */
#include "game/ui/building_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "corvane/text_utils.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/objects/building.h"
#include "game/objects/combat.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

namespace varnholt {

using corvane::appendInt;

void addBuildingLines(const Building& building, const Player* viewer, bool withProducts,
                      std::vector<std::string>& lines) {
    // Paid whole, as Building::startTurn pays it.
    std::string income = "Income: ";
    // Cut to a whole number (12.9 pays 12) and held within what int32_t can take, as converting a
    // larger double is undefined. A NaN passes through clamp unchanged and becomes 0 below.
    const double perTurn = std::clamp(std::trunc(static_cast<double>(building.gloryMod)), -2e9, 2e9);
    appendInt(income, std::isnan(perTurn) ? 0 : static_cast<int32_t>(perTurn));
    income += " a turn";
    lines.push_back(std::move(income));

    if (withProducts && !building.production.empty()) {
        std::string makes = "Makes:";
        bool first = true;
        for (int32_t unitId : building.production) {
            const auto found = unitDefinitions().find(unitId);
            if (found == unitDefinitions().end()) continue;
            makes += first ? " " : ", ";
            makes += found->second.name + " ";
            appendInt(makes, found->second.cost);
            first = false;
        }
        // Still true when none of the ids had a definition, and then no bare "Makes:" is added.
        if (!first) lines.push_back(std::move(makes));
    }

    const Cell* cell = building.cell();
    const auto* taker = cell ? dynamic_cast<const Unit*>(cell->objectAt(unitLayer)) : nullptr;
    // The unit must be visible to the viewer, or this line would give away a hidden one.
    if (!taker || !viewer || !taker->isVisibleTo(*viewer) || !taker->canCapture || !building.isEnemyOf(*taker)) return;
    const int32_t steps = captureStepsLeft(*taker, building);
    if (steps <= 0) return;
    std::string capture = "Capture: ";
    appendInt(capture, steps);
    capture += steps == 1 ? " step left" : " steps left";
    lines.push_back(std::move(capture));
}

}  // namespace varnholt
