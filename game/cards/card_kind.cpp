#include "game/cards/card_kind.h"

#include "game/cards/card.h"
#include "game/cards/card_effect.h"

namespace varnholt {

namespace {
// The stats StatChanger knows (card_effect.h).
constexpr int32_t attack = 0, minRange = 1, maxRange = 2, movement = 3, sight = 8, income = 9;

// The kind one effect speaks for; false when it tells nothing (a change of 0,
// which some cards put first so that buildings refuse them).
bool kindOf(const CardEffect& effect, CardKind& kind) {
    if (const auto* change = dynamic_cast<const StatChanger*>(&effect)) {
        if (change->modifier == 0) return false;
        switch (change->stat) {
            case attack:
            case minRange:
            case maxRange: kind = CardKind::strike; break;
            case movement:
            case sight: kind = CardKind::march; break;
            case income: kind = CardKind::riches; break;
            default: kind = CardKind::guard; break;
        }
        return true;
    }
    if (dynamic_cast<const GloryRemover*>(&effect) || dynamic_cast<const CardDiscarder*>(&effect)) {
        kind = CardKind::sabotage;
        return true;
    }
    if (dynamic_cast<const UnitPromoter*>(&effect)) {
        kind = CardKind::promote;
        return true;
    }
    if (dynamic_cast<const ObjectProducer*>(&effect)) {
        kind = CardKind::build;
        return true;
    }
    if (dynamic_cast<const SpecialAttack*>(&effect)) {
        kind = CardKind::strike;
        return true;
    }
    return false;
}
}  // namespace

CardKind cardKind(const Card& card) {
    CardKind kind = CardKind::guard;
    for (const auto& effect : card.effects)
        if (effect && kindOf(*effect, kind)) return kind;
    return kind;
}

}  // namespace varnholt
