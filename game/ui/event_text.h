#pragma once

#include <cstdint>
#include <string>

#include "game/objects/rule_events.h"

// The lines the message line shows for what just happened, made from plain
// names and numbers so that a line outlives the objects it names.

namespace varnholt {

// "Rifle attacks Tank: Tank 20 -> 14", "Tank strikes back: Rifle 10 -> 4",
// "Ambush! Mortar strikes Rifle", "Mortar bombards Tank: Tank 12 -> 3"; a
// bombardment that hit no unit (`struck` empty) is "Mortar bombards a
// square".
std::string strikeLine(StrikeKind kind, const std::string& attacker, const std::string& struck, int32_t before,
                       int32_t after);
// "Rifle is destroyed"
std::string destroyedLine(const std::string& name);
// "Player 1 captures the Fort"
std::string captureLine(int32_t playerId, const std::string& building);
// "Player 2 is defeated"
std::string defeatLine(int32_t playerId);
// "Player 1 plays Rally"
std::string cardLine(int32_t playerId, const std::string& card);

}  // namespace varnholt
