/*
 * Turns messages into bytes and back. A message is one byte for its kind, which is its place in
 * the variant plus one, followed by its fields in a fixed order. encodeMessage and decodeMessage
 * handle the kind byte and use std::visit to pick the Encoder or Decoder overload for the fields.
 * Decoding checks the kind and the size before it reads a field, and afterwards requires that the
 * reader met no fault and used up every byte.
 */
#include "game/net/message.h"

#include <algorithm>
#include <type_traits>

#include "corvane/xml_file.h"
#include "game/net/action_codec.h"
#include "game/net/wire.h"

namespace varnholt::net {

namespace {

// Taken from the variant, so it follows when a message type is added. The names below are looked
// up by variant index and must stand in the same order.
constexpr size_t kindCount = std::variant_size_v<Message>;
constexpr std::array<const char*, kindCount> kindNames = {
    "hello",       "challenge",        "join",     "welcome", "refusal", "action",
    "host action", "snapshot request", "snapshot", "chat",    "status",
};

// A text travels as a two-byte length and then its bytes.
constexpr size_t textBytes(size_t limit) { return 2 + limit; }
// Kind, protocol, version text, content hash and key. It has to grow with the fields of Hello, or
// decodeMessage would refuse a full one as oversized.
constexpr size_t helloBytes = 1 + 2 + textBytes(maxGameVersionBytes) + 8 + publicKeyBytes;
// The snapshot's fields before its compressed save.
constexpr size_t snapshotHeadBytes = 1 + 4 + 8 + 4;

// Every string that goes out is cut to what the decoder takes.
std::string within(const std::string& text, size_t limit) { return text.substr(0, std::min(text.size(), limit)); }

// Each overload must write its fields in the order in which the Decoder overload of the same type
// reads them. std::visit needs an overload for every type in the variant, so one left out fails to
// compile.
struct Encoder {
    WireWriter& w;

    void operator()(const Hello& m) const {
        w.u16(m.protocol);
        w.text(within(m.gameVersion, maxGameVersionBytes));
        w.u64(m.contentHash);
        w.bytes(m.publicKey);
    }
    void operator()(const Challenge& m) const {
        w.u16(m.protocol);
        w.text(within(m.gameVersion, maxGameVersionBytes));
        w.u64(m.contentHash);
        w.bytes(m.publicKey);
        w.bytes(m.salt);
        w.u32(m.passwordOps);
        w.u32(m.passwordMemKiB);
    }
    void operator()(const Join& m) const { w.text(within(m.playerName, maxPlayerNameBytes)); }
    void operator()(const Welcome&) const {}
    void operator()(const Refusal& m) const { w.text(within(m.text, maxLineBytes)); }
    void operator()(const ActionRequest& m) const { writeAction(w, m.action); }
    void operator()(const HostAction& m) const {
        w.u32(m.number);
        w.u64(m.stateHash);
        writeAction(w, m.action);
    }
    void operator()(const SnapshotRequest& m) const { w.u32(m.lastAction); }
    void operator()(const Snapshot& m) const {
        w.u32(m.actionCount);
        w.u64(m.stateHash);
        w.u32(m.saveBytes);
        // Sent without a length, so it has to stay the last field: the decoder takes everything
        // that remains.
        w.bytes(m.compressed);
    }
    void operator()(const Chat& m) const { w.text(within(m.text, maxLineBytes)); }
    void operator()(const Status& m) const { w.text(within(m.text, maxLineBytes)); }
};

// Reads the fields of one kind; the reader's own faults are seen after.
struct Decoder {
    WireReader& r;
    // Filled in by the overloads that return false. The others return true even when the bytes ran
    // out, and decodeMessage then asks the reader.
    std::string& reason;

