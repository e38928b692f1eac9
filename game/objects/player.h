#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "corvane/math.h"
#include "game/cards/card.h"
#include "game/objects/match_random.h"
#include "game/objects/seat.h"

namespace varnholt {

class Cell;
class PlayerOwned;

// One side of a match; ID 0 is the neutral player, who owns what belongs to
// nobody in particular and never takes a turn. A player lists the objects it
// owns on the map without owning them (their cells do); it owns its cards,
// each of which is in exactly one of its three piles.
// Player `id`'s tint (Player::colour), without a player at hand.
corvane::Color playerColour(int32_t id);

class Player {
public:
    using Pile = std::vector<std::unique_ptr<Card>>;

    // 500 glory, alive, nothing owned, empty piles, no headquarters.
    explicit Player(int32_t id);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    int32_t id() const { return id_; }
    // The player's bit in the cells' reveal masks: 1 shifted left by (id mod 32).
    uint32_t mask() const { return mask_; }
    // The tint of the player's objects: white for the neutral player, four
    // soft colours for players 1 to 4, and a further palette from player 5 on
    // so that every player of a map looks different.
    corvane::Color colour() const;
    bool isEnemyOf(const Player& other) const { return id_ != other.id_; }

    // Makes the player the object's owner (taking it from the previous one,
    // which may defeat that player) and lists it. Every change of owner
    // during play goes through here. An object the player already lists
    // stays as it is.
    void addOwned(PlayerOwned& object);
    // Takes the object off the list, if it is there. Losing the headquarters
    // defeats the player.
    void removeOwned(PlayerOwned& object);
    const std::vector<PlayerOwned*>& ownedObjects() const { return ownedObjects_; }
    // Lists the same objects in another order: a loaded match lists them in
    // the order they came in the match that was saved, since whoever goes
    // through them in order (the computer player) must find them so. False,
    // and nothing changes, unless `order` holds each listed object once.
    bool reorderOwned(const std::vector<PlayerOwned*>& order);

    // The building whose loss defeats the player; none when it has none.
    PlayerOwned* headquarters() const { return headquarters_; }
    void setHeadquarters(PlayerOwned* building) { headquarters_ = building; }

    bool alive() const { return alive_; }
    // The player is out: its buildings go to the neutral player, its units
    // leave the map and are destroyed, its cards stay with it, and the match
    // hears of it (RuleEvents::playerFell). Happens once; the neutral player
    // cannot be defeated.
    void defeat();
    // A saved player that had fallen: out, without anything else happening.
    void markDefeated() { alive_ = false; }

    // The turn hooks of every listed object, in list order: units get ready,
    // buildings pay their income.
    void startTurn();
    void endTurn();

    // Cards. IDs are accepted when, taken as unsigned, they are below the
    // number of card definitions; an ID that still names no card adds
    // nothing. Random choices use the generator of the player's map.
    //
    // Play only moves cards between the piles, so a player holds what its
    // map dealt and what it bought: at most cardLimit in all (deck, hand and
    // discard pile together; the shipped maps deal 8 to 11), of which at
    // most handLimit in the hand. A map that deals more is refused, cards
    // beyond the limit are not made, and saves holding more are refused.
    static constexpr size_t handLimit = 5;
    static constexpr size_t cardLimit = 1000;
    size_t cardCount() const;
    // Nothing happens once the player holds cardLimit cards.
    void addCardToDeck(int32_t cardId);
    // Charged only when a card was made and the glory suffices.
    bool purchaseCard(int32_t cardId);
    // The first card of the deck goes to the end of the hand; an empty deck
    // is first refilled from the discard pile in random order. A full hand
    // draws nothing.
    void drawCard();
    // Whether a draw would add a card: the hand has room, and the deck or the
    // discard pile holds one.
    bool canDraw() const;
    // Draws until the hand holds handLimit cards or nothing is left to draw.
    void fillHand();
    // Out-of-range positions do nothing.
    void discardCard(int32_t index);
    void discardRandomCard();
    // Plays the card at that hand position on the cell. Only when it takes
    // effect is its play cost paid and the card discarded; short glory or
    // an invalid position refuse it.
    bool playCard(int32_t index, Cell& cell);
    // What a card refused half way must leave as it was: the order of the
    // hand and of the discard pile, and the glory.
    struct CardState {
        std::vector<const Card*> hand;
        std::vector<const Card*> discardPile;
        int32_t glory = 0;
    };
    CardState cardState() const;
    // Puts the hand and the discard pile back in the saved order (while a
    // card is played, cards only move between those two) and the glory. A
    // card the state does not name goes to the discard pile: none is lost.
    void restoreCardState(const CardState& state);
    // Hands the player a card made elsewhere, at the end of one pile; the
    // player becomes its owner.
    enum class PileName { deck, hand, discardPile };
    void takeCard(std::unique_ptr<Card> card, PileName pile);

    const Pile& deck() const { return deck_; }
    const Pile& hand() const { return hand_; }
    const Pile& discardPile() const { return discardPile_; }

    int32_t glory = 500;
    // Human by default; a computer seat is played by the computer player.
    Seat seat;

    // The generator of the shuffles and random discards: the map's, which
    // outlives its players. A player made alone uses a generator of its own.
    void setRandom(MatchRandom* random) { random_ = random; }
    MatchRandom& random();

private:
    friend class PlayerOwned;
    // A listed object is being destroyed: forget it, without any game effect.
    void forgetDestroyed(PlayerOwned& object);

    int32_t id_;
    uint32_t mask_;
    bool alive_ = true;
    Pile deck_;
    Pile hand_;
    Pile discardPile_;
    std::vector<PlayerOwned*> ownedObjects_;
    PlayerOwned* headquarters_ = nullptr;
    MatchRandom* random_ = nullptr;  // not owned
    MatchRandom ownRandom_;
};

}  // namespace varnholt
