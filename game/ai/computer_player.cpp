#include "game/ai/computer_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/actions/action_layer.h"
#include "game/ai/battle_view.h"
#include "game/ai/card_judge.h"
#include "game/ai/enemy_replies.h"
#include "game/ai/exchange.h"
#include "game/ai/goal_fields.h"
#include "game/ai/legal_actions.h"
#include "game/ai/sight.h"
#include "game/ai/spending.h"
#include "game/ai/unit_plans.h"
#include "game/cards/card.h"
#include "game/cards/card_effect.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/cell_objects.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

namespace {

int32_t manhattan(const Cell& a, const Cell& b) { return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()); }

}  // namespace

ComputerPlayer::ComputerPlayer(uint64_t seed) : random_(seed) {}
ComputerPlayer::~ComputerPlayer() = default;
ComputerPlayer::ComputerPlayer(ComputerPlayer&&) noexcept = default;
ComputerPlayer& ComputerPlayer::operator=(ComputerPlayer&&) noexcept = default;

uint64_t ComputerPlayer::currentTurnKey() { return (matchGeneration() << 32) ^ static_cast<uint64_t>(turnNumber()); }

Action ComputerPlayer::nextAction(ComputerLevel level) {
    Player* player = currentPlayer();
    // A passive seat looks at nothing and remembers nothing.
    if (!player || !currentMap() || level == ComputerLevel::passive) return endTurnAction();
    const uint64_t key = currentTurnKey();
    if (key != turnKey_) {
        turnKey_ = key;
        beginTurn(*player);
    }
    if (level == ComputerLevel::random) {
        if (++actionsThisTurn_ > actionsPerTurn) return endTurnAction();
        return randomAction();
    }
    level_ = level;
    if (++actionsThisTurn_ > actionsPerTurn) {
        // A turn cut short ends as any other: what was seen is remembered.
        rememberCover(*player);
        return endTurnAction();
    }
    // Captures and cards change what the view holds beyond the units in it.
    if (lastKind_ == ActionKind::capture || lastKind_ == ActionKind::playCard) {
        view_.reset();
        freshGoals();
    }
    const Action action = plannedAction();
    lastKind_ = action.kind;
    return action;
}

void ComputerPlayer::beginTurn(Player& player) {
    actionsThisTurn_ = 0;
    doneUnits_.clear();
    firstUndone_ = 0;
    order_.clear();
    unitActions_.clear();
    cardsTried_.clear();
    cardsDrawn_ = false;
    view_.reset();
    freshGoals();
    suspects_.clear();
    // An enemy seen in cover at the end of the last turn and gone from a cell
    // still in sight lies in wait there, most likely.
    const auto id = static_cast<size_t>(player.id());
    if (id < coverSeen_.size())
        for (const auto& [x, y] : coverSeen_[id])
            if (Cell* cell = currentMap()->cellAt(x, y);
                cell && cell->isVisibleTo(player) && !seenUnitOn(*cell, player))
                suspects_.push_back(cell);
}

void ComputerPlayer::freshGoals() {
    const uint64_t match = matchGeneration();
    const std::vector<Action>& actions = matchRecord().actions;
    bool terrainKept = goals_ && match == goalsMatch_ && actionsSeen_ <= actions.size();
    for (size_t i = terrainKept ? actionsSeen_ : actions.size(); i < actions.size(); ++i)
        // Edits and cards may lay new terrain.
        if (actions[i].kind == ActionKind::edit || actions[i].kind == ActionKind::playCard) terrainKept = false;
    goalsMatch_ = match;
    actionsSeen_ = actions.size();
    if (terrainKept)
        goals_->forgetGoals();
    else
        goals_ = std::make_unique<GoalFields>(*currentMap());
}

void ComputerPlayer::rememberCover(Player& player) {
    const auto id = static_cast<size_t>(player.id());
    if (coverSeen_.size() <= id) coverSeen_.resize(id + 1);
    coverSeen_[id].clear();
    if (!view_) return;
    if (level_ == ComputerLevel::normal)
        sightings_ = rememberEnemies(sightings_, view_->enemies(), *currentMap(), player, turnNumber());
    for (const Unit* enemy : view_->enemies())
        if (enemy->cell() && enemy->canAmbush && hasCover(*enemy->cell()))
            coverSeen_[id].emplace_back(enemy->cell()->x(), enemy->cell()->y());
}

Action ComputerPlayer::randomAction() {
    const std::vector<Action> actions = legalActions(random_);
    return actions[random_.below(actions.size())];
}

