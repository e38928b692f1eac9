/*
 * Picks what to spend on: the unit a building should make and the cell a card should be played on.
 * Both choices read the BattleView and change nothing in the match; -1 or null tells the caller to
 * hold back. Products are ranked by averaged duels against the foes, cards by the type of their
 * first effect. Where several cells would serve, seenFromHome orders them from the player's own
 * side of the map.
 */
#include "game/ai/spending.h"

#include <functional>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/actions/action_layer.h"
#include "game/ai/battle_view.h"
#include "game/ai/sight.h"
#include "game/cards/card.h"
#include "game/cards/card_effect.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

namespace {

struct Fighter {
    int32_t attack, defense, health, maxRange;
};

// How much better `a` fares than `b` in a duel: the share of b's health a
// blow of a's takes, against the share of a's that b's takes. Range beyond
// the other's reach strikes without answer.
double duel(const Fighter& a, const Fighter& b) {
    // Blows and healths count as at least 1, so neither share is zero and the ratio stays finite.
    // Attack 5, defense 2, health 10 against attack 4, defense 3, health 8 deals 2/8 and takes
    // 2/10: a ratio of 1.25, or 1.875 with the longer range.
    const double dealt = static_cast<double>(std::max(1, a.attack - b.defense)) / std::max(1, b.health);
    const double taken = static_cast<double>(std::max(1, b.attack - a.defense)) / std::max(1, a.health);
    double ratio = dealt / taken;
    if (a.maxRange > b.maxRange) ratio *= 1.5;
    return ratio;
}

// Below this number of capturing units, products that capture score double.
constexpr int32_t wantedCapturers = 3;

}  // namespace

std::pair<int64_t, int64_t> seenFromHome(const Cell& cell, const Player& player) {
    const PlayerOwned* hq = player.headquarters();
    if (!hq || !hq->cell()) return {0, 0};
    // Twice the offsets, so that the middle of a map of even size is whole.
    const GameMap& map = cell.map();
    const int64_t middleX = map.width() - 1, middleY = map.height() - 1;
    // The vector from the headquarters to the middle of the map, doubled like the cell's offsets
    // below. A headquarters exactly in the middle makes it zero, and then every cell compares
    // equal.
    const int64_t aheadX = middleX - 2 * int64_t{hq->cell()->x()}, aheadY = middleY - 2 * int64_t{hq->cell()->y()};
    const int64_t x = 2 * int64_t{cell.x()} - middleX, y = 2 * int64_t{cell.y()} - middleY;
    // The dot product with that vector measures progress, the cross product the side. On a 10 by
    // 10 map with the headquarters at (0, 0), that cell gives (-162, 0), the far corner (162, 0),
    // and the corners (9, 0) and (0, 9) give (0, -162) and (0, 162).
    return {x * aheadX + y * aheadY, aheadX * y - aheadY * x};
}

int32_t chooseProduct(const BattleView& view, const Building& building, int32_t glory) {
    std::vector<Fighter> foes;
    for (const Unit* enemy : view.enemies())
        foes.push_back({enemy->attack, enemy->defense, enemy->maxHealth, enemy->maxRange});
    if (foes.empty())
        for (const auto& [id, info] : unitDefinitions())
            foes.push_back({info.attack, info.defense, info.health, info.maxRange});
    int32_t capturers = 0;
    for (const Unit* unit : view.ownUnits())
        capturers += unit->canCapture ? 1 : 0;

    // Only a score above the best so far replaces it, so among equals the first in the building's
    // production list wins.
    int32_t best = -1;
    double bestScore = 0;
    for (int32_t id : building.production) {
        const auto found = unitDefinitions().find(id);
        if (found == unitDefinitions().end() || !gloryBuys(glory, found->second.cost)) continue;
        const UnitInfo& info = found->second;
        const Fighter self{info.attack, info.defense, info.health, info.maxRange};
        double strength = 0;
        for (const Fighter& foe : foes)
            strength += duel(self, foe);
        // No division by zero: foes is empty only when there are no unit definitions, and then the
        // lookup above has already skipped every id.
        strength /= static_cast<double>(foes.size());
        // The root of the cost favours dearer units without letting price decide alone, and
        // movement adds up to double. A strength of 1.25, cost 16 and movement 6 give 1.25 * 4 *
        // 1.6 = 8.
        double score = strength * std::sqrt(static_cast<double>(std::max(info.cost, 1))) *
                       (1.0 + std::clamp(info.movement, 0, 10) / 10.0);
        if (info.captures && capturers < wantedCapturers) score *= 2;
        if (score > bestScore) {
            bestScore = score;
            best = id;
        }
    }
    return best;
}

