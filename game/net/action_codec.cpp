/*
 * Writes an action as a plain run of fields and reads it back. Nothing on the wire names the
 * fields, so writeAction and readAction must keep the same order. Both take the allowed length of
 * the text from textLimit.
 */
#include "game/net/action_codec.h"

#include <algorithm>

namespace varnholt::net {

namespace {
// A limit of 0 lets one comparison cover both rules, an edit's length and no text elsewhere.
size_t textLimit(ActionKind kind) { return kind == ActionKind::edit ? maxEditTextBytes : 0; }
}  // namespace

bool actionFitsTheWire(const Action& action) { return action.text.size() <= textLimit(action.kind); }

void writeAction(WireWriter& writer, const Action& action) {
    writer.u8(static_cast<uint8_t>(action.kind));
    writer.i32(action.player);
    writer.i32(action.x);
    writer.i32(action.y);
    writer.i32(action.targetX);
    writer.i32(action.targetY);
    writer.i32(action.value);
    // An edit text of 600 bytes goes out as its first 512, which readAction accepts.
    writer.text(action.text.substr(0, std::min(action.text.size(), textLimit(action.kind))));
}

bool readAction(WireReader& reader, Action& action, std::string& reason) {
    const uint8_t kind = reader.u8();
    action.player = reader.i32();
    action.x = reader.i32();
    action.y = reader.i32();
    action.targetX = reader.i32();
    action.targetY = reader.i32();
    action.value = reader.i32();
    // The length is read by hand, so that too long a text gets a reason of its own.
    const uint16_t textBytes = reader.u16();
    if (!reader.ok()) {
        reason = "the action is cut short";
        return false;
    }
    if (kind >= actionKindCount) {
        reason = "an action of no known kind";
        return false;
    }
    action.kind = static_cast<ActionKind>(kind);
    // Only an edit has a text, and only so long a one.
    if (textBytes > textLimit(action.kind)) {
        reason = action.kind == ActionKind::edit ? "an edit's text is too long" : "an action with a text";
        return false;
    }
    // The length has passed the limit by now, so at most 512 bytes are set aside.
    action.text.assign(textBytes, '\0');
    reader.bytes(std::span(reinterpret_cast<uint8_t*>(action.text.data()), action.text.size()));
    if (!reader.ok()) {
        reason = "the action is cut short";
        return false;
    }
    return true;
}

}  // namespace varnholt::net
