// The normal level's choice for one unit: where to stand and what to do
// there, weighing what it does now against the enemies' best replies on
// their next turn.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/actions/action_layer.h"
#include "game/ai/battle_view.h"
#include "game/ai/computer_player.h"
#include "game/ai/enemy_replies.h"
#include "game/ai/exchange.h"
#include "game/ai/goal_fields.h"
#include "game/ai/sight.h"
#include "game/ai/spending.h"
#include "game/ai/unit_plans.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/building.h"
#include "game/objects/cell_objects.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

namespace {

// Standing on the headquarters while a foe could come to take it.
constexpr double guardWorth = 600;

// A race for a headquarters this many turns long is run all out.
constexpr int32_t raceTurns = 8;
constexpr int32_t unreachable = 1 << 20;

// Turns to walk `distance` cells and then take a building of that health.
int32_t turnsToTake(int32_t distance, int32_t movement, int32_t attack, int32_t health) {
    const int32_t step = std::max(1, movement), blow = std::max(1, 5 * attack);
    return (distance + step - 1) / step + std::max(1, (health + blow - 1) / blow);
}

int32_t distanceBetween(const Cell& a, const Cell& b) { return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()); }

// The share of their blows that foes out of sight are reckoned to land.
constexpr double unseenShare = 0.35;

// What a foe's blow on a unit of ours would bring it: the value it destroys
// less that of the counter-attack (from next to it, the way most foes strike).
double replyWorth(const Foe& foe, const Unit& target, int32_t targetHealth) {
    const int32_t foeHealth = foe.unit ? foe.unit->health : foe.health;
    const int32_t dealt = damageOf(foe.attack, target.defense);
    double worth = valueLost(unitValue(target), targetHealth, target.maxHealth, dealt);
    if (dealt < targetHealth && target.minRange <= 1 && target.maxRange >= 1)
        worth -= valueLost(foe.value, foeHealth, foe.maxHealth, damageOf(target.attack, foe.defense));
    return worth;
}

}  // namespace

