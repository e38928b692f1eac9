/*
 * Drives the choices that end in an attack, a bombardment, a card play or an ambush. Each class
 * works out its cells when it opens, queues them in draw, and on Enter hands an action to
 * applyAction. An order that fails its check goes to refuseOrder and leaves the cursor open for
 * another try. A strike may destroy the attacker and its cursor too, so the two strike cursors ask
 * a local watch before they touch themselves again. The ambush selector holds a direction instead
 * of a cell and makes its cone anew at each turn.
 */
#include "game/cursors/targeting_cursors.h"

#include <cstdlib>

#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/actions/action_layer.h"
#include "game/cards/card.h"
#include "game/cards/card_target.h"
#include "game/cursors/attack_preview.h"
#include "game/cursors/map_cursor.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"
#include "game/ui/sound_cues.h"

namespace varnholt {

using namespace corvane;

namespace {
// Directions of the ambush cone for the arrow keys.
constexpr int32_t facingDown = 0, facingLeft = 1, facingUp = 2;
constexpr const char* noTargetText = "No target in range";
const Color white{1, 1, 1, 1};
}  // namespace

AttackCursor::AttackCursor(Unit* unit, bool bombards)
    : GameCursor(Backspace::Closes), unit_(unit, *this), bombards_(bombards) {
    if (unit && unit->cell()) moveTo(unit->cell()->x(), unit->cell()->y());
    if (unit) targets_ = unit->attackableCells();
    loadSprite(rangeSprite_, L"range.png");
    rangeSprite_.position.z = -11;
    // For a bombardment one cell in range is enough. For an attack at least one cell must allow a
    // legal attack, so a range full of empty ground can still count as no target.
    bool anyTarget = bombards && !targets_.empty();
    for (const CellPathNode* node : targets_)
        anyTarget = anyTarget || (unit && isLegal(attackAction(*unit, *node->cell)));
    // Said once on the console, and on the picture while the cursor is open.
    noTarget_ = !anyTarget;
    if (noTarget_) {
        consolePrint(noTargetText);
        noTargetWidth_ = lineWidth(noTargetText);
    }
}

Unit* AttackCursor::unit() const { return unit_.get(); }

bool AttackCursor::isTarget(const Cell* cell) const {
    if (!cell) return false;
    for (const CellPathNode* node : targets_)
        if (node->cell == cell) return true;
    return false;
}

const Unit* AttackCursor::previewTarget(Cell* cell) const {
    Unit* attacker = unit();
    if (!attacker || !attacker->owner() || !isTarget(cell)) return nullptr;
    const auto* target = dynamic_cast<const Unit*>(cell->objectAt(unitLayer));
    // Never about a unit the player cannot see: a bombardment may hit one,
    // but the preview would give it away.
    if (!target || !target->isEnemyOf(*attacker) || !target->isVisibleTo(*attacker->owner())) return nullptr;
    // A bombardment needs no more than range, already checked above; an attack must also be legal
    // on that cell.
    return bombards_ || isLegal(attackAction(*attacker, *cell)) ? target : nullptr;
}

const std::string& AttackCursor::preview() {
    Cell* under = cell();
    // draw asks for the preview every time, so the text and its width are made once per cell.
    // previewCell_ starts as null, which matches the empty preview of a cursor without a cell.
    if (under == previewCell_) return preview_;
    previewCell_ = under;
    preview_.clear();
    const Unit* attacker = unit();
    if (const Unit* target = previewTarget(under); attacker && target)
        preview_ = attackPreview(*attacker, *target, bombards_ ? StrikeAim::bombard : StrikeAim::attack);
    previewWidth_ = preview_.empty() ? 0 : lineWidth(preview_);
    return preview_;
}

void AttackCursor::draw() {
    GameCursor::draw();
    queueOnCells(rangeSprite_, targets_);
    const Point note = noteCentre();
    // Calling preview() in the second condition also brings previewWidth_ up to date, so both
    // members are read after it. The no-target note takes precedence over a preview.
    if (noTarget_)
        box_.drawLine(noTargetText, noTargetWidth_, note.x, note.y, white);
    else if (!preview().empty())
        box_.drawLine(preview_, previewWidth_, note.x, note.y, white);
}

void AttackCursor::confirm() {
    Unit* attacker = unit();
    Cell* target = cell();
    // Range alone does not settle it: targets_ also holds cells where an attack is not legal, so
    // legality is asked again here.
    if (!attacker || !isTarget(target) || !isLegal(attackAction(*attacker, *target))) {
        refuseOrder();
        return;
    }
    const Action attack = attackAction(*attacker, *target);
    // The menu below must see the unit after the attack, so the cursor closes
    // afterwards; if the counter-attack destroyed the attacker, the cursor
    // has already gone with it.
    ObjectWatch attackerWatch(*attacker);
    // From here on this cursor may be gone. The watch is a local and can still be asked.
    applyAction(attack);
    if (attackerWatch.object()) removeCatcher(this);
}

void BombardCursor::confirm() {
    Unit* attacker = unit();
    Cell* target = cell();
    if (!attacker || !isTarget(target) || !isLegal(bombardAction(*attacker, *target))) {
        refuseOrder();
        return;
    }
    const Action bombard = bombardAction(*attacker, *target);
    // Copied to locals because the main cursor is moved to the struck cell even when the attacker,
    // and this cursor with it, did not survive.
    const int32_t x = target->x(), y = target->y();
    ObjectWatch attackerWatch(*attacker);
    applyAction(bombard);
    if (attackerWatch.object()) removeCatcher(this);
    if (MapCursor* main = mainMapCursor()) main->moveTo(x, y);
}

CardCursor::CardCursor(Cell* start, int32_t handPosition) : GameCursor(Backspace::Closes), handPosition_(handPosition) {
    // Runs CardCursor::moveBy before there is a prompt; its test for an empty prompt_ keeps the
    // line blank until the constructor has composed one.
    if (start) moveTo(start->x(), start->y());
    loadSprite(targetSprite_, L"available.png");
    targetSprite_.position.z = -11;
    const Player* player = currentPlayer();
    GameMap* map = currentMap();
    // Without a player, a map or a card at that position the cursor still opens, but with no
    // marked cells and no line; draw stops at the empty line.
    if (!player || !map || handPosition < 0 || static_cast<size_t>(handPosition) >= player->hand().size()) return;
    const Card& card = *player->hand()[static_cast<size_t>(handPosition)];
    cardName_ = card.name;
    targetWords_ = cardTargetWords(cardTarget(card));
    for (int32_t y = 0; y < map->height(); ++y)
        for (int32_t x = 0; x < map->width(); ++x) {
            Cell* candidate = map->cellAt(x, y);
            // The same check that confirm makes, so the marks and the refusals follow one rule.
            if (checkCardTarget(playCardAction(handPosition, *candidate)) == Refusal::legal)
                targets_.push_back(candidate);
        }
    // Lack of glory is told before the choice of target: with a playCost of 3, a player with 2
    // glory reads the refusal and one with 3 reads what to choose. The cells are marked in both
    // cases.
    if (player->glory < card.playCost)
        prompt_ = cardName_ + ": " + refusalText(Refusal::tooLittleGlory);
    else
        prompt_ = cardName_ + ": choose " + targetWords_ + (targets_.empty() ? " (none now)" : "");
    say(prompt_);
}

void CardCursor::say(const std::string& line) {
    // moveBy repeats the prompt at every step, so the width is measured again only when the words
    // change.
    if (line == line_) return;
    line_ = line;
    lineWidth_ = lineWidth(line_);
}

void CardCursor::moveBy(int32_t dx, int32_t dy) {
    GameCursor::moveBy(dx, dy);
    // A refusal is about the cell it was given for.
    if (!prompt_.empty()) say(prompt_);
}

void CardCursor::draw() {
    GameCursor::draw();
    queueOnCells(targetSprite_, targets_);
    if (line_.empty()) return;
    const Point note = noteCentre();
    box_.drawLine(line_, lineWidth_, note.x, note.y, white);
}

void CardCursor::confirm() {
    Player* player = currentPlayer();
    Cell* target = cell();
    if (!player || !target) return;
    const Action play = playCardAction(handPosition_, *target);
    if (const Refusal refusal = checkCardTarget(play); refusal != Refusal::legal) {
        // A wrong kind of target is answered with what the card wants, any other refusal with its
        // own text. The line stays until the next moveBy brings back the prompt.
        say(refusal == Refusal::notTheCardsTarget ? cardName_ + ": that is not " + targetWords_
                                                  : cardName_ + ": " + refusalText(refusal));
        refuseOrder();
        return;
    }
    // The card may still fail on what the player cannot see.
    if (applyAction(play).succeeded)
        removeCatcher(this);
    else {
        // The cursor stays open, and the line gives a general reason that does not tell what
        // hidden thing stopped the card.
        refuseOrder();
        say(cardName_ + ": " + refusalText(Refusal::cardHasNoEffect));
    }
}

AmbushDirectionSelector::AmbushDirectionSelector(Unit* unit) : unit_(unit, *this) {
    if (unit) cone_ = unit->ambushCone(facing_);
}

bool AmbushDirectionSelector::handleKey(KeyEvent e) {
    Unit* u = unit_.get();
    if (!u) return true;
    // Direction and cone change together, so the cone on the map is the one Enter passes to
    // ambushAction.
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

bool AmbushDirectionSelector::handleMouse(const MouseEvent& e) {
    if (e.kind == MouseEvent::Kind::Move || e.kind == MouseEvent::Kind::LeftClick) {
        // Towards the pointer, as the arrow key of that direction would.
        Unit* u = unit_.get();
        const Point at = cellAtPicture(e.x, e.y);
        // Both distances are 0 without a unit on a cell, and also when the pointer is on the
        // unit's own cell; the cone then keeps its direction.
        const int32_t dx = u && u->cell() ? at.x - u->cell()->x() : 0;
        const int32_t dy = u && u->cell() ? at.y - u->cell()->y() : 0;
        if (dx != 0 || dy != 0) {
            // The longer distance decides, and a tie goes sideways. From a unit on (5, 5), the
            // cell (8, 3) gives dx 3 and dy -2, so Right; (6, 2) gives 1 and -3, so Up; (7, 7)
            // gives 2 and 2, so Right.
            const int32_t key =
                std::abs(dx) >= std::abs(dy) ? (dx > 0 ? vk::Right : vk::Left) : (dy > 0 ? vk::Down : vk::Up);
            handleKey(KeyEvent{key, 1, true});
        }
    }
    // The click has already turned the cone above, so Enter sets the ambush towards the clicked
    // cell.
    if (e.kind == MouseEvent::Kind::LeftClick) return handleKey(KeyEvent{vk::Enter, 1, true});
    if (e.kind == MouseEvent::Kind::RightClick) return handleKey(KeyEvent{vk::Backspace, 1, true});
    return true;
}

void AmbushDirectionSelector::draw() {
    // A copy, so the depth set here does not alter the shared sprite.
    GameSprite marker = ambushSprite();
    marker.position.z = -11;
    queueOnCells(marker, cone_);
}

}  // namespace varnholt
