#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A tutorial file: the map to play and the steps to take on it, in order.
// The root "Tutorial" names its map ("map", a map file of the data folder)
// and holds one "Step" per step: its "title", the deed that completes it
// ("done", a word of tutorialDeedName) and, where the place matters, "x" and
// "y" of the cell the deed must happen at; its "Text" children are the
// paragraphs shown. Writing another tutorial is writing another such file.

namespace varnholt {

// What the player can do that a step waits for: the actions a player takes
// and what the rules answer to them.
enum class TutorialDeed {
    move,           // at the cell where the walk ends
    attack,         // at the target
    counterAttack,  // an enemy struck back at one of the player's units: at the enemy
    bombard,        // at the target
    ambush,         // at the unit lying in wait
    capture,        // a capture step, at the building
    captured,       // a building became the player's, at the building
    endUnit,        // at the unit
    produce,        // at the building
    drawCards,
    playCard,  // a card took effect, at its target
    endTurn,
};

// The word a tutorial file uses for a deed ("move", "counterAttack", ...),
// and back; false for a word that names none.
const char* tutorialDeedName(TutorialDeed deed);
bool tutorialDeedFromName(const std::string& name, TutorialDeed& deed);

struct TutorialPlace {
    int32_t x = 0, y = 0;
    bool operator==(const TutorialPlace&) const = default;
};

struct TutorialStep {
    std::string title;
    std::vector<std::string> paragraphs;
    TutorialDeed deed = TutorialDeed::move;
    std::optional<TutorialPlace> place;  // none: anywhere
};

struct TutorialScript {
    std::string map;
    std::vector<TutorialStep> steps;
};

// What the player just did, and where (a deed with no place anywhere).
struct TutorialDone {
    TutorialDeed deed = TutorialDeed::move;
    std::optional<TutorialPlace> place;
};

// Whether the deed completes the step: the same deed, at the step's place
// when it names one.
bool completesStep(const TutorialStep& step, const TutorialDone& done);

// What one file may hold: a tutorial is read whole or not at all.
namespace tutorialLimits {
constexpr size_t steps = 64;
constexpr size_t titleBytes = 60;
constexpr size_t paragraphs = 6;
constexpr size_t paragraphBytes = 400;
constexpr size_t mapNameBytes = 200;
constexpr int32_t coordinate = 10000;  // a place is below this (and not negative)
}  // namespace tutorialLimits

// Reads a tutorial file as the game's other files are read (size and nesting
// bounded). False, with the reason in words ("step 3 has no deed \"jump\""),
// when anything in it is missing, unknown or beyond the limits above; the
// script is then left empty.
bool readTutorialFile(const std::string& fileName, TutorialScript& script, std::string& reason);

}  // namespace varnholt
