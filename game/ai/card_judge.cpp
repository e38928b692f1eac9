#include "game/ai/card_judge.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <vector>

#include "game/actions/action_layer.h"
#include "game/ai/battle_view.h"
#include "game/ai/enemy_replies.h"
#include "game/ai/exchange.h"
#include "game/ai/sight.h"
#include "game/ai/spending.h"
#include "game/ai/unit_plans.h"
#include "game/cards/card.h"
#include "game/cards/card_effect.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/map/range_search.h"
#include "game/objects/building.h"
#include "game/objects/cell_objects.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

namespace {

// What it costs foot soldiers to enter the cell; impassable without terrain.
int32_t footCost(const Cell& cell) {
    const Terrain* terrain = terrainOn(cell);
    return terrain ? terrain->movementCost(0) : impassableCost;
}

namespace stat {
constexpr int32_t attack = 0, minRange = 1, maxRange = 2, movement = 3, defense = 5, health = 6, maxHealth = 7,
                  gloryMod = 9;
}

// Turns a lasting change is reckoned to keep paying for.
constexpr double turnsAhead = 10;
// A change to a unit lasts: it counts for more than this turn's fight.
constexpr double lasting = 1.5;

// A copy of a unit's fighting figures, to try a card's effects on.
struct Figures {
    int32_t attack = 0, minRange = 0, maxRange = 0, movement = 0, defense = 0, health = 0, maxHealth = 0;
};

Figures figuresOf(const Unit& unit) {
    return {unit.attack, unit.minRange, unit.maxRange, unit.movement, unit.defense, unit.health, unit.maxHealth};
}

void apply(const StatChanger& change, Figures& figures) {
    switch (change.stat) {
        case stat::attack: figures.attack += change.modifier; break;
        case stat::minRange: figures.minRange += change.modifier; break;
        case stat::maxRange: figures.maxRange += change.modifier; break;
        case stat::movement: figures.movement += change.modifier; break;
        case stat::defense: figures.defense += change.modifier; break;
        case stat::health: figures.health = std::min(figures.health + change.modifier, figures.maxHealth); break;
        case stat::maxHealth: figures.maxHealth += change.modifier; break;
        default: break;
    }
}

// What the unit's figures are worth in the fight around it: its best
// exchange on a foe in sight it could reach, less what the foes that could
// reach its cell would take from it.
double fightWorth(const Unit& unit, const Figures& f, const EnemyReplies& replies) {
    const Cell& cell = *unit.cell();
    const double value = unitValue(unit);
    double best = 0;
    for (const Foe& foe : replies.foes()) {
        if (!foe.unit) continue;
        const int32_t apart = std::abs(foe.x - cell.x()) + std::abs(foe.y - cell.y());
        if (apart > f.movement + f.maxRange || f.maxRange < std::max(f.minRange, 1)) continue;
        const int32_t dealt = damageOf(f.attack, foe.defense);
        const int32_t health = foe.unit->health;
        double worth = valueLost(foe.value, health, foe.maxHealth, dealt);
        // It strikes from the farthest it can; the foe answers from within
        // its own range.
        const bool answered = dealt < health && f.maxRange >= foe.minRange && f.maxRange <= foe.maxRange;
        if (answered) worth -= valueLost(value, f.health, f.maxHealth, damageOf(foe.attack, f.defense));
        best = std::max(best, worth);
    }
    int32_t taken = 0;
    for (const uint32_t index : replies.foesOn(cell))
        taken += damageOf(replies.foes()[index].attack, f.defense);
    return best - (taken > 0 ? valueLost(value, f.health, f.maxHealth, taken) : 0.0);
}

bool allStatChanges(const Card& card, int32_t layer) {
    for (const auto& effect : card.effects) {
        const auto* change = dynamic_cast<const StatChanger*>(effect.get());
        if (!change || change->layer != layer) return false;
    }
    return !card.effects.empty();
}

CardPlay onUnits(const BattleView& view, const EnemyReplies& replies, const Card& card) {
    CardPlay best;
    for (const Unit* unit : view.ownUnits()) {
        if (!unit->cell()) continue;
        const Figures before = figuresOf(*unit);
        Figures after = before;
        for (const auto& effect : card.effects)
            apply(static_cast<const StatChanger&>(*effect), after);
        const double worth = lasting * (fightWorth(*unit, after, replies) - fightWorth(*unit, before, replies));
        if (worth > best.worth) best = {unit->cell(), worth};
    }
    return best;
}

CardPlay onBuildings(const BattleView& view, const EnemyReplies& replies, const Card& card) {
    CardPlay best;
    for (const Building* building : ownBuildingsOf(view.player())) {
        const Cell* cell = building->cell();
        if (!cell || seenUnitOn(*cell, view.player())) continue;
        const bool safe = replies.foesOn(*cell).empty();
        double worth = 0;
        for (const auto& effect : card.effects) {
            const auto& change = static_cast<const StatChanger&>(*effect);
            if (change.stat == stat::gloryMod) worth += change.modifier * turnsAhead * (safe ? 1.0 : 0.3);
            // Health holds off a capture under way; nothing else strikes a
            // building, so defense is worth nothing.
            if (change.stat == stat::health && building->health < building->maxHealth && !safe)
                worth += captureWorth(*building) * std::min(change.modifier, building->maxHealth - building->health) /
                         std::max(1, building->maxHealth);
        }
        if (worth > best.worth) best = {cell, worth};
    }
    return best;
}

CardPlay promotion(const BattleView& view, const UnitPromoter& promoter) {
    CardPlay best;
    const auto made = unitDefinitions().find(promoter.newId);
    if (made == unitDefinitions().end()) return best;
    for (const Unit* unit : view.ownUnits())
        if (unit->cell() && unit->kills >= promoter.requiredKills &&
            std::find(promoter.legal.begin(), promoter.legal.end(), unit->id) != promoter.legal.end()) {
            const double worth = made->second.cost - unitValue(*unit) * unit->health / std::max(1, unit->maxHealth);
            if (worth > best.worth) best = {unit->cell(), worth};
        }
    return best;
}

// Glory taken from the enemy that earns most by the buildings it is seen
// to hold: at most what it earns in a turn, half of which it is reckoned to
// keep.
CardPlay plunder(const BattleView& view, const GloryRemover& remover) {
    std::vector<double> income;
    std::vector<const Building*> any;
    for (const Building* building : view.otherBuildings()) {
        const Player* owner = building->owner();
        if (!owner || owner->id() == 0 || !owner->alive() || !building->cell()) continue;
        const auto id = static_cast<size_t>(owner->id());
        if (income.size() <= id) {
            income.resize(id + 1, 0);
            any.resize(id + 1, nullptr);
        }
        income[id] += std::max(0.0, static_cast<double>(building->gloryMod));
        if (!any[id]) any[id] = building;
    }
    CardPlay best;
    for (size_t id = 0; id < income.size(); ++id)
        if (any[id] && std::min<double>(remover.amount, 0.5 * income[id]) > best.worth)
            best = {any[id]->cell(), std::min<double>(remover.amount, 0.5 * income[id])};
    return best;
}

CardPlay newUnit(const BattleView& view, const Card& card, const ObjectProducer& producer) {
    const auto made = unitDefinitions().find(producer.id);
    if (made == unitDefinitions().end()) return {};
    // A unit at once where the headquarters is under attack.
    return {cardTarget(view, card), (view.raiders().empty() ? 2.5 : 4.0) * made->second.cost};
}

// Cells near the player's headquarters no foe could strike next turn, free
// of buildings and units it sees, on ground its units walk.
CardPlay village(const BattleView& view, const EnemyReplies& replies, const ObjectProducer& producer) {
    const auto made = buildingDefinitions().find(producer.id);
    const PlayerOwned* hq = view.player().headquarters();
    if (made == buildingDefinitions().end() || !hq || !hq->cell()) return {};
    const Cell& home = *hq->cell();
    const GameMap& map = home.map();
    CardPlay best;
    int32_t bestDistance = 0;
    for (int32_t dx = -3; dx <= 3; ++dx)
        for (int32_t dy = -3; dy <= 3; ++dy) {
            const Cell* cell = map.cellAt(home.x() + dx, home.y() + dy);
            const int32_t distance = std::abs(dx) + std::abs(dy);
            if (!cell || distance == 0 || distance > 3 || buildingOn(*cell) || seenUnitOn(*cell, view.player()) ||
                !replies.foesOn(*cell).empty() || footCost(*cell) >= impassableCost)
                continue;
            if (!best.target || distance < bestDistance) {
                best = {cell, static_cast<double>(made->second.gloryMod) * turnsAhead};
                bestDistance = distance;
            }
        }
    return best;
}

// Per cell (column after column), the cheapest way there from `from` for
// foot soldiers; impassableCost where there is none.
std::vector<int32_t> walkFrom(const GameMap& map, const Cell& from) {
    const int32_t width = map.width(), height = map.height();
    std::vector<int32_t> cost(static_cast<size_t>(width) * static_cast<size_t>(height), impassableCost);
    auto at = [&](int32_t x, int32_t y) -> int32_t& {
        return cost[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)];
    };
    std::deque<std::pair<int32_t, int32_t>> queue{{from.x(), from.y()}};
    at(from.x(), from.y()) = 0;
    constexpr int32_t dx[4] = {0, -1, 0, 1}, dy[4] = {1, 0, -1, 0};
    // Costs are small: a queue that goes round again until nothing improves.
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (int32_t d = 0; d < 4; ++d) {
            const Cell* next = map.cellAt(x + dx[d], y + dy[d]);
            if (!next) continue;
            const int32_t step = footCost(*next);
            if (step >= impassableCost) continue;
            if (at(x, y) + step < at(next->x(), next->y())) {
                at(next->x(), next->y()) = at(x, y) + step;
                queue.emplace_back(next->x(), next->y());
            }
        }
    }
    return cost;
}

