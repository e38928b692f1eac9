// The messages' bytes: every kind round-trips, and bytes from anyone are
// refused with a reason, never trusted.

#include "game/net/message.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "corvane/xml_file.h"
#include "game/net/action_codec.h"
#include "game/net/sealed_channel.h"
#include "game/net/wire.h"

namespace varnholt::net {
namespace {

// Fills the number fields with limits and negative values, so that a field written too narrow or
// without its sign would not come back equal. The text stays empty because it is refused on kinds
// such as move; callers add one for an edit.
Action bigAction(ActionKind kind) {
    Action action;
    action.kind = kind;
    action.player = INT32_MAX;
    action.x = INT32_MIN;
    action.y = -1;
    action.targetX = 1 << 20;
    action.targetY = 7;
    action.value = -5;
    return action;
}

// One message of each kind, several at their limits: the longest edit text and chat line, an empty
// status and a welcome with no content. The round-trip and cut-short tests run over this list, so
// a new kind is covered there once it is added here.
std::vector<Message> everyKind() {
    PublicKey key{};
    key.fill(0xAB);
    Salt salt{};
    salt.fill(0x5A);
    Action edit = bigAction(ActionKind::edit);
    edit.text = std::string(maxEditTextBytes, 'e');
    return {
        Hello{protocolVersion, "1.0", 0x1122334455667788ull, key},
        Challenge{protocolVersion, "1.0", 42, key, salt, 2, 65536},
        Join{"Ada"},
        Welcome{},
        Refusal{"Wrong password."},
        ActionRequest{bigAction(ActionKind::move)},
        HostAction{4000000000u, 0xFEDCBA9876543210ull, edit},
        SnapshotRequest{17},
        Snapshot{60, 99, 3, {1, 2, 3, 4}},
        Chat{std::string(maxLineBytes, 'c')},
        Status{""},
    };
}

std::vector<uint8_t> encoded(const Message& message) {
    std::vector<uint8_t> bytes;
    encodeMessage(message, bytes);
    return bytes;
}

// Returns the decoder's reason, or "accepted" when it took the bytes, so one string comparison
// covers both outcomes. A refusal without a reason fails the test here.
std::string refusalOf(const std::vector<uint8_t>& bytes) {
    Message message;
    std::string reason;
    if (decodeMessage(bytes, message, reason)) return "accepted";
    EXPECT_FALSE(reason.empty());
    return reason;
}

TEST(NetMessage, EveryKindRoundTripsAndKeepsToItsSizeAndChannel) {
    for (const Message& message : everyKind()) {
        const MessageKind kind = messageKind(message);
        SCOPED_TRACE(messageKindName(kind));
        const std::vector<uint8_t> bytes = encoded(message);
        EXPECT_LE(bytes.size(), maxMessageBytes(kind));
        Message decoded;
        std::string reason;
        ASSERT_TRUE(decodeMessage(bytes, decoded, reason)) << reason;
        EXPECT_EQ(decoded, message);
        EXPECT_EQ(messageChannel(kind), kind == MessageKind::chat || kind == MessageKind::status ? 1 : 0);
    }
}

TEST(NetMessage, EveryCutShortMessageIsRefused) {
    for (const Message& message : everyKind()) {
        const std::vector<uint8_t> bytes = encoded(message);
        // Lengths run from 0 to one byte short of the whole. A snapshot's fixed part is 17 bytes,
        // the last four being the save's size, so cuts inside that part must still be refused.
        for (size_t length = 0; length < bytes.size(); ++length) {
            const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
            // A snapshot's compressed bytes run to the end: cut there it is
            // only shorter, which its codec finds.
            if (messageKind(message) == MessageKind::snapshot && length >= 17) continue;
            EXPECT_NE(refusalOf(cut), "accepted") << messageKindName(messageKind(message)) << " cut to " << length;
        }
    }
}

TEST(NetMessage, HostileBytesAreRefusedWithAReason) {
    const auto with = [](std::vector<uint8_t> bytes, std::initializer_list<uint8_t> more) {
        bytes.insert(bytes.end(), more);
        return bytes;
    };
    // An action whose text's length is written by hand, with `given` bytes of it.
    const auto actionWithText = [](ActionKind kind, uint16_t length, uint16_t given) {
        std::vector<uint8_t> bytes;
        WireWriter writer(bytes);
        writer.u8(static_cast<uint8_t>(MessageKind::action));
        writer.u8(static_cast<uint8_t>(kind));
        for (int field = 0; field < 6; ++field)
            writer.i32(field);
        // The claimed length and the bytes that follow are set apart, so a case can promise 9
        // bytes and deliver 3.
        writer.u16(length);
        bytes.insert(bytes.end(), given, 'x');
        return bytes;
    };
    std::vector<uint8_t> unknownAction = encoded(ActionRequest{bigAction(ActionKind::move)});
    // Byte 0 is the message's kind and byte 1 the action's. Action kinds count from 0, so
    // actionKindCount is the first number past the last one.
    unknownAction[1] = static_cast<uint8_t>(actionKindCount);
    // Both length bytes are 1, so they read as 0x0101, 257, in either byte order.
    std::vector<uint8_t> longChat = {static_cast<uint8_t>(MessageKind::chat), 0x01, 0x01};  // 257 bytes
    longChat.resize(3 + 257, 'c');
    std::vector<uint8_t> hugeSnapshot = encoded(Snapshot{1, 2, 3, {}});
    // These four bytes are the save's size. No save bytes follow, so the message is small and the
    // refusal rests on the claimed size alone.
    hugeSnapshot[13] = 0xFF, hugeSnapshot[14] = 0xFF, hugeSnapshot[15] = 0xFF, hugeSnapshot[16] = 0x7F;

    // The reasons also fix the order of the checks: the length of the whole message is held
    // against its kind's limit before the fields are read. An edit claiming one byte too many is
    // refused for its text when one byte follows, but as an oversized message when the whole text
    // does.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "an empty message"},
        {"kind 0", {0}, "a message of no known kind"},
        {"kind after status", {12}, "a message of no known kind"},
        {"the sealed marker", {sealedMarker, 1, 2}, "a message of no known kind"},
        {"a byte too many", with(encoded(Welcome{}), {0}), "an oversized message (welcome)"},
        {"bytes left over", with(encoded(Join{"Ada"}), {0}), "bytes left over after a message (join)"},
        {"oversized hello", std::vector<uint8_t>(200, 1), "an oversized message (hello)"},
        {"chat over its limit", longChat, "an oversized message (chat)"},
        {"action of no kind", unknownAction, "an action of no known kind"},
        {"text on a move", actionWithText(ActionKind::move, 1, 1), "an action with a text"},
        {"edit text too long", actionWithText(ActionKind::edit, maxEditTextBytes + 1, 1), "an edit's text is too long"},
        {"edit text over the limit, whole",
         actionWithText(ActionKind::edit, maxEditTextBytes + 1, maxEditTextBytes + 1), "an oversized message (action)"},
        {"edit text cut short", actionWithText(ActionKind::edit, 9, 3), "the action is cut short"},
        {"a short edit (the control)", actionWithText(ActionKind::edit, 9, 9), "accepted"},
        {"snapshot over the save limit", hugeSnapshot, "the snapshot's save is too large"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusalOf(c.bytes), c.reason) << c.name;
}

TEST(NetMessage, OverlongTextsAreCutToWhatTheDecoderTakes) {
    Message decoded;
    std::string reason;
    ASSERT_TRUE(decodeMessage(encoded(Chat{std::string(1000, 'c')}), decoded, reason)) << reason;
    EXPECT_EQ(std::get<Chat>(decoded).text.size(), maxLineBytes);

    // An action's text is the sender's to check: cut, an edit would mean
    // something else.
    Action edit = bigAction(ActionKind::edit);
    edit.text = std::string(maxEditTextBytes, 'e');
    EXPECT_TRUE(actionFitsTheWire(edit));
    edit.text += 'e';
    EXPECT_FALSE(actionFitsTheWire(edit));
    Action move = bigAction(ActionKind::move);
    move.text = "x";
    EXPECT_FALSE(actionFitsTheWire(move));
    // The encoder leaves out a text on a move, which is why the decoder accepts these bytes
    // although the action did not fit.
    ASSERT_TRUE(decodeMessage(encoded(ActionRequest{move}), decoded, reason)) << reason;
    EXPECT_EQ(std::get<ActionRequest>(decoded).action.text, "");
}

TEST(NetMessage, ASnapshotIsBoundedByTheSaveLoadersLimit) {
    EXPECT_GT(maxMessageBytes(MessageKind::snapshot), corvane::maxXmlFileBytes);
    // Fewer than 64 bytes are left for what surrounds the save; its fixed part takes 17.
    EXPECT_LT(maxMessageBytes(MessageKind::snapshot), corvane::maxXmlFileBytes + 64);
    EXPECT_EQ(maxAnyMessageBytes(), maxMessageBytes(MessageKind::snapshot));
}

// What an action costs on the wire once sealed: the host's numbered action
// with its state hash, every kind but the edit at its widest.
TEST(NetMessage, AHostActionSealedFitsIn128Bytes) {
    size_t widest = 0;
    for (size_t k = 0; k < actionKindCount; ++k) {
        const auto kind = static_cast<ActionKind>(k);
        // An edit's size is set by its text, up to maxEditTextBytes, so it would say nothing about
        // the fixed fields measured here.
        if (kind == ActionKind::edit) continue;
        const size_t sealed = encoded(HostAction{UINT32_MAX, UINT64_MAX, bigAction(kind)}).size() + sealOverheadBytes;
        widest = std::max(widest, sealed);
    }
    EXPECT_LE(widest, 128u);
    // This pins the present layout, while 128 is the bound to keep: one more 4-byte field would
    // give 61, failing here and still passing above. The 27 are the action's kind, six 4-byte
    // numbers and a 2-byte text length.
    EXPECT_EQ(widest, 57u);  // 1 + 4 + 8 + 27 for the message, 17 for the seal
    std::printf("a host action sealed: %zu bytes\n", widest);
}

}  // namespace
}  // namespace varnholt::net
