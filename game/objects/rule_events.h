#pragma once

#include <cstdint>

namespace varnholt {

class Building;
class Card;
class Cell;
class Player;
class PlayerOwned;
class Unit;

// How a blow came about.
enum class StrikeKind { attack, counterAttack, ambush, bombardment };

// What one blow did, told while both sides still stand on the map (a unit
// brought down leaves it just after). Pointers are valid for the call only.
struct Strike {
    StrikeKind kind = StrikeKind::attack;
    // The unit hit; none when a bombardment found no enemy unit there.
    const Unit* struck = nullptr;
    int32_t healthBefore = 0;
    int32_t healthAfter = 0;
};

// What the rules tell whoever listens: they change the match and say so,
// and never open, close, draw or play anything themselves. The match listens
// (a fallen player may end it) and passes everything on to the user
// interface, which animates, closes menus and shows screens.
class RuleEvents {
public:
    // One step of a walk: the unit now stands on `to`.
    virtual void unitStepped(Unit& unit, Cell& from, Cell& to) = 0;
    // An attack, a counter-attack, an ambush's strike or a bombardment on
    // `target` (the unit there, if any, has already taken the damage).
    virtual void unitAttacked(Unit& attacker, Cell& target, const Strike& strike) = 0;
    // The object is about to leave the map for good; it still stands there.
    virtual void objectDestroyed(PlayerOwned& object) = 0;
    // A capture took the building; `from` is its old owner, if it had one.
    virtual void buildingChangedHands(Building& building, Player* from) = 0;
    // Once for every player that falls.
    virtual void playerFell(Player& player) = 0;
    // A card took effect on the cell; its cost is paid.
    virtual void cardPlayed(Player& player, const Card& card, Cell& cell) = 0;

protected:
    ~RuleEvents() = default;
};

// The listener of the rules; none (the default) tells nobody. It must
// outlive its setting.
void setRuleEvents(RuleEvents* listener);
RuleEvents* ruleEvents();

// Tells the listener that `player` fell: at once, or while a HeldFalls lives,
// when the last of them ends.
void tellPlayerFell(Player& player);

// A capture that takes a headquarters defeats its owner in the middle of
// changing the building's hands; the listener is to hear the capture first
// and the fall after it. While one of these lives, falls wait; they are told
// in order as the last one ends. The players must outlive it.
class HeldFalls {
public:
    HeldFalls();
    ~HeldFalls();
    HeldFalls(const HeldFalls&) = delete;
    HeldFalls& operator=(const HeldFalls&) = delete;
};

}  // namespace varnholt