std::pair<uint64_t, uint64_t> ComputerPlayer::seenMixes(const GameMap& map, const Player& player) {
    auto mixOf = [](const Unit* unit) { return MatchRandom(reinterpret_cast<uintptr_t>(unit)).next(); };
    uint64_t own = 0, enemies = 0;
    // The player sees its own units wherever they are.
    for (const Unit* unit : ownUnitsOf(player))
        own += mixOf(unit);
    SeenOthers seen;
    seeOthers(map, player, seen);
    for (const auto& [unit, owner] : seen.units)
        enemies += mixOf(unit);
    return {own, enemies};
}

void ComputerPlayer::refreshView(Player& player) {
    // The view holds the units in sight: when one fell, came into view, was
    // made or promoted, it lists them again, and works out again the reach
    // of the enemies (the costly part) only where something changed. When
    // only the player's own units changed, what it saw of the enemies stands.
    GameMap& map = *currentMap();
    const auto [own, enemies] = seenMixes(map, player);
    if (view_) {
        if (level_ == ComputerLevel::normal && !replies_) refreshReplies(player);
        if (own == ownSeen_ && enemies == enemiesSeen_) return;
        view_->recountOwnUnits();
        if (enemies != enemiesSeen_) {
            view_->recountOthers();
            if (level_ == ComputerLevel::normal) refreshReplies(player);
        }
        firstUndone_ = 0;
        order_.clear();
        ownSeen_ = own;
        enemiesSeen_ = enemies;
        return;
    }
    enemiesSeen_ = enemies;
    ownSeen_ = own;
    view_ = std::make_unique<BattleView>(map, player, level_ != ComputerLevel::normal);
    firstUndone_ = 0;
    order_.clear();
    for (const Cell* cover : suspects_)
        view_->markSuspectedAmbush(*cover);
    if (level_ == ComputerLevel::normal) refreshReplies(player);
}

void ComputerPlayer::refreshReplies(Player& player) {
    GameMap& map = *currentMap();
    preferLeader(*view_);
    if (!replies_) replies_ = std::make_unique<EnemyReplies>();
    replies_->update(map, view_->enemies(), enemiesOutOfSight(sightings_, view_->enemies(), map, player, turnNumber()),
                     turnNumber());
}

Action ComputerPlayer::plannedAction() {
    Player& player = *currentPlayer();
    refreshView(player);
    if (!cardsDrawn_) {
        cardsDrawn_ = true;
        if (player.canDraw()) return drawCardsAction();
    }
    Action action;
    if (level_ == ComputerLevel::normal ? normalCardAction(action) : cardAction(action)) return action;
    // The units are taken in order, so those done lie mostly before the
    // first one not done: the search for it starts there.
    if (order_.empty()) orderUnits(player);
    const std::vector<Unit*>& units = order_;
    for (size_t k = firstUndone_; k < units.size(); ++k) {
        Unit* unit = units[k];
        if (!orderDone_[k]) {
            if (level_ == ComputerLevel::normal ? normalUnitAction(*unit, action) : unitAction(*unit, action))
                return action;
            orderDone_[k] = 1;
            doneUnits_.insert(unit);
        }
        if (k == firstUndone_) ++firstUndone_;
    }
    if (purchase(action)) return action;
    rememberCover(player);
    return endTurnAction();
}

void ComputerPlayer::orderUnits(Player& player) {
    // The units nearest the front act first, so that those that meet the
    // enemy move before the ones behind fill the ground they leave.
    // Those done this turn are left out: they are passed over anyway. Equal
    // places keep the list's order.
    // At the normal level, units that strike without an answer (bombarders,
    // and those that reach farther than next to them) go first, so that the
    // others can finish off what they have weakened.
    struct Keyed {
        int32_t wave;
        std::pair<int64_t, int64_t> where;
        size_t listed;
        Unit* unit;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(view_->ownUnits().size());
    for (Unit* unit : view_->ownUnits())
        if (!doneUnits_.contains(unit)) {
            const bool first = level_ == ComputerLevel::normal && (unit->canBombard || unit->maxRange > 1);
            keyed.push_back({first ? 0 : 1,
                             unit->cell() ? seenFromHome(*unit->cell(), player) : std::pair<int64_t, int64_t>{},
                             keyed.size(), unit});
        }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.wave != b.wave) return a.wave < b.wave;
        return a.where != b.where ? a.where > b.where : a.listed < b.listed;
    });
    order_.clear();
    for (const Keyed& entry : keyed)
        order_.push_back(entry.unit);
    orderDone_.assign(order_.size(), 0);
}

