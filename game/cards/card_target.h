#pragma once

#include <string>

namespace varnholt {

class Card;
class Cell;
class Player;

// What a card is meant for, read from its effects (the first that tells, as
// for CardKind): what the card cursor asks the player to choose.
enum class CardTarget {
    ownUnit,
    enemyUnit,
    ownUnitOrBuilding,
    enemyUnitOrBuilding,
    ownBuilding,
    enemyBuilding,
    emptyCell,            // a cell without a unit: a unit is made there
    cellWithoutBuilding,  // a building is made there
    anyCell,
};

CardTarget cardTarget(const Card& card);
// "one of your units", "an enemy building", "an empty cell", ...
const char* cardTargetWords(CardTarget target);

// Whether `cell` is what the card is meant for, as `player` sees it (a unit
// the player cannot see is not there).
bool isCardTarget(CardTarget target, const Cell& cell, const Player& player);

// Whether playing the card there for `player` would take effect (Card::play
// answering true), worked out on a sketch of the cell without touching it.
// Units the player cannot see count as absent: the answer gives nothing away,
// and the play itself may still fail on a hidden unit.
bool cardTakesEffect(const Card& card, const Cell& cell, const Player& player);

// One short line of what the card does, from its effects: "+3 attack",
// "+1 range, +2 sight", "Militia -> Ranger", "enemy loses 250 glory".
std::string cardEffectLine(const Card& card);

}  // namespace varnholt
