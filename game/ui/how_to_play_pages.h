#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The rules as short pages for a new player, made from the definitions
// loaded now: every number on them (stats, ranges, prices, income, capture
// steps, card effects) is read from the tables, so another definitions file
// gives other pages. Plain data: what draws them is how_to_play_view.h.

namespace varnholt {

// A picture on a page: a definition's own sprite.
struct PagePicture {
    enum class Sheet { unit, building, terrain, card };
    Sheet sheet = Sheet::unit;
    int32_t id = 0;  // the definition's ID (for a card, its kind)

    bool operator==(const PagePicture&) const = default;
};

struct HowToPlayPage {
    std::string title;
    std::vector<std::string> lines;
    std::vector<PagePicture> pictures;
};

// The goal, a turn, moving, attacking and striking back, ranges and
// bombarding, cover and ambushes, capturing and income, producing, the
// units, cards and fog, in that order.
std::vector<HowToPlayPage> howToPlayPages();

// "+3 attack", "a new Militia here", "the owner loses 250 glory": what the
// card's effects do, from its definition; empty for a card without effects
// that change anything.
std::string cardEffectText(int32_t cardId);

}  // namespace varnholt
