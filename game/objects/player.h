#pragma once

#include <cstdint>
#include <vector>

#include "corvane/math.h"

namespace varnholt {

class PlayerOwned;

// One side of a match; ID 0 is the neutral player, who owns what belongs to
// nobody in particular. A player lists the objects it owns on the map without
// owning them (their cells do).
class Player {
public:
    explicit Player(int32_t id);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    int32_t id() const { return id_; }
    // The player's bit in the cells' reveal masks.
    uint32_t mask() const { return mask_; }
    // The tint of the player's objects; players beyond the four colours are
    // drawn untinted, like the neutral player.
    corvane::Color colour() const;

    // Makes the player the object's owner (taking it from the previous one)
    // and lists it. Every change of owner during play goes through here.
    void addOwned(PlayerOwned& object);
    // Takes the object off the list, if it is there; losing the headquarters
    // leaves the player without one.
    void removeOwned(PlayerOwned& object);
    const std::vector<PlayerOwned*>& ownedObjects() const { return ownedObjects_; }

    // The building whose loss defeats the player; none when it has none.
    PlayerOwned* headquarters() const { return headquarters_; }
    void setHeadquarters(PlayerOwned* building) { headquarters_ = building; }

    int32_t glory = 500;

private:
    friend class PlayerOwned;
    // A listed object is being destroyed: forget it, without any game effect.
    void forgetDestroyed(PlayerOwned& object);

    int32_t id_;
    uint32_t mask_;
    std::vector<PlayerOwned*> ownedObjects_;
    PlayerOwned* headquarters_ = nullptr;
};

}  // namespace varnholt