bool ComputerPlayer::unitAction(Unit& unit, Action& action) {
    if (!unit.cell() || unit.isExhausted() || ++unitActions_[&unit] > actionsPerUnit) return false;
    BattleView& view = *view_;
    Cell& here = *unit.cell();
    const double value = unitValue(unit);
    const bool hurt = unit.health * 3 <= unit.maxHealth;
    const bool canStrike = mayAttack(unit) || mayBombard(unit);
    const bool canMove = mayMove(unit);

    // Ahead in what is seen of the armies, it presses on.
    const double aggression = view.ownArmyValue() > 1.5 * view.enemyArmyValue() ? 1.5 : 1.0;

    // The enemies that matter: those the unit could reach and strike.
    const int32_t reach = (canMove ? unit.movement : 0) + std::max(unit.maxRange, 0);
    std::vector<Unit*> near;
    for (Unit* enemy : view.enemies())
        if (enemy->cell() && manhattan(*enemy->cell(), here) <= reach) near.push_back(enemy);
    // Equal choices fall to the enemy nearest the player's home, not to the
    // map's order.
    std::sort(near.begin(), near.end(), [&](const Unit* a, const Unit* b) {
        return seenFromHome(*a->cell(), *unit.owner()) < seenFromHome(*b->cell(), *unit.owner());
    });

    // The best thing to do from `cell` once there.
    auto planFrom = [&](Cell& cell) {
        UnitPlan best;
        if (canStrike && !(canMove && &cell != &here && unit.hasAttackedThisTurn())) {
            for (Unit* enemy : near) {
                const int32_t d = manhattan(*enemy->cell(), cell);
                if (d < unit.minRange || d > unit.maxRange) continue;
                Exchange exchange = expectedExchange(unit, *enemy, d);
                const bool bombard = unit.canBombard;
                if (bombard) exchange.loss = 0;  // a bombardment draws no counter-attack
                // Stronger armies trade more readily; an enemy on a building
                // (above all a headquarters) stands in the way of its capture.
                double score = exchange.gain * aggression - exchange.loss;
                if (std::find(view.raiders().begin(), view.raiders().end(), enemy) != view.raiders().end())
                    score += 0.5 * unitValue(*enemy);
                if (const Building* held = buildingOn(*enemy->cell()))
                    score += (captureWorth(*held) >= headquartersWorth ? 1.0 : 0.3) * unitValue(*enemy);
                if (score > best.score) {
                    best.score = score;
                    best.acts = true;
                    best.act = bombard ? bombardAction(unit, *enemy->cell()) : attackAction(unit, *enemy->cell());
                }
            }
        }
        considerCapture(cell, unit, best);
        if (!best.acts && unit.canAmbush && hasCover(cell)) {
            // Lying in wait hides the unit; worth it where enemies will pass.
            const Unit* closest = nullptr;
            int32_t closestDistance = 7;
            for (Unit* enemy : near)
                if (const int32_t d = manhattan(*enemy->cell(), cell); d >= 2 && d < closestDistance) {
                    closest = enemy;
                    closestDistance = d;
                }
            if (closest) {
                best.score = 0.3 * value + view.threatOn(cell, unit.defense) * value / std::max(1, unit.maxHealth);
                best.acts = true;
                best.act = ambushAction(
                    unit, directionTowards(cell.x(), cell.y(), closest->cell()->x(), closest->cell()->y()));
                best.act.x = cell.x();
                best.act.y = cell.y();
            }
        }
        return best;
    };

    // Standing on a cell: what it risks there next turn and how far it is
    // from its goals (a badly hurt unit cares only to be safe).
    auto standing = [&](Cell& cell, const UnitPlan& plan) {
        double score = plan.score;
        const bool hidden = plan.acts && plan.act.kind == ActionKind::ambush;
        if (!hidden) {
            const int32_t threat = view.threatOn(cell, unit.defense);
            if (threat > 0) {
                const double lost = value * std::min(threat, unit.health) / std::max(1, unit.maxHealth) +
                                    (threat >= unit.health ? 0.5 * value : 0.0);
                // Whoever steps into the other's reach first takes the first
                // blow: a sound unit stays out of it unless it strikes or
                // captures from there, and weighs the blow heavily even then.
                const bool strikes = plan.acts && plan.score > 0;
                score -= lost * (hurt ? 1.5 : strikes ? 3.5 : 10.5);
            }
        }
        const int32_t distance = goals_->distance(view, cell, unit.movementType, unit.canCapture);
        if (distance < GoalFields::far) score -= (hurt ? 0.5 : 4.0) * distance;
        if (view.suspectedAmbush(cell)) score -= 0.5 * value;
        // A unit that cannot capture must leave other players' buildings
        // free for one that can.
        if (!unit.canCapture && &cell != &here) {
            const Building* building = buildingOn(cell);
            if (building && building->isEnemyOf(unit)) score -= value;
        }
        return score;
    };

    return bestOrder(unit, canMove, view, random_, 0.08 * value, planFrom, standing, action);
}

