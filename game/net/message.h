#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "game/actions/action.h"

// The messages between a host and its clients, as values, and their bytes.
// A message is its kind in one byte and then its fields (see wire.h); hello,
// challenge and refusal travel as they are during the handshake, every other
// message only sealed (secure_session.h). docs/NETWORK.md has the layout.

namespace varnholt::net {

// Raised whenever a message's layout or meaning changes; hello carries it
// first, so that two versions can always tell each other which they speak.
constexpr uint16_t protocolVersion = 1;

constexpr size_t publicKeyBytes = 32;
constexpr size_t saltBytes = 16;
using PublicKey = std::array<uint8_t, publicKeyBytes>;
using Salt = std::array<uint8_t, saltBytes>;

constexpr size_t maxGameVersionBytes = 32;
constexpr size_t maxPlayerNameBytes = 32;
constexpr size_t maxLineBytes = 256;  // a refusal's, a chat line's, a status

enum class MessageKind : uint8_t {
    hello = 1,        // client: who it is and its half of the key exchange
    challenge,        // host: the same, and how the password is stretched
    join,             // client, the first sealed message: its player's name
    welcome,          // host: the password was right
    refusal,          // either: why something was refused, in a sentence
    action,           // client: an action its seat's player chose
    hostAction,       // host: an action applied, its number and the state after
    snapshotRequest,  // client: the match, please (after a desync)
    snapshot,         // host: the whole match, compressed (snapshot_codec.h)
    chat,             // either, on the chat channel: a line someone typed
    status,           // either, on the chat channel: a line about the peer
};

struct Hello {
    uint16_t protocol = protocolVersion;
    std::string gameVersion;
    uint64_t contentHash = 0;  // the definitions' and the map's
    PublicKey publicKey{};
    bool operator==(const Hello&) const = default;
};

struct Challenge {
    uint16_t protocol = protocolVersion;
    std::string gameVersion;
    uint64_t contentHash = 0;
    PublicKey publicKey{};
    Salt salt{};
    uint32_t passwordOps = 0;     // Argon2id's passes
    uint32_t passwordMemKiB = 0;  // and its memory
    bool operator==(const Challenge&) const = default;
};

struct Join {
    std::string playerName;
    bool operator==(const Join&) const = default;
};

struct Welcome {
    bool operator==(const Welcome&) const = default;
};

struct Refusal {
    std::string text;
    bool operator==(const Refusal&) const = default;
};

struct ActionRequest {
    Action action;
    bool operator==(const ActionRequest&) const = default;
};

struct HostAction {
    uint32_t number = 0;  // 1 for the first action of the match's record
    uint64_t stateHash = 0;
    Action action;
    bool operator==(const HostAction&) const = default;
};

struct SnapshotRequest {
    uint32_t lastAction = 0;  // the last action the client took as good
    bool operator==(const SnapshotRequest&) const = default;
};

struct Snapshot {
    uint32_t actionCount = 0;  // the record's length: the next is number + 1
    uint64_t stateHash = 0;
    uint32_t saveBytes = 0;  // the save's size once decompressed
    std::vector<uint8_t> compressed;
    bool operator==(const Snapshot&) const = default;
};

struct Chat {
    std::string text;
    bool operator==(const Chat&) const = default;
};

struct Status {
    std::string text;
    bool operator==(const Status&) const = default;
};

// In the order of MessageKind, from hello.
using Message = std::variant<Hello, Challenge, Join, Welcome, Refusal, ActionRequest, HostAction, SnapshotRequest,
                             Snapshot, Chat, Status>;

MessageKind messageKind(const Message& message);
const char* messageKindName(MessageKind kind);

// The two channels of a connection: the match's messages in one order, and
// chat and status beside them, so that a long chat never holds up an action.
constexpr uint8_t matchChannel = 0;
constexpr uint8_t chatChannel = 1;
constexpr uint8_t channelCount = 2;
uint8_t messageChannel(MessageKind kind);

// The most bytes a message of the kind may have, its kind byte included. A
// snapshot is the one large message: its compressed save is bounded like
// a save file (corvane::maxXmlFileBytes).
size_t maxMessageBytes(MessageKind kind);
size_t maxAnyMessageBytes();

// Appends the message's bytes to `out`. Texts over their limits are cut to
// them, so that every message written is one the decoder takes.
void encodeMessage(const Message& message, std::vector<uint8_t>& out);
// The message in the bytes, which may be anything: false, with a reason in a
// few words, for an unknown kind, too many or too few bytes, a text over its
// limit or a field out of range.
bool decodeMessage(std::span<const uint8_t> bytes, Message& message, std::string& reason);

}  // namespace varnholt::net
