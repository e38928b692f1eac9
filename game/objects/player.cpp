#include "game/objects/player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/player_owned.h"
#include "game/objects/rule_events.h"
#include "game/objects/saturating.h"

namespace varnholt {

namespace {

// Red, green, blue and yellow, each moved apart in lightness and hue until
// every pair stays clearly apart for protanopes, deuteranopes and tritanopes
// too (scripts/check-player-colours measures them).
constexpr std::array<corvane::Color, 5> playerColours = {{
    {1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 0.3f, 0.3f, 1.0f},
    {0.45f, 0.8f, 0.7f, 1.0f},
    {0.4f, 0.35f, 0.9f, 1.0f},
    {1.0f, 0.95f, 0.3f, 1.0f},
}};

corvane::Color fromHsv(float hue, float saturation, float value) {
    const float sector = hue * 6.0f;
    const int whole = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * f);
    const float t = value * (1 - saturation * (1 - f));
    switch (whole) {
        case 0: return {value, t, p, 1};
        case 1: return {q, value, p, 1};
        case 2: return {p, value, t, 1};
        case 3: return {p, q, value, 1};
        case 4: return {t, p, value, 1};
        default: return {value, p, q, 1};
    }
}

// Players beyond the first four: hues three tenths of a turn apart, each
// hue at three strengths and three brightnesses, so that the 32 players a
// map can hold all differ in at least one channel by a clear margin.
corvane::Color extraColour(int32_t id) {
    const int32_t k = id - static_cast<int32_t>(playerColours.size());
    constexpr std::array<float, 3> saturations = {0.4f, 0.7f, 1.0f};
    constexpr std::array<float, 3> values = {1.0f, 0.8f, 0.6f};
    const float hue = std::fmod(0.05f + 0.3f * static_cast<float>(k), 1.0f);
    return fromHsv(hue, saturations[static_cast<size_t>(k % 3)], values[static_cast<size_t>((k / 3) % 3)]);
}

bool isCardIdInRange(int32_t cardId) { return static_cast<uint32_t>(cardId) < cardDefinitions().size(); }

}  // namespace

MatchRandom& Player::random() { return random_ ? *random_ : ownRandom_; }

Player::Player(int32_t id) : id_(id), mask_(uint32_t{1} << (static_cast<uint32_t>(id) % 32)) {}

Player::~Player() = default;

corvane::Color playerColour(int32_t id) {
    if (id < 0) return playerColours[0];
    if (static_cast<size_t>(id) < playerColours.size()) return playerColours[static_cast<size_t>(id)];
    return extraColour(id);
}

corvane::Color Player::colour() const { return playerColour(id_); }

void Player::addOwned(PlayerOwned& object) {
    // Taking it from ourselves would count as losing it, and losing the
    // headquarters defeats.
    if (object.owner() == this && object.listedByOwner_) return;
    object.setOwner(this);
    ownedObjects_.push_back(&object);
    object.listedByOwner_ = true;
}

void Player::removeOwned(PlayerOwned& object) {
    if (std::erase(ownedObjects_, &object) > 0) object.listedByOwner_ = false;
    if (headquarters_ == &object) {
        headquarters_ = nullptr;
        defeat();
    }
}

bool Player::reorderOwned(const std::vector<PlayerOwned*>& order) {
    if (order.size() != ownedObjects_.size()) return false;
    std::vector<PlayerOwned*> listed = ownedObjects_, wanted = order;
    std::sort(listed.begin(), listed.end());
    std::sort(wanted.begin(), wanted.end());
    if (listed != wanted) return false;
    ownedObjects_ = order;
    return true;
}

void Player::forgetDestroyed(PlayerOwned& object) {
    std::erase(ownedObjects_, &object);
    if (headquarters_ == &object) headquarters_ = nullptr;
}

void Player::defeat() {
    // The neutral player takes no turns, and would hand its buildings to
    // itself for ever.
    if (!alive_ || id_ == 0) return;
    alive_ = false;
    while (!ownedObjects_.empty()) {
        const size_t before = ownedObjects_.size();
        PlayerOwned& object = *ownedObjects_.front();
        if (Cell* cell = object.cell()) {
            if (object.layer() == buildingLayer) {
                if (Player* neutral = cell->map().player(0)) neutral->addOwned(object);
            } else {
                cell->map().removeObject(&object);  // takes it off this list, then destroys it
            }
        }
        // Something that could be neither handed on nor removed (it stands
        // on no cell) is still alive and is only unlisted.
        if (ownedObjects_.size() >= before) object.setOwner(nullptr);
    }
    tellPlayerFell(*this);
}

