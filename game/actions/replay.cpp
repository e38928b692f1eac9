/*
 * Rebuilds a match from a save's record and plays its actions back through the ordinary checks.
 * One function puts the start in place, the next reads the file and hands the actions to its
 * caller, and the headless run applies them in order, then reports the state hash.
 */
#include "game/actions/replay.h"

#include <cstdio>

#include "corvane/console.h"
#include "corvane/text_utils.h"
#include "game/actions/action_layer.h"
#include "game/map/game_map.h"
#include "game/match/match_state.h"
#include "game/match/match_state_xml.h"
#include "game/match/save_document.h"

namespace varnholt {

namespace {
// Headless runs are read from standard output; the console shows it too.
void report(const std::string& line) {
    // Flushed line by line, so a reader on a pipe sees each report at once.
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    corvane::consolePrint(line);
}
}  // namespace

bool resumeRecordStart(const std::string& start, std::string& reason) {
    TiXmlDocument startDocument;
    startDocument.Parse(start.c_str());
    const TiXmlElement* element = startDocument.FirstChildElement("Match");
    MatchSnapshot snapshot;
    if (!element) {
        reason = "the record has no start";
        return false;
    }
    // Reading fills only the local snapshot; the match is replaced further down, once nothing can
    // be refused.
    if (!readMatchElement(*element, snapshot, reason)) return false;
    snapshot.record.start = start;
    resumeMatch(std::move(snapshot));
    return true;
}

bool startReplay(const std::string& path, std::vector<Action>& actions, std::string& reason) {
    TiXmlDocument document;
    SaveParts parts;
    MatchRecord record;
    // The order matters: `parts.record` is used only after the file opened, and the step that
    // replaces the match comes last.
    if (!openSaveFile(path, document, parts, reason) || !readRecordElement(*parts.record, record, reason) ||
        !resumeRecordStart(record.start, reason))
        return false;
    actions = std::move(record.actions);
    return true;
}

int replayAtOnce(const std::string& path) {
    std::vector<Action> actions;
    std::string reason;
    if (!startReplay(path, actions, reason)) {
        report("Failed to replay " + path + ": " + reason + ".");
        return 1;
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        // Checked one at a time, because each action's legality depends on the state the earlier
        // ones left.
        const Refusal refusal = checkAction(actions[i]);
        if (refusal != Refusal::legal) {
            std::string line = "Action ";
            // Counted from 1: a refusal at index 0 reads "Action 1".
            corvane::appendInt(line, static_cast<int64_t>(i + 1));
            report(line + " is illegal (" + describeAction(actions[i]) + "): " + refusalText(refusal) + ".");
            return 1;
        }
        applyAction(actions[i]);
    }
    report(stateHashLine());
    return 0;
}

}  // namespace varnholt
