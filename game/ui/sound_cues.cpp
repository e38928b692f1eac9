/*
 * Chooses the sound cue for steps, strikes, cards and finished actions. Most functions only map a
 * kind to a name and leave the playing to their caller; refuseOrder() and soundAfterAction() play
 * the cue themselves. soundAfterAction() looks at the map as the action left it, so it has to be
 * called after the action is applied.
 */
#include "game/ui/sound_cues.h"

#include <array>

#include "corvane/sound_effects.h"
#include "game/cards/card_kind.h"
#include "game/definitions/terrain_info.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {
// Holds the cue names that the functions below return or play, so a new cue belongs here as well.
// The array's size must grow with it: a size larger than the list would leave empty names at the
// end.
constexpr std::array<std::string_view, 35> names = {
    "menu_move",     "menu_choose",   "menu_cancel",  "refused",       "step_foot",   "step_wheels",  "step_tracks",
    "step_water",    "step_air",      "attack_blade", "attack_bow",    "attack_gun",  "attack_naval", "attack_air",
    "counter_blade", "counter_bow",   "counter_gun",  "counter_naval", "counter_air", "bombard",      "ambush",
    "destroyed",     "capture_step",  "capture",      "produce",       "card_strike", "card_guard",   "card_march",
    "card_riches",   "card_sabotage", "card_promote", "card_build",    "turn",        "victory",      "defeat",
};

// The striker's voice: what it fights with, as its definition tells.
enum class Voice { blade, bow, gun, naval, air };

// Movement is looked at before range: a unit on treads with range 3 is a gun, while one on foot is
// a bow at range 2 and a blade at range 1.
Voice voiceOf(const Unit& unit) {
    switch (unit.movementType) {
        case wheel:
        case tread: return Voice::gun;
        case water: return Voice::naval;
        case air: return Voice::air;
        default: return unit.maxRange > 1 ? Voice::bow : Voice::blade;
    }
}

const Cell* cellAt(int32_t x, int32_t y) {
    const GameMap* map = currentMap();
    return map ? map->cellAt(x, y) : nullptr;
}
}  // namespace

// The span points at a constant that lives as long as the program, so callers may keep it.
std::span<const std::string_view> soundCueNames() { return names; }

std::string_view stepSound(int32_t movementType) {
    switch (movementType) {
        case wheel: return "step_wheels";
        case tread: return "step_tracks";
        case water: return "step_water";
        case air: return "step_air";
        default: return "step_foot";
    }
}

std::string_view strikeSound(const Unit& striker, StrikeKind kind) {
    static constexpr std::array<std::string_view, 5> attacks = {"attack_blade", "attack_bow", "attack_gun",
                                                                "attack_naval", "attack_air"};
    static constexpr std::array<std::string_view, 5> counters = {"counter_blade", "counter_bow", "counter_gun",
                                                                 "counter_naval", "counter_air"};
    // The voice serves as an index, so both arrays must follow the order of the Voice enum: naval
    // is 3, giving "attack_naval" or "counter_naval".
    const auto voice = static_cast<size_t>(voiceOf(striker));
    switch (kind) {
        case StrikeKind::attack: return attacks[voice];
        case StrikeKind::counterAttack: return counters[voice];
        case StrikeKind::ambush: return "ambush";
        case StrikeKind::bombardment: return "bombard";
    }
    // For a kind outside the enum, the plain attack sound.
    return attacks[voice];
}

std::string_view cardSound(const Card& card) {
    switch (cardKind(card)) {
        case CardKind::strike: return "card_strike";
        case CardKind::guard: return "card_guard";
        case CardKind::march: return "card_march";
        case CardKind::riches: return "card_riches";
        case CardKind::sabotage: return "card_sabotage";
        case CardKind::promote: return "card_promote";
        case CardKind::build: return "card_build";
    }
    return "card_strike";
}

void refuseOrder() { corvane::playSound("refused"); }

void soundAfterAction(const Action& action) {
    const Cell* cell = cellAt(action.x, action.y);
    // A sound would otherwise give away an action the viewing player cannot see.
    if (!seenByViewer(cell)) return;
    switch (action.kind) {
        case ActionKind::capture: {
            // The step that takes the building is heard as the capture itself.
            const auto* building = dynamic_cast<const Building*>(cell->objectAt(buildingLayer));
            const Player* owner = building ? building->owner() : nullptr;
            // If player 2 is taking player 1's building, the owner is still 1 after an unfinished
            // step and the step is heard; once the owner is 2, nothing is played here.
            if (!owner || owner->id() != action.player) corvane::playSound("capture_step");
            break;
        }
        case ActionKind::produce: corvane::playSound("produce"); break;
        default: break;
    }
}

}  // namespace varnholt