namespace {

namespace stat {
constexpr int32_t health = 6, gloryMod = 9;
}

// The dearest unit that passes the test, and at equal cost the one farthest ahead. The cell is
// checked before `wanted` runs, so a test may dereference unit.cell().
const Cell* ownUnitWhere(const BattleView& view, const std::function<bool(const Unit&)>& wanted) {
    const Unit* best = nullptr;
    for (const Unit* unit : view.ownUnits())
        if (unit->cell() && !buildingOn(*unit->cell()) && wanted(*unit) &&
            (!best || unit->cost > best->cost ||
             (unit->cost == best->cost &&
              seenFromHome(*unit->cell(), view.player()) > seenFromHome(*best->cell(), view.player()))))
            best = unit;
    return best ? best->cell() : nullptr;
}

const Cell* enemyHeadquartersCell(const BattleView& view) {
    return view.enemyHeadquarters().empty() ? nullptr : view.enemyHeadquarters().front()->cell();
}

// A free cell of passable ground next to the player's headquarters.
const Cell* besideHeadquarters(const BattleView& view) {
    const PlayerOwned* hq = view.player().headquarters();
    if (!hq || !hq->cell()) return nullptr;
    const GameMap& map = hq->cell()->map();
    // Among the free neighbours, the one farthest towards the middle of the map wins.
    const Cell* best = nullptr;
    for (int32_t direction = 0; direction < 4; ++direction)
        if (const Cell* cell = map.neighbour(hq->cell(), direction);
            cell && !seenUnitOn(*cell, view.player()) && !buildingOn(*cell) &&
            (!best || seenFromHome(*cell, view.player()) > seenFromHome(*best, view.player())))
            best = cell;
    return best;
}

}  // namespace

const Cell* cardTarget(const BattleView& view, const Card& card) {
    // The card must have at least one effect, since front() needs a list that is not empty.
    const CardEffect* effect = card.effects.front().get();
    if (const auto* change = dynamic_cast<const StatChanger*>(effect)) {
        // Income has to be tested before the sign of the modifier: a negative income change would
        // otherwise fall into the branch for weakening and be aimed at an enemy unit.
        if (change->stat == stat::gloryMod) {
            if (change->modifier <= 0) return enemyHeadquartersCell(view);
            const PlayerOwned* hq = view.player().headquarters();
            return hq && hq->cell() && !seenUnitOn(*hq->cell(), view.player()) ? hq->cell() : nullptr;
        }
        if (change->modifier < 0) {
            // The enemy that has come farthest towards the player.
            const Cell* best = nullptr;
            for (const Unit* enemy : view.enemies())
                if (enemy->cell() && !buildingOn(*enemy->cell()) &&
                    (!best || seenFromHome(*enemy->cell(), view.player()) < seenFromHome(*best, view.player())))
                    best = enemy->cell();
            return best;
        }
        if (change->stat == stat::health) {
            // Only a unit that can use the whole healing qualifies: with a modifier of 3, one at 7
            // of 10 does and one at 8 does not. The floor of 1 keeps unhurt units out even for a
            // modifier of 0.
            const int32_t needed = std::max(1, change->modifier);
            return ownUnitWhere(view, [needed](const Unit& unit) { return unit.maxHealth - unit.health >= needed; });
        }
        // The remaining changes, none of them negative, go to a unit whose cell the view reports
        // as threatened.
        return ownUnitWhere(view, [&view](const Unit& unit) { return view.threatened(*unit.cell()); });
    }
    // Cost plays no part here, unlike in ownUnitWhere: of the units that qualify, the one farthest
    // ahead is taken.
    if (const auto* promotion = dynamic_cast<const UnitPromoter*>(effect)) {
        const Cell* best = nullptr;
        for (const Unit* unit : view.ownUnits())
            if (unit->cell() && unit->kills >= promotion->requiredKills &&
                std::find(promotion->legal.begin(), promotion->legal.end(), unit->id) != promotion->legal.end() &&
                (!best || seenFromHome(*unit->cell(), view.player()) > seenFromHome(*best, view.player())))
                best = unit->cell();
        return best;
    }
    if (dynamic_cast<const GloryRemover*>(effect) || dynamic_cast<const CardDiscarder*>(effect))
        return enemyHeadquartersCell(view);
    if (const auto* producer = dynamic_cast<const ObjectProducer*>(effect); producer && producer->layer == unitLayer)
        return besideHeadquarters(view);
    return nullptr;
}

}  // namespace varnholt
