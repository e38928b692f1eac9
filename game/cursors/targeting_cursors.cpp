#include "game/cursors/targeting_cursors.h"

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "game/map/cell.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

namespace varnholt {

using namespace corvane;

namespace {
// Directions of the ambush cone for the arrow keys.
constexpr int32_t facingDown = 0, facingLeft = 1, facingUp = 2, facingRight = 3;
}  // namespace

AttackCursor::AttackCursor(Unit* unit) : GameCursor(Backspace::Closes), unit_(unit, *this) {
    if (unit && unit->cell()) moveTo(unit->cell()->x(), unit->cell()->y());
    if (unit) targets_ = unit->attackableCells();
    loadSprite(rangeSprite_, L"range.png");
    rangeSprite_.position.z = -11;
}

Unit* AttackCursor::unit() const { return unit_.get(); }

bool AttackCursor::isTarget(const Cell* cell) const {
    if (!cell) return false;
    for (const CellPathNode* node : targets_)
        if (node->cell == cell) return true;
    return false;
}

void AttackCursor::draw() {
    GameCursor::draw();
    queueOnCells(rangeSprite_, targets_);
}

void AttackCursor::confirm() {
    Unit* attacker = unit();
    Cell* target = cell();
    if (!attacker || !attacker->owner() || !isTarget(target)) return;
    auto* defender = dynamic_cast<Unit*>(target->objectAt(unitLayer));
    if (!defender || !defender->owner() || defender->owner()->id() == attacker->owner()->id()) return;
    if (!defender->isVisibleTo(*attacker->owner())) return;
    // The menu below must see the unit after the attack, so the cursor closes
    // afterwards; if the counter-attack destroyed the attacker, the cursor
    // has already gone with it.
    ObjectWatch attackerWatch(*attacker);
    attacker->attackUnit(*defender);
    if (attackerWatch.object()) removeCatcher(this);
}

void BombardCursor::confirm() {
    Unit* attacker = unit();
    Cell* target = cell();
    if (!attacker || !isTarget(target)) return;
    const int32_t x = target->x(), y = target->y();
    ObjectWatch attackerWatch(*attacker);
    attacker->bombard(*target);
    if (attackerWatch.object()) removeCatcher(this);
    if (GameCursor* main = mainMapCursor()) main->moveTo(x, y);
}

CardCursor::CardCursor(Cell* start, int32_t handPosition) : GameCursor(Backspace::Closes), handPosition_(handPosition) {
    if (start) moveTo(start->x(), start->y());
}

bool CardCursor::handleKey(KeyEvent e) {
    // A card is being aimed already: a second card menu over this cursor
    // could play and reorder the hand, and this cursor would then play
    // whichever card came to its position.
    if (e.key == vk::Control) return true;
    return GameCursor::handleKey(e);
}

void CardCursor::confirm() {
    Player* player = currentPlayer();
    Cell* target = cell();
    if (!player || !target) return;
    if (handPosition_ < 0 || static_cast<size_t>(handPosition_) >= player->hand().size()) return;
    if (player->playCard(handPosition_, *target)) removeCatcher(this);
}

AmbushDirectionSelector::AmbushDirectionSelector(Unit* unit) : unit_(unit, *this) {
    if (unit) cone_ = unit->ambushCone(facingRight);
}

bool AmbushDirectionSelector::handleKey(KeyEvent e) {
    Unit* u = unit_.get();
    if (!u) return true;
    switch (e.key) {
        case vk::Left: cone_ = u->ambushCone(facingLeft); break;
        case vk::Up: cone_ = u->ambushCone(facingUp); break;
        case vk::Right: cone_ = u->ambushCone(facingRight); break;
        case vk::Down: cone_ = u->ambushCone(facingDown); break;
        case vk::Enter:
            u->setAmbush(cone_);
            removeCatcher(this);
            break;
        case vk::Backspace: removeCatcher(this); break;
        default: break;
    }
    return true;
}

void AmbushDirectionSelector::draw() {
    GameSprite marker = ambushSprite();
    marker.position.z = -11;
    queueOnCells(marker, cone_);
}

}  // namespace varnholt