// New ground: a bridge by the steps it saves foot soldiers between the
// headquarters, a forest by the ambush it lets a unit lay at once.
CardPlay newGround(const BattleView& view, const EnemyReplies& replies, const ObjectProducer& producer) {
    const auto made = terrainDefinitions().find(producer.id);
    if (made == terrainDefinitions().end()) return {};
    const TerrainInfo& ground = made->second;
    CardPlay best;
    const PlayerOwned* hq = view.player().headquarters();
    const int32_t footStep = ground.movementCosts[0];
    if (hq && hq->cell() && !view.enemyHeadquarters().empty() && footStep < impassableCost) {
        const GameMap& map = hq->cell()->map();
        const Cell& goal = *view.enemyHeadquarters().front()->cell();
        const std::vector<int32_t> mine = walkFrom(map, *hq->cell()), theirs = walkFrom(map, goal);
        const int32_t height = map.height();
        auto at = [&](const std::vector<int32_t>& field, const Cell& cell) {
            return field[static_cast<size_t>(cell.x()) * static_cast<size_t>(height) + static_cast<size_t>(cell.y())];
        };
        const int32_t now = at(mine, goal);
        constexpr int32_t dx[4] = {0, -1, 0, 1}, dy[4] = {1, 0, -1, 0};
        for (int32_t x = 0; x < map.width(); ++x)
            for (int32_t y = 0; y < height; ++y) {
                const Cell& cell = *map.cellAt(x, y);
                // Water and the like, where the new ground would open a way.
                if (!terrainOn(cell) || footCost(cell) < impassableCost || buildingOn(cell)) continue;
                int32_t near = impassableCost, far = impassableCost;
                for (int32_t d = 0; d < 4; ++d)
                    if (const Cell* next = map.cellAt(x + dx[d], y + dy[d])) {
                        near = std::min(near, at(mine, *next));
                        far = std::min(far, at(theirs, *next));
                    }
                const int32_t through = near + footStep + far;
                if (near >= impassableCost || far >= impassableCost || through >= now) continue;
                const double worth = 25.0 * std::min(now - through, 40);
                if (worth > best.worth) best = {&cell, worth};
            }
    }
    if (ground.grantsCover)
        for (const Unit* unit : view.ownUnits()) {
            if (!unit->cell() || !unit->canAmbush || hasCover(*unit->cell()) || unit->isExhausted()) continue;
            for (const Foe& foe : replies.foes()) {
                const int32_t apart = std::abs(foe.x - unit->cell()->x()) + std::abs(foe.y - unit->cell()->y());
                if (!foe.unit || apart < 2 || apart > 6) continue;
                const double worth = 0.5 * unitValue(*unit);
                if (worth > best.worth) best = {unit->cell(), worth};
                break;
            }
        }
    return best;
}

}  // namespace

CardPlay judgeCard(const BattleView& view, const EnemyReplies& replies, const Card& card) {
    if (card.effects.empty()) return {};
    if (allStatChanges(card, unitLayer)) return onUnits(view, replies, card);
    if (allStatChanges(card, buildingLayer)) return onBuildings(view, replies, card);
    const CardEffect& first = *card.effects.front();
    if (card.effects.size() != 1) return {};
    if (const auto* promoter = dynamic_cast<const UnitPromoter*>(&first)) return promotion(view, *promoter);
    if (const auto* remover = dynamic_cast<const GloryRemover*>(&first)) return plunder(view, *remover);
    if (const auto* producer = dynamic_cast<const ObjectProducer*>(&first)) {
        if (producer->layer == unitLayer) return newUnit(view, card, *producer);
        if (producer->layer == buildingLayer) return village(view, replies, *producer);
        return newGround(view, replies, *producer);
    }
    // Making an enemy discard cards: what it holds is never in sight.
    return {};
}

}  // namespace varnholt
