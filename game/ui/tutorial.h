#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The tutorial: a match on a small map against passive computer seats (they
// only end their turns), with a box of instructions that moves on to the next
// step when the player has done what the step asks. What the player did is
// read from the actions the match applies (its record) and from the events its
// rules raise, never from keys, so a step is done however it was done (keys,
// mouse) and a wrong action leaves it where it is. The steps come from a file
// (game/content/tutorial_file.h). The tutorial's match keeps no autosave: the
// match "Continue" picks up stays the one the player left before.

namespace varnholt {

class Building;
class Cell;
class Player;
class TutorialBox;
class Unit;
struct Strike;

// Starts the tutorial of the file (in the data folder): player 1 plays at the
// keyboard, every other player of its map is a passive computer. False, with
// the console line "Failed to load <file>: <reason>.", when the file or its
// map cannot be used; nothing changes then.
bool startTutorial(const std::string& fileName = "tutorial.xml");

// Whether a tutorial's match is being played.
bool tutorialRunning();
// The step shown (from 0), every action applied so far weighed; the number of
// steps once all are done; 0 with no tutorial on.
size_t tutorialStep();
size_t tutorialStepCount();
// The box shown, while a tutorial runs.
const TutorialBox* tutorialBox();

// "Skip": leaves the tutorial for the title.
void skipTutorial();
// A left click in the picture: true when it fell on the box (on "Skip", the
// tutorial is left); the map beneath must not take it then.
bool tutorialTakesClick(int32_t x, int32_t y);

// What the interface hears from the match, passed on.
void tutorialHeardStrike(const Unit& striker, const Strike& strike);
void tutorialHeardCapture(const Building& building);
void tutorialHeardCard(const Player& player, const Cell& target);
// Every frame the map is drawn: catches up with the actions applied and draws
// the box.
void tutorialFrame();
// The match being played is about to go: a tutorial on it ends.
void tutorialMatchEnding();

}  // namespace varnholt
