#pragma once

#include <cstddef>
#include <string>

#include "game/actions/action.h"
#include "game/net/wire.h"

// An Action on the wire: its kind in one byte, the player, the cells and the
// value as four-byte numbers, and a text only for an edit.

namespace varnholt::net {

// An edit carries a console line; longer ones are not sent.
constexpr size_t maxEditTextBytes = 512;
// The most bytes an action takes: the edit with its longest text.
constexpr size_t maxActionBytes = 1 + 6 * 4 + 2 + maxEditTextBytes;

// Whether the action goes on the wire whole: an edit's text within the
// limit, no text on any other kind. The sender checks; writeAction cuts.
bool actionFitsTheWire(const Action& action);
void writeAction(WireWriter& writer, const Action& action);
// False, with the reason, for too few bytes, a kind that names none, a text
// on any kind but an edit, or an edit's text over the limit.
bool readAction(WireReader& reader, Action& action, std::string& reason);

}  // namespace varnholt::net
