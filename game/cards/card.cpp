#include "game/cards/card.h"

namespace varnholt {

// Cards carry no effects yet: a card without effects takes effect on any cell.
bool Card::play(Cell&) { return true; }

// Card definitions are not read yet, so there is nothing to make a card from.
std::unique_ptr<Card> createCard(int32_t) { return nullptr; }

}  // namespace varnholt
