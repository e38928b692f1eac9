#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/actions/action.h"
#include "game/objects/rule_events.h"

// Which sound each thing the interface shows makes, by the names of the
// effects in the data folder (sfx_NAME.wav). What the people at the screen
// cannot see makes no sound: the callers hear only what they show.

namespace varnholt {

class Card;
class Unit;

// Every effect the interface plays, for loading them all at start-up.
std::span<const std::string_view> soundCueNames();

// One step of a walk, by how the unit gets about: foot (and tunnelling),
// wheels, tracks, water, air.
std::string_view stepSound(int32_t movementType);
// A blow, by the striker's kind where it tells (blades, bows, guns, ships,
// aircraft; a counter-attack in a lower voice), else by the blow's kind
// (a bombardment's shell, an ambush's sting).
std::string_view strikeSound(const Unit& striker, StrikeKind kind);
// A card played, by its kind.
std::string_view cardSound(const Card& card);

// An order the rules refuse (a cell out of reach, no target there, a grey
// menu item): the refusal's buzz.
void refuseOrder();

// What an action applied through the interface sounds like beyond the rule
// events it caused: a capture step that left the building with its owner,
// a unit produced. Only where the people at the screen see it.
void soundAfterAction(const Action& action);

}  // namespace varnholt
