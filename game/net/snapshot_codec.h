#pragma once

#include <string>

#include "game/net/message.h"

// The whole match for a joining client or one out of step: the match in the
// save format (game/saves/save_file.h), with its record, compressed with
// zstd. A snapshot from the wire is bounded like a save file before anything
// is allocated for it: the save's size is declared twice (in the message and
// in zstd's frame), both must agree and stay under corvane::maxXmlFileBytes,
// and decompression writes no more than that.

namespace varnholt::net {

// The current match as a snapshot; false without a match to send.
bool makeSnapshot(Snapshot& snapshot);
// The save a snapshot holds; false, with the reason, for a snapshot whose
// sizes disagree or exceed the bound or whose bytes are no zstd frame.
bool snapshotSaveText(const Snapshot& snapshot, std::string& text, std::string& reason);
// Replaces the match with the snapshot's. A save that is refused changes
// nothing; one that loads as another state than the snapshot declares is
// in place but answered false, so that the caller can ask again.
bool loadSnapshot(const Snapshot& snapshot, std::string& reason);

}  // namespace varnholt::net
