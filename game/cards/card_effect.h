#pragma once

#include <cstdint>
#include <vector>

namespace varnholt {

class Building;
class Cell;
class Player;
class Terrain;
class Unit;

// One effect of a card. Each operation answers whether the effect took place
// on that target; a card fails at the first refusal. Effects belong to their
// card definition and are shared by every card made from it, so they never
// change themselves.
class CardEffect {
public:
    virtual ~CardEffect() = default;
    virtual bool applyToCellFor(Cell& cell, Player& player) const;
    virtual bool applyToCell(Cell& cell) const;
    // The owner of the building on the chosen cell.
    virtual bool applyToPlayer(Player& player) const;
    virtual bool applyToTerrain(Terrain& terrain) const;
    virtual bool applyToUnit(Unit& unit) const;
    virtual bool applyToBuilding(Building& building) const;
};

// Adds `modifier` to one field of a unit or building, chosen by `stat`:
// 0 attack, 1 minimum range, 2 maximum range, 3 movement, 5 defense, 6 health
// (up to the maximum), 7 maximum health, 8 sight, 9 a building's glory income.
class StatChanger : public CardEffect {
public:
    StatChanger(int32_t stat, int32_t modifier, int32_t layer, std::vector<int32_t> legal)
        : stat(stat), modifier(modifier), layer(layer), legal(std::move(legal)) {}
    bool applyToUnit(Unit& unit) const override;
    bool applyToBuilding(Building& building) const override;

    int32_t stat, modifier, layer;
    std::vector<int32_t> legal;  // read, not consulted
};

// Turns a unit with enough kills, of one of the legal kinds, into a fresh
// unit of another kind for the same owner.
class UnitPromoter : public CardEffect {
public:
    UnitPromoter(int32_t requiredKills, int32_t newId, std::vector<int32_t> legal)
        : requiredKills(requiredKills), newId(newId), legal(std::move(legal)) {}
    bool applyToUnit(Unit& unit) const override;

    int32_t requiredKills, newId;
    std::vector<int32_t> legal;
};

// Takes glory from the owner of the building on the cell, down to 0.
class GloryRemover : public CardEffect {
public:
    explicit GloryRemover(int32_t amount) : amount(amount) {}
    bool applyToPlayer(Player& player) const override;

    int32_t amount;
};

// Makes the owner of the building on the cell discard cards at random.
class CardDiscarder : public CardEffect {
public:
    explicit CardDiscarder(int32_t cards) : cards(cards) {}
    bool applyToPlayer(Player& player) const override;

    int32_t cards;
};

// Makes a unit or building for the card's owner on the cell, or replaces the
// cell's terrain.
class ObjectProducer : public CardEffect {
public:
    ObjectProducer(int32_t layer, int32_t id) : layer(layer), id(id) {}
    bool applyToCellFor(Cell& cell, Player& player) const override;

    int32_t layer, id;
};

// Attacks that no target reacts to: they take place on everything and change
// nothing.
class SpecialAttack : public CardEffect {
public:
    SpecialAttack(int32_t minRange, int32_t maxRange, int32_t damage, int32_t heal, std::vector<int32_t> legal)
        : minRange(minRange), maxRange(maxRange), damage(damage), heal(heal), legal(std::move(legal)) {}

    int32_t minRange, maxRange, damage, heal;
    std::vector<int32_t> legal;
};

class BurstAttack : public SpecialAttack {
public:
    BurstAttack(int32_t minRange, int32_t maxRange, int32_t damage, int32_t heal, int32_t burst,
                std::vector<int32_t> legal)
        : SpecialAttack(minRange, maxRange, damage, heal, std::move(legal)), burst(burst) {}

    int32_t burst;
};

class LineAttack : public SpecialAttack {
public:
    LineAttack(int32_t minRange, int32_t maxRange, int32_t damage, int32_t heal, int32_t maxTargets,
               std::vector<int32_t> legal)
        : SpecialAttack(minRange, maxRange, damage, heal, std::move(legal)), maxTargets(maxTargets) {}

    int32_t maxTargets;
};

}  // namespace varnholt