void Player::startTurn() {
    // By index: the list is the player's own and an object may leave it.
    for (size_t i = 0; i < ownedObjects_.size(); ++i)
        ownedObjects_[i]->startTurn();
}

void Player::endTurn() {
    for (size_t i = 0; i < ownedObjects_.size(); ++i)
        ownedObjects_[i]->endTurn();
}

void Player::takeCard(std::unique_ptr<Card> card, PileName pile) {
    if (!card) return;
    card->owner = this;
    switch (pile) {
        case PileName::deck: deck_.push_back(std::move(card)); break;
        case PileName::hand: hand_.push_back(std::move(card)); break;
        case PileName::discardPile: discardPile_.push_back(std::move(card)); break;
    }
}

size_t Player::cardCount() const { return deck_.size() + hand_.size() + discardPile_.size(); }

void Player::addCardToDeck(int32_t cardId) {
    if (isCardIdInRange(cardId) && cardCount() < cardLimit) takeCard(createCard(cardId), PileName::deck);
}

bool Player::purchaseCard(int32_t cardId) {
    if (!isCardIdInRange(cardId) || cardCount() >= cardLimit) return false;
    std::unique_ptr<Card> card = createCard(cardId);
    if (!card || glory < card->purchaseCost) return false;
    glory = saturatingSub(glory, card->purchaseCost);
    takeCard(std::move(card), PileName::discardPile);
    return true;
}

void Player::drawCard() {
    if (hand_.size() >= handLimit) return;
    if (deck_.empty()) {
        // One random card at a time gives a random order.
        while (!discardPile_.empty()) {
            const size_t pick = static_cast<size_t>(random().below(discardPile_.size()));
            deck_.push_back(std::move(discardPile_[pick]));
            discardPile_.erase(discardPile_.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
    if (deck_.empty()) return;
    hand_.push_back(std::move(deck_.front()));
    deck_.erase(deck_.begin());
}

bool Player::canDraw() const { return hand_.size() < handLimit && (!deck_.empty() || !discardPile_.empty()); }

void Player::fillHand() {
    while (hand_.size() < handLimit) {
        const size_t before = hand_.size();
        drawCard();
        if (hand_.size() == before) break;
    }
}

void Player::discardCard(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= hand_.size()) return;
    const auto position = hand_.begin() + index;
    discardPile_.push_back(std::move(*position));
    hand_.erase(position);
}

void Player::discardRandomCard() {
    if (!hand_.empty()) discardCard(static_cast<int32_t>(random().below(hand_.size())));
}

Player::CardState Player::cardState() const {
    CardState state;
    for (const auto& card : hand_)
        state.hand.push_back(card.get());
    for (const auto& card : discardPile_)
        state.discardPile.push_back(card.get());
    state.glory = glory;
    return state;
}

void Player::restoreCardState(const CardState& state) {
    Pile loose;
    for (Pile* pile : {&hand_, &discardPile_}) {
        for (auto& card : *pile)
            loose.push_back(std::move(card));
        pile->clear();
    }
    const auto refill = [&loose](Pile& pile, const std::vector<const Card*>& order) {
        for (const Card* wanted : order) {
            const auto found = std::find_if(loose.begin(), loose.end(), [wanted](const std::unique_ptr<Card>& card) {
                return card.get() == wanted;
            });
            if (found != loose.end()) pile.push_back(std::move(*found));
        }
    };
    refill(hand_, state.hand);
    refill(discardPile_, state.discardPile);
    for (auto& card : loose)
        if (card) discardPile_.push_back(std::move(card));
    glory = state.glory;
}

bool Player::playCard(int32_t index, Cell& cell) {
    if (index < 0 || static_cast<size_t>(index) >= hand_.size()) return false;
    Card* card = hand_[static_cast<size_t>(index)].get();
    const int32_t cost = card->playCost;
    if (glory < cost) return false;
    if (!card->play(cell)) return false;
    glory = saturatingSub(glory, cost);
    // An effect may have changed the hand (a discard played on the player's
    // own building): the card played is found again by identity, and if it
    // already left the hand no other card is discarded in its place.
    const auto played = std::find_if(hand_.begin(), hand_.end(),
                                     [card](const std::unique_ptr<Card>& held) { return held.get() == card; });
    if (played != hand_.end()) discardCard(static_cast<int32_t>(played - hand_.begin()));
    // The card is still the player's, on the discard pile or wherever the
    // effect put it.
    if (RuleEvents* events = ruleEvents()) events->cardPlayed(*this, *card, cell);
    return true;
}

}  // namespace varnholt
