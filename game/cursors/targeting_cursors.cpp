#include "game/cursors/targeting_cursors.h"

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "game/actions/rules.h"
#include "game/map/cell.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

namespace varnholt {

using namespace corvane;

namespace {
// Directions of the ambush cone for the arrow keys.
constexpr int32_t facingDown = 0, facingLeft = 1, facingUp = 2;
}  // namespace

AttackCursor::AttackCursor(Unit* unit) : GameCursor(Deferred{}) {
    if (unit) unitTie_ = std::make_unique<CatcherTie>(*unit, *this);
    GameCursor::open();
    AttackCursor::open();
}

Unit* AttackCursor::unit() const { return unitTie_ ? static_cast<Unit*>(unitTie_->object()) : nullptr; }

void AttackCursor::open() {
    Unit* u = unit();
    if (u && u->cell()) moveTo(u->cell()->x(), u->cell()->y());
    if (u) targets_ = u->attackableCells();
    loadSprite(rangeSprite_, L"range.png");
    rangeSprite_.position.z = -11;
}

bool AttackCursor::isTarget(const Cell* cell) const {
    if (!cell) return false;
    for (const CellPathNode* node : targets_)
        if (node->cell == cell) return true;
    return false;
}

bool AttackCursor::handleKey(KeyEvent e) {
    if (e.key == vk::Backspace) {
        removeCatcher(this);
        return true;
    }
    return GameCursor::handleKey(e);
}

void AttackCursor::draw() {
    GameCursor::draw();
    GameSprite marker = rangeSprite_;
    for (const CellPathNode* node : targets_) {
        marker.position.x = node->cell->pixelX();
        marker.position.y = node->cell->pixelY();
        queueWorldSprite(marker);
    }
}

void AttackCursor::confirm() {
    Unit* attacker = unit();
    Cell* target = cell();
    if (!attacker || !isTarget(target)) return;
    const Action attack = attackAction(*attacker, *target);
    if (!isLegal(attack)) return;
    // The menu below must see the unit after the attack, so the cursor closes
    // afterwards; if the counter-attack destroyed the attacker, the cursor
    // has already gone with it.
    ObjectWatch attackerWatch(*attacker);
    applyAction(attack);
    if (attackerWatch.object()) removeCatcher(this);
}

void BombardCursor::confirm() {
    Unit* attacker = unit();
    Cell* target = cell();
    if (!attacker || !isTarget(target)) return;
    const Action bombard = bombardAction(*attacker, *target);
    if (!isLegal(bombard)) return;
    const int32_t x = target->x(), y = target->y();
    ObjectWatch attackerWatch(*attacker);
    applyAction(bombard);
    if (attackerWatch.object()) removeCatcher(this);
    if (GameCursor* main = mainMapCursor()) main->moveTo(x, y);
}

CardCursor::CardCursor(Cell* start, int32_t handPosition)
    : GameCursor(Deferred{}), handPosition_(handPosition), start_(start) {
    GameCursor::open();
    CardCursor::open();
}

void CardCursor::open() {
    if (start_) moveTo(start_->x(), start_->y());
}

bool CardCursor::handleKey(KeyEvent e) {
    if (e.key == vk::Backspace) {
        removeCatcher(this);
        return true;
    }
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
    const Action play = playCardAction(handPosition_, *target);
    if (!isLegal(play)) return;
    if (applyAction(play).succeeded) removeCatcher(this);
}

AmbushDirectionSelector::AmbushDirectionSelector(Unit* unit) {
    if (unit) unitTie_ = std::make_unique<CatcherTie>(*unit, *this);
    pushCatcher(this);
    if (unit) cone_ = unit->ambushCone(facing_);
}

Unit* AmbushDirectionSelector::unit() const { return unitTie_ ? static_cast<Unit*>(unitTie_->object()) : nullptr; }

bool AmbushDirectionSelector::handleKey(KeyEvent e) {
    Unit* u = unit();
    if (!u) return true;
    auto face = [&](int32_t direction) {
        facing_ = direction;
        cone_ = u->ambushCone(direction);
    };
    switch (e.key) {
        case vk::Left: face(facingLeft); break;
        case vk::Up: face(facingUp); break;
        case vk::Right: face(facingRight); break;
        case vk::Down: face(facingDown); break;
        case vk::Enter:
            applyAction(ambushAction(*u, facing_));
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
    for (const Cell* c : cone_) {
        marker.position.x = c->pixelX();
        marker.position.y = c->pixelY();
        queueWorldSprite(marker);
    }
}

}  // namespace varnholt
