#pragma once

namespace varnholt {

class Building;
class Cell;
class Player;
class PlayerOwned;
class Unit;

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
    virtual void unitAttacked(Unit& attacker, Cell& target) = 0;
    // The object is about to leave the map for good; it still stands there.
    virtual void objectDestroyed(PlayerOwned& object) = 0;
    // A capture took the building; `from` is its old owner, if it had one.
    virtual void buildingChangedHands(Building& building, Player* from) = 0;
    // Once for every player that falls.
    virtual void playerFell(Player& player) = 0;

protected:
    ~RuleEvents() = default;
};

// The listener of the rules; none (the default) tells nobody. It must
// outlive its setting.
void setRuleEvents(RuleEvents* listener);
RuleEvents* ruleEvents();

}  // namespace varnholt
