#pragma once

// Connects the match to the screens, tab and cursor that show it.

namespace varnholt {

class BattleLog;
class CombatFlash;
class MessageLine;
class TurnStrip;

// Makes the interface the match's observer, and the one that makes a loaded
// match's battle log again from its record.
void installGameInterface();

// The end of the game's start-up: the title menu, or with --replay the
// replay (headless: applied at once, its hash printed, then the program
// ends). With `keepsSavedGames` the save folder the framework set from the
// options and the environment is kept (not for a replay); without (tests,
// tools) it is emptied, and nothing is saved by name or at turn starts.
void openFirstScreen(bool keepsSavedGames);

// What the interface shows over the map while a match is on; none outside
// one (or without the interface).
MessageLine* activeMessageLine();
TurnStrip* activeTurnStrip();
CombatFlash* activeCombatFlash();
BattleLog* activeBattleLog();

}  // namespace varnholt