bool ComputerPlayer::normalUnitAction(Unit& unit, Action& action) {
    if (!unit.cell() || unit.isExhausted() || ++unitActions_[&unit] > actionsPerUnit) return false;
    BattleView& view = *view_;
    const EnemyReplies& replies = *replies_;
    const std::vector<Foe>& foes = replies.foes();
    Cell& here = *unit.cell();
    const double value = unitValue(unit);
    const bool hurt = unit.health * 2 <= unit.maxHealth;
    const bool canStrike = mayAttack(unit) || mayBombard(unit);
    const bool canMove = mayMove(unit);
    const Player& owner = *unit.owner();

    // Ahead in what is seen of the armies, it presses on.
    const double aggression = view.ownArmyValue() > 1.5 * view.enemyArmyValue() ? 1.3 : 1.0;

    // What each foe would do best next turn against the player's other
    // units where they stand: a blow on this unit counts only where it is
    // worth as much to the foe.
    bestReply_.assign(foes.size(), 0.0);
    for (size_t f = 0; f < foes.size(); ++f)
        for (const Unit* other : view.ownUnits())
            if (other != &unit && other->cell() && replies.strikes(foes[f], *other->cell()))
                bestReply_[f] = std::max(bestReply_[f], replyWorth(foes[f], *other, other->health));

    // A foe that captures could stand on the headquarters next turn: one of
    // the player's units standing there stops it.
    const PlayerOwned* hq = owner.headquarters();
    const Cell* home = hq ? hq->cell() : nullptr;
    bool homeInDanger = false;
    for (size_t f = 0; home && f < foes.size(); ++f)
        if (foes[f].captures && replies.strikes(foes[f], *home)) homeInDanger = true;

    // The race for the headquarters: a capturer that could take an enemy's
    // sooner than any foe seen could take the player's, and soon, goes for
    // it whatever it risks on the way (unless badly hurt: it would not
    // get there).
    bool racing = false;
    if (unit.canCapture && canMove && unit.health * 3 > unit.maxHealth) {
        int32_t ours = unreachable, theirs = unreachable;
        for (const Building* target : view.enemyHeadquarters())
            if (target->cell())
                ours = std::min(ours, turnsToTake(distanceBetween(here, *target->cell()), unit.movement, unit.attack,
                                                  target->health));
        for (const Foe& foe : foes)
            if (home && foe.captures)
                theirs = std::min(theirs, turnsToTake(std::abs(foe.x - home->x()) + std::abs(foe.y - home->y()),
                                                      foe.movement, foe.attack, hq->health));
        racing = ours <= raceTurns && ours < theirs;
    }

    // The foes in sight it could strike this turn, and those an ambush could
    // wait for.
    const int32_t reach = (canMove ? unit.movement : 0) + std::max(unit.maxRange, 0);
    std::vector<size_t> near, passing;
    for (size_t f = 0; f < foes.size(); ++f) {
        if (!foes[f].unit) continue;
        const int32_t d = std::abs(foes[f].x - here.x()) + std::abs(foes[f].y - here.y());
        if (d <= reach) near.push_back(f);
        if (d <= (canMove ? unit.movement : 0) + 6) passing.push_back(f);
    }
    std::sort(near.begin(), near.end(), [&](size_t a, size_t b) {
        return seenFromHome(*foes[a].unit->cell(), owner) < seenFromHome(*foes[b].unit->cell(), owner);
    });

    auto planFrom = [&](Cell& cell) {
        UnitPlan best;
        if (canStrike && !(canMove && &cell != &here && unit.hasAttackedThisTurn())) {
            for (const size_t f : near) {
                const Unit& enemy = *foes[f].unit;
                const int32_t d = std::abs(enemy.cell()->x() - cell.x()) + std::abs(enemy.cell()->y() - cell.y());
                if (d < unit.minRange || d > unit.maxRange) continue;
                Exchange exchange = expectedExchange(unit, enemy, d);
                const bool bombard = unit.canBombard;
                if (bombard) {
                    // A bombardment draws no counter-attack.
                    exchange.loss = 0;
                    exchange.taken = 0;
                    exchange.dies = false;
                }
                double score = exchange.gain * aggression - exchange.loss;
                // A kill takes away the foe's reply too.
                if (exchange.kills) score += 0.5 * std::max(0.0, bestReply_[f]);
                // Blows on a raider, or on an enemy holding a building, count
                // more: by what they do, not by being struck at all.
                if (std::find(view.raiders().begin(), view.raiders().end(), &enemy) != view.raiders().end())
                    score += exchange.gain;
                // One taking the headquarters must fall, whatever it costs.
                if (enemy.cell() == home) score += 0.05 * headquartersWorth;
                if (const Building* held = buildingOn(*enemy.cell()))
                    score += (captureWorth(*held) >= headquartersWorth ? 1.0 : 0.3) * exchange.gain;
                if (score > best.score) {
                    best.score = score;
                    best.acts = true;
                    best.act = bombard ? bombardAction(unit, *enemy.cell()) : attackAction(unit, *enemy.cell());
                    best.spared = exchange.kills ? static_cast<int32_t>(f) : -1;
                    best.healthAfter = unit.health - exchange.taken;
                }
            }
        }
        considerCapture(cell, unit, best);
        if (!best.acts && unit.canAmbush && hasCover(cell)) {
            // Lying in wait hides the unit where a foe will pass.
            const Foe* closest = nullptr;
            int32_t closestDistance = 7;
            for (const size_t f : passing)
                if (const int32_t d = std::abs(foes[f].x - cell.x()) + std::abs(foes[f].y - cell.y());
                    d >= 2 && d < closestDistance) {
                    closest = &foes[f];
                    closestDistance = d;
                }
            if (closest) {
                best.score = 0.3 * value;
                best.acts = true;
                best.act = ambushAction(unit, directionTowards(cell.x(), cell.y(), closest->x, closest->y));
                best.act.x = cell.x();
                best.act.y = cell.y();
                best.hidden = true;
            }
        }
        return best;
    };

    // Standing on a cell: the foes' best replies there, and how far it is
    // from its goals.
    auto standing = [&](Cell& cell, const UnitPlan& plan) {
        double score = plan.score;
        if (!plan.hidden) {
            const int32_t health = std::max(1, plan.acts ? plan.healthAfter : unit.health);
            // Foes out of sight may be anywhere in their grown reach: their
            // blows count for a share of what they would take.
            int32_t seenDamage = 0, unseenDamage = 0;
            double counters = 0;
            for (const uint32_t f : replies.foesOn(cell)) {
                if (static_cast<int32_t>(f) == plan.spared) continue;
                const Foe& foe = foes[f];
                if (replyWorth(foe, unit, health) + 1e-9 < bestReply_[f]) continue;
                (foe.unit ? seenDamage : unseenDamage) += damageOf(foe.attack, unit.defense);
                if (foe.unit && seenDamage < health && unit.minRange <= 1 && unit.maxRange >= 1 && foe.maxRange <= 1)
                    counters += valueLost(foe.value, foe.health, foe.maxHealth, damageOf(unit.attack, foe.defense));
            }
            if (seenDamage + unseenDamage > 0) {
                const double seenLoss = seenDamage > 0 ? valueLost(value, health, unit.maxHealth, seenDamage) : 0.0;
                const double lost =
                    seenLoss +
                    unseenShare * (valueLost(value, health, unit.maxHealth, seenDamage + unseenDamage) - seenLoss);
                score -= lost * (racing ? 0.4 : hurt ? 1.5 : 1.2);
                score += 0.3 * counters;
            }
        }
        if (homeInDanger && &cell == home) score += guardWorth;
        const int32_t distance = goals_->distance(view, cell, unit.movementType, unit.canCapture);
        if (distance < GoalFields::far) score -= (racing ? 8.0 : hurt ? 1.0 : 4.0) * distance;
        if (view.suspectedAmbush(cell)) score -= 0.5 * value;
        if (!unit.canCapture && &cell != &here) {
            const Building* building = buildingOn(cell);
            if (building && building->isEnemyOf(unit)) score -= value;
        }
        return score;
    };

    return bestOrder(unit, canMove, view, random_, 0.04 * value, planFrom, standing, action);
}

