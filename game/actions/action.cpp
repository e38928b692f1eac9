/*
 * Gives action kinds their words and describes an action in one line. Both lookups search the same
 * table, so a word from actionKindName leads back to its kind. describeAction starts with that
 * word and adds only the fields the kind uses.
 */
#include "game/actions/action.h"

#include <array>
#include <utility>

#include "corvane/text_utils.h"

namespace varnholt {

namespace {
// Rows are found by comparing kinds, so their order is free. A new kind must get its row: a
// missing one still compiles and leaves a null word, which actionKindFromName cannot compare.
constexpr std::array<std::pair<ActionKind, const char*>, actionKindCount> kindNames = {{
    {ActionKind::move, "move"},
    {ActionKind::attack, "attack"},
    {ActionKind::bombard, "bombard"},
    {ActionKind::ambush, "ambush"},
    {ActionKind::capture, "capture"},
    {ActionKind::endUnit, "end"},
    {ActionKind::produce, "produce"},
    {ActionKind::drawCards, "drawcards"},
    {ActionKind::playCard, "playcard"},
    {ActionKind::endTurn, "endturn"},
    {ActionKind::edit, "edit"},
}};

void appendCell(std::string& line, int32_t x, int32_t y) {
    corvane::appendInt(line, x);
    line += " ";
    corvane::appendInt(line, y);
}
}  // namespace

const char* actionKindName(ActionKind kind) {
    for (const auto& [k, name] : kindNames)
        if (k == kind) return name;
    // Reached only by a value outside the table; this word does not read back as a kind.
    return "unknown";
}

// The match is exact, case included, and `kind` keeps its old value when nothing matches.
bool actionKindFromName(const std::string& name, ActionKind& kind) {
    for (const auto& [k, word] : kindNames) {
        if (name == word) {
            kind = k;
            return true;
        }
    }
    return false;
}

std::string describeAction(const Action& action) {
    std::string line = actionKindName(action.kind);
    line += " by player ";
    corvane::appendInt(line, action.player);
    switch (action.kind) {
        case ActionKind::move:
        case ActionKind::attack:
        case ActionKind::bombard:
            line += " from ";
            appendCell(line, action.x, action.y);
            line += " to ";
            appendCell(line, action.targetX, action.targetY);
            break;
        case ActionKind::ambush:
        case ActionKind::produce:
            line += " at ";
            appendCell(line, action.x, action.y);
            // `value` is a direction for one and a unit definition for the other: "ambush by
            // player 1 at 3 4 facing 2".
            line += action.kind == ActionKind::ambush ? " facing " : " of unit ";
            corvane::appendInt(line, action.value);
            break;
        case ActionKind::capture:
        case ActionKind::endUnit:
            line += " at ";
            appendCell(line, action.x, action.y);
            break;
        case ActionKind::playCard:
            line += " card ";
            corvane::appendInt(line, action.value);
            line += " on ";
            appendCell(line, action.targetX, action.targetY);
            break;
        case ActionKind::edit: line += ": " + action.text; break;
        // Named instead of covered by a default, so compilers can warn when a new kind has no
        // case.
        case ActionKind::drawCards:
        case ActionKind::endTurn: break;
    }
    return line;
}

}  // namespace varnholt
