#include "game/objects/player.h"

#include <algorithm>
#include <array>

#include "game/objects/player_owned.h"

namespace varnholt {

namespace {
constexpr std::array<corvane::Color, 5> playerColours = {{
    {1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 0.5f, 0.5f, 1.0f},
    {0.5f, 1.0f, 0.5f, 1.0f},
    {0.5f, 0.5f, 1.0f, 1.0f},
    {1.0f, 1.0f, 0.5f, 1.0f},
}};
}  // namespace

Player::Player(int32_t id) : id_(id), mask_(uint32_t{1} << (static_cast<uint32_t>(id) % 32)) {}

corvane::Color Player::colour() const {
    if (id_ < 0 || static_cast<size_t>(id_) >= playerColours.size()) return playerColours[0];
    return playerColours[static_cast<size_t>(id_)];
}

void Player::addOwned(PlayerOwned& object) {
    object.setOwner(this);
    ownedObjects_.push_back(&object);
    object.listedByOwner_ = true;
}

void Player::removeOwned(PlayerOwned& object) {
    if (std::erase(ownedObjects_, &object) > 0) object.listedByOwner_ = false;
    // Losing the headquarters is what defeats a player; the player keeps no
    // pointer to a building that is no longer its own.
    if (headquarters_ == &object) headquarters_ = nullptr;
}

void Player::forgetDestroyed(PlayerOwned& object) {
    std::erase(ownedObjects_, &object);
    if (headquarters_ == &object) headquarters_ = nullptr;
}

}  // namespace varnholt
