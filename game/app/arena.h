#pragma once

namespace varnholt {

// `varnholt --arena N --map FILE --players KIND,KIND[,...] [--turn-limit T]
// [--seed S] [--data DIR]`: N whole matches between computer players of the
// given kinds ("random", "normal"), with no window and no frame loop. The
// seats turn by one between matches (match 2 gives player 1 the second
// kind, and so on). A match is a draw once every player has had T turns
// (default 100). Match m (from 0) is seeded with S + m (S defaults to 1), so
// that any one can be played again.
//
// Prints one line per match, then "player KIND: W wins, L losses" for each
// kind and "draws: D". The model's invariants are checked after every
// action (and, in the test build, that each turn's save loads again as the
// same match): on a breach, or an action the computer chose that the rules
// refuse, one line names the match's seed and the status is 1. Bad options
// or files: a line on standard error and status 2. Otherwise 0.
bool isArenaCommandLine(int argc, const char* const* argv);
// The arena's lines of --help.
extern const char* const arenaHelp;
int runArena(int argc, const char* const* argv);

}  // namespace varnholt