namespace {

// The player's buildings that make units, those nearest the front first.
std::vector<Building*> producers(Player& player) {
    std::vector<std::pair<std::pair<int64_t, int64_t>, Building*>> found;
    for (Building* building : ownBuildingsOf(player))
        if (building->cell() && !building->production.empty())
            found.emplace_back(seenFromHome(*building->cell(), player), building);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Building*> buildings;
    for (const auto& [where, building] : found)
        buildings.push_back(building);
    return buildings;
}

}  // namespace

bool ComputerPlayer::purchase(Action& action) {
    Player& player = *currentPlayer();
    for (Building* building : producers(player)) {
        if (seenUnitOn(*building->cell(), player)) continue;
        const int32_t choice = chooseProduct(*view_, *building, player.glory);
        if (choice < 0) continue;
        action = produceAction(*building, choice);
        if (isLegal(action)) return true;
    }
    return false;
}

bool ComputerPlayer::cardAction(Action& action) {
    Player& player = *currentPlayer();
    BattleView& view = *view_;
    const Player::Pile& hand = player.hand();
    // What the free buildings will make this turn comes first: a card that
    // makes a unit is played with the glory left over, unless the unit costs
    // more than the card.
    int32_t planned = -1;
    auto plannedPurchases = [&] {
        int32_t glory = player.glory, spent = 0;
        for (Building* building : producers(player)) {
            if (seenUnitOn(*building->cell(), player)) continue;
            const int32_t choice = chooseProduct(view, *building, glory);
            if (choice < 0) continue;
            const int32_t cost = unitDefinitions().at(choice).cost;
            glory -= cost;
            spent += cost;
        }
        return spent;
    };
    for (size_t index = 0; index < hand.size(); ++index) {
        const Card& card = *hand[index];
        if (cardsTried_.contains(&card) || card.effects.empty()) continue;
        cardsTried_.insert(&card);
        if (card.playCost > player.glory) continue;
        if (const auto* maker = dynamic_cast<const ObjectProducer*>(card.effects.front().get());
            maker && maker->layer == unitLayer) {
            if (planned < 0) planned = plannedPurchases();
            const auto made = unitDefinitions().find(maker->id);
            const bool cheaper = made != unitDefinitions().end() && made->second.cost > card.playCost;
            if (!cheaper && card.playCost > player.glory - planned) continue;
        }
        const Cell* target = cardTarget(view, card);
        if (!target) continue;
        action = playCardAction(static_cast<int32_t>(index), *target);
        if (isLegal(action)) return true;
    }
    return false;
}

bool ComputerPlayer::normalCardAction(Action& action) {
    Player& player = *currentPlayer();
    const Player::Pile& hand = player.hand();
    // The card that brings most over its price; those that bring nothing
    // now are not looked at again this turn.
    int32_t best = -1;
    double bestGain = 0;
    const Cell* bestTarget = nullptr;
    for (size_t index = 0; index < hand.size(); ++index) {
        const Card& card = *hand[index];
        if (cardsTried_.contains(&card)) continue;
        if (card.playCost > player.glory) {
            cardsTried_.insert(&card);
            continue;
        }
        const CardPlay play = judgeCard(*view_, *replies_, card);
        const double gain = play.worth - card.playCost;
        if (!play.target || gain <= 0) {
            cardsTried_.insert(&card);
            continue;
        }
        if (gain > bestGain) {
            best = static_cast<int32_t>(index);
            bestGain = gain;
            bestTarget = play.target;
        }
    }
    if (best < 0) return false;
    cardsTried_.insert(hand[static_cast<size_t>(best)].get());
    action = playCardAction(best, *bestTarget);
    return isLegal(action);
}

}  // namespace varnholt