void ComputerPlayer::preferLeader(BattleView& view) {
    // What each enemy is seen to have: the income of its buildings (never
    // hidden) and the army in sight. Going for the strongest keeps two
    // players from wearing down a third between them while the strongest
    // grows.
    const std::vector<Building*>& headquarters = view.enemyHeadquarters();
    if (headquarters.size() < 2) {
        view.preferHeadquarters({});
        return;
    }
    std::vector<double> strength(headquarters.size(), 0);
    auto strengthOf = [&](const Player* owner) -> double* {
        for (size_t i = 0; i < headquarters.size(); ++i)
            if (headquarters[i]->owner() == owner) return &strength[i];
        return nullptr;
    };
    for (const Building* building : view.otherBuildings())
        if (double* s = strengthOf(building->owner()))
            *s += 6.0 * std::max(0.0, static_cast<double>(building->gloryMod));
    for (const Unit* enemy : view.enemies())
        if (double* s = strengthOf(enemy->owner())) *s += unitValue(*enemy);
    const double strongest = *std::max_element(strength.begin(), strength.end());
    std::vector<std::pair<const Building*, int32_t>> starts;
    for (size_t i = 0; i < headquarters.size(); ++i) {
        const double behind = strongest > 0 ? 1.0 - strength[i] / strongest : 0.0;
        starts.emplace_back(headquarters[i], static_cast<int32_t>(std::lround(GoalFields::mostPreference * behind)));
    }
    view.preferHeadquarters(std::move(starts));
}

}  // namespace varnholt
