#pragma once

#include "game/ui/battle_log.h"

namespace varnholt {

struct MatchRecord;

// The battle log of a record, made again by playing it from its start with
// nothing shown, saved or asked of a computer, and telling the same lines
// under the same rule of sight as the match view tells while the match is
// played. So a loaded match has the log its players read, and no save holds
// it. The match in place goes first (its observer lets go of it as ever);
// the record's last state is left in place for the caller to replace. A
// record whose start cannot be read gives an empty log, one that stops being
// legal the log up to there.
BattleLog replayBattleLog(const MatchRecord& record);

}  // namespace varnholt