    bool operator()(Hello& m) const {
        m.protocol = r.u16();
        m.gameVersion = r.text(maxGameVersionBytes);
        // Another protocol's hello may go on otherwise: its version is all
        // that is needed to refuse it with a sentence.
        if (r.ok() && m.protocol != protocolVersion) {
            (void)r.rest(helloBytes);
            // The rest was taken from the reader just above, because decodeMessage would otherwise
            // refuse this hello for bytes left over. The hash and the key keep their initial
            // values here. The size limit of a hello still applies to other protocols.
            return true;
        }
        m.contentHash = r.u64();
        r.bytes(m.publicKey);
        return true;
    }
    bool operator()(Challenge& m) const {
        m.protocol = r.u16();
        m.gameVersion = r.text(maxGameVersionBytes);
        m.contentHash = r.u64();
        r.bytes(m.publicKey);
        r.bytes(m.salt);
        m.passwordOps = r.u32();
        m.passwordMemKiB = r.u32();
        return true;
    }
    bool operator()(Join& m) const {
        m.playerName = r.text(maxPlayerNameBytes);
        return true;
    }
    bool operator()(Welcome&) const { return true; }
    bool operator()(Refusal& m) const {
        m.text = r.text(maxLineBytes);
        return true;
    }
    bool operator()(ActionRequest& m) const { return readAction(r, m.action, reason); }
    bool operator()(HostAction& m) const {
        m.number = r.u32();
        m.stateHash = r.u64();
        return readAction(r, m.action, reason);
    }
    bool operator()(SnapshotRequest& m) const {
        m.lastAction = r.u32();
        return true;
    }
    bool operator()(Snapshot& m) const {
        m.actionCount = r.u32();
        m.stateHash = r.u64();
        m.saveBytes = r.u32();
        // ok() comes first, so that a message cut short is reported as malformed and not judged by
        // a size that never arrived. The stated size is not compared with the number of compressed
        // bytes here.
        if (r.ok() && m.saveBytes > corvane::maxXmlFileBytes) {
            reason = "the snapshot's save is too large";
            return false;
        }
        m.compressed = r.rest(corvane::maxXmlFileBytes);
        return true;
    }
    bool operator()(Chat& m) const {
        m.text = r.text(maxLineBytes);
        return true;
    }
    bool operator()(Status& m) const {
        m.text = r.text(maxLineBytes);
        return true;
    }
};

// A fresh message of the kind at `index` of the variant.
template <size_t... I>
Message messageOfIndex(size_t index, std::index_sequence<I...>) {
    // emplace needs its index at compile time, but it is known only at run time. The fold below
    // therefore goes through every I, and only the matching term does anything: for index 2 that
    // is emplace<2>(). An index outside the variant would leave the default message, its first
    // type.
    Message message;
    ((index == I ? (void)message.emplace<I>() : void()), ...);
    return message;
}

}  // namespace

// The enum has to number the kinds from 1 in the variant's order. Byte 0 is thus no kind.
MessageKind messageKind(const Message& message) { return static_cast<MessageKind>(message.index() + 1); }

const char* messageKindName(MessageKind kind) {
    // A kind of 0 wraps round to the largest size_t and so ends up as "unknown".
    const size_t index = static_cast<size_t>(kind) - 1;
    return index < kindCount ? kindNames[index] : "unknown";
}

// A kind added later goes to the match channel unless it is named here.
uint8_t messageChannel(MessageKind kind) {
    return kind == MessageKind::chat || kind == MessageKind::status ? chatChannel : matchChannel;
}

// Each bound counts the kind byte as well and must be kept in step with Encoder and Decoder. An
// action takes at most 1 + 539 = 540 bytes, a host action 1 + 4 + 8 + 539 = 552.
size_t maxMessageBytes(MessageKind kind) {
    switch (kind) {
        case MessageKind::hello: return helloBytes;
        // A challenge begins with the same fields as a hello, then adds the salt and two four-byte
        // numbers.
        case MessageKind::challenge: return helloBytes + saltBytes + 4 + 4;
        case MessageKind::join: return 1 + textBytes(maxPlayerNameBytes);
        case MessageKind::welcome: return 1;
        case MessageKind::action: return 1 + maxActionBytes;
        case MessageKind::hostAction: return 1 + 4 + 8 + maxActionBytes;
        case MessageKind::snapshotRequest: return 1 + 4;
        case MessageKind::snapshot: return snapshotHeadBytes + corvane::maxXmlFileBytes;
        case MessageKind::refusal:
        case MessageKind::chat:
        case MessageKind::status: return 1 + textBytes(maxLineBytes);
    }
    // Reached only by a value that names no kind; with a bound of 0, no message with any bytes
    // would fit.
    return 0;
}

// Rests on the save limit in the snapshot's bound being larger than the other kinds' bounds.
size_t maxAnyMessageBytes() { return maxMessageBytes(MessageKind::snapshot); }

void encodeMessage(const Message& message, std::vector<uint8_t>& out) {
    WireWriter writer(out);
    writer.u8(static_cast<uint8_t>(messageKind(message)));
    std::visit(Encoder{writer}, message);
}

bool decodeMessage(std::span<const uint8_t> bytes, Message& message, std::string& reason) {
    if (bytes.empty()) {
        reason = "an empty message";
        return false;
    }
    // A first byte of 0 wraps round to the largest size_t, so the check below refuses it together
    // with bytes that are too high.
    const size_t index = size_t{bytes[0]} - 1;
    if (index >= kindCount) {
        reason = "a message of no known kind";
        return false;
    }
    const auto kind = static_cast<MessageKind>(bytes[0]);
    // The size first, so that nothing is read from an oversized message.
    if (bytes.size() > maxMessageBytes(kind)) {
        reason = std::string("an oversized message (") + messageKindName(kind) + ")";
        return false;
    }
    // The variant must hold the right type before the visit, since that type selects the Decoder
    // overload. The caller's message is therefore replaced even when decoding fails later.
    message = messageOfIndex(index, std::make_index_sequence<kindCount>());
    WireReader reader(bytes.subspan(1));
    // A false return has already set its own reason, which the general ones below must not
    // overwrite.
    if (!std::visit(Decoder{reader, reason}, message)) return false;
    if (!reader.ok()) {
        reason = std::string("a malformed message (") + messageKindName(kind) + ")";
        return false;
    }
    // Asked last, so that a reader that failed midway is reported as malformed and not for its
    // unread bytes.
    if (!reader.finished()) {
        reason = std::string("bytes left over after a message (") + messageKindName(kind) + ")";
        return false;
    }
    return true;
}

}  // namespace varnholt::net
