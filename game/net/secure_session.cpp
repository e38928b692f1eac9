/*
 * Runs one end of a connection as a state machine: receive hands each datagram to the step its
 * state calls for, and that step either moves the state on or ends in fail, after which nothing is
 * taken or sealed. A host goes from awaitingHello through awaitingJoin to open; a client must call
 * start first and goes from awaitingChallenge through awaitingWelcome to open. Both gather the
 * bytes of hello and challenge in handshake_, which go into the session keys with the password's
 * key, so ends that differ in either cannot open each other's messages.
 */
#include "game/net/secure_session.h"

#include <sodium.h>

#include <utility>

namespace varnholt::net {

namespace {

constexpr const char* wrongPassword = "Wrong password.";

// What each end may receive once the session is open.
bool hostMayReceive(MessageKind kind) {
    // The handshake's own kinds are left out, so a second join on an open session closes it.
    return kind == MessageKind::action || kind == MessageKind::snapshotRequest || kind == MessageKind::chat ||
           kind == MessageKind::status;
}
bool clientMayReceive(MessageKind kind) {
    return kind == MessageKind::hostAction || kind == MessageKind::refusal || kind == MessageKind::snapshot ||
           kind == MessageKind::chat || kind == MessageKind::status;
}

Outgoing plain(const Message& message) {
    Outgoing out;
    encodeMessage(message, out.bytes);
    return out;
}

// Why two ends cannot play together, in the words the client shows; empty
// when they can.
std::string mismatch(uint16_t protocol, const std::string& version, uint64_t contentHash, const GameIdentity& host) {
    // The first difference found is the one told. "This game" is the client's, the sender of the
    // hello: one with protocol 2 reads "The host speaks network protocol 1; this game speaks 2."
    if (protocol != protocolVersion)
        return "The host speaks network protocol " + std::to_string(protocolVersion) + "; this game speaks " +
               std::to_string(protocol) + ".";
    if (version != host.gameVersion)
        return "The host runs version " + host.gameVersion + "; this game is " + version + ".";
    if (contentHash != host.contentHash) return "The host plays with other definitions or another map.";
    return {};
}

}  // namespace

bool makeHostSecret(const std::string& password, PasswordCost cost, HostSecret& secret) {
    // Salt and cost are filled in even when the stretching fails, so the secret is fit for use
    // only after true.
    secret.salt = newSalt();
    secret.cost = cost;
    return stretchPassword(password, secret.salt, cost, secret.key);
}

SecureSession::SecureSession(KeyRole role, const GameIdentity& identity)
    : role_(role),
      state_(role == KeyRole::host ? State::awaitingHello : State::awaitingChallenge),
      identity_(identity) {}

std::unique_ptr<SecureSession> SecureSession::forHost(const GameIdentity& identity, const HostSecret& secret) {
    std::unique_ptr<SecureSession> session(new SecureSession(KeyRole::host, identity));
    session->passwordKey_ = secret.key;
    session->salt_ = secret.salt;
    session->cost_ = secret.cost;
    return session;
}

std::unique_ptr<SecureSession> SecureSession::forClient(const GameIdentity& identity, const std::string& password,
                                                        const std::string& playerName, PasswordCost dearest) {
    std::unique_ptr<SecureSession> session(new SecureSession(KeyRole::client, identity));
    session->password_ = password;
    session->playerName_ = playerName;
    // On a client cost_ is the upper bound for the challenge's cost; on a host it is the very cost
    // the challenge announces.
    session->cost_ = dearest;
    return session;
}

std::optional<Outgoing> SecureSession::start() {
    // A handshake_ that is not empty means the hello has gone out, so a second call gives nothing.
    if (role_ != KeyRole::client || state_ != State::awaitingChallenge || !handshake_.empty()) return std::nullopt;
    Outgoing hello = plain(Hello{protocolVersion, identity_.gameVersion, identity_.contentHash, exchange_.publicKey()});
    handshake_ = hello.bytes;
    return hello;
}

// Returns false in every case, so that a step can close the session and return in one statement.
// The keys go with channels_, which must not be used afterwards. The password is overwritten
// before clear, which by itself only sets the length to zero.
bool SecureSession::fail(const std::string& why, std::vector<Outgoing>* replies, const std::string& refusal) {
    state_ = State::closed;
    failure_ = why;
    channels_.reset();
    sodium_memzero(password_.data(), password_.size());
    password_.clear();
    if (replies && !refusal.empty()) replies->push_back(plain(Refusal{refusal}));
    return false;
}

// Needs channels_ but not an open session: the join and the welcome are sealed through here while
// the state is still on its way to open, which seal would turn down. The plain bytes are wiped
// once sealed.
Outgoing SecureSession::sealed(const Message& message) {
    std::vector<uint8_t> bytes;
    encodeMessage(message, bytes);
    Outgoing out;
    out.channel = messageChannel(messageKind(message));
    channels_->seal(out.channel, bytes, out.bytes);
    sodium_memzero(bytes.data(), bytes.size());
    return out;
}

std::optional<Outgoing> SecureSession::seal(const Message& message) {
    if (state_ != State::open) return std::nullopt;
    return sealed(message);
}

bool SecureSession::receive(uint8_t channel, std::span<const uint8_t> datagram, std::vector<Outgoing>& replies,
                            std::optional<Message>& message) {
    // Emptied first, so a handshake step can return true with no message: a client that has just
    // answered the challenge has only something in `replies`.
    message.reset();
    switch (state_) {
        case State::closed: return false;
        case State::awaitingHello: return takeHello(datagram, replies);
        case State::awaitingChallenge:
            if (handshake_.empty()) return fail("a message before the hello was sent");
            return takeChallenge(datagram, replies);
        case State::awaitingJoin:
        case State::awaitingWelcome:
        case State::open: return takeSealed(channel, datagram, replies, message);
    }
    return false;
}

bool SecureSession::takeHello(std::span<const uint8_t> datagram, std::vector<Outgoing>& replies) {
    Message message;
    std::string reason;
    if (isSealed(datagram)) return fail("a sealed message before the handshake");
    // Bytes that do not decode close the session without an answer; a refusal goes out only to a
    // peer whose hello could be read.
    if (!decodeMessage(datagram, message, reason)) return fail(reason);
    const Hello* hello = std::get_if<Hello>(&message);
    if (!hello)
        return fail(std::string("a message before the handshake (") + messageKindName(messageKind(message)) + ")");
    const std::string refusal = mismatch(hello->protocol, hello->gameVersion, hello->contentHash, identity_);
    if (!refusal.empty()) return fail(refusal, &replies, refusal);

    // Kept as received rather than encoded again, so that both ends hash the same bytes.
    handshake_.assign(datagram.begin(), datagram.end());
    // Encoded before the keys are made, since its bytes are part of what they are made from. It
    // joins `replies` only after the exchange has worked, so a failed one sends the refusal alone.
    Outgoing challenge = plain(Challenge{protocolVersion, identity_.gameVersion, identity_.contentHash,
                                         exchange_.publicKey(), salt_, cost_.ops, cost_.memKiB});
    handshake_.insert(handshake_.end(), challenge.bytes.begin(), challenge.bytes.end());
    SessionKeys keys;
    if (!exchange_.sessionKeys(KeyRole::host, hello->publicKey, passwordKey_, handshake_, keys))
        return fail("the key exchange failed", &replies, "The key exchange failed.");
    channels_ = std::make_unique<SealedChannels>(keys);
    replies.push_back(std::move(challenge));
    state_ = State::awaitingJoin;
    return true;
}

bool SecureSession::takeChallenge(std::span<const uint8_t> datagram, std::vector<Outgoing>& replies) {
    Message message;
    std::string reason;
    if (isSealed(datagram)) return fail("a sealed message before the handshake");
    if (!decodeMessage(datagram, message, reason)) return fail("The host sent " + reason + ".");
    if (const Refusal* refusal = std::get_if<Refusal>(&message)) return fail(refusal->text);
    const Challenge* challenge = std::get_if<Challenge>(&message);
    if (!challenge) return fail("The host sent a message out of place.");
    // The host checks the match; this end only needs to speak its protocol.
    if (challenge->protocol != protocolVersion)
        return fail("The host speaks network protocol " + std::to_string(challenge->protocol) + "; this game speaks " +
                    std::to_string(protocolVersion) + ".");
    const PasswordCost cost{challenge->passwordOps, challenge->passwordMemKiB};
    // Checked before any stretching: under the default bound of 8 passes and 262144 KiB, a
    // challenge asking for 9 passes ends here whatever its memory.
    if (!costWithin(cost, cost_)) return fail("The host asks more work of the password than this game allows.");
    if (!stretchPassword(password_, challenge->salt, cost, passwordKey_))
        return fail("The password could not be stretched.");
    // From here on the stretched key does the password's work.
    sodium_memzero(password_.data(), password_.size());
    password_.clear();

    // Hello first, then challenge, the order the host uses; any other would give the two ends
    // different keys.
    handshake_.insert(handshake_.end(), datagram.begin(), datagram.end());
    SessionKeys keys;
    if (!exchange_.sessionKeys(KeyRole::client, challenge->publicKey, passwordKey_, handshake_, keys))
        return fail("The key exchange failed.");
    channels_ = std::make_unique<SealedChannels>(keys);
    // The first use of the new keys: that the host can open this join shows it that both ends
    // stretched the same password.
    replies.push_back(sealed(Join{playerName_}));
    state_ = State::awaitingWelcome;
    return true;
}

bool SecureSession::takeSealed(uint8_t channel, std::span<const uint8_t> datagram, std::vector<Outgoing>& replies,
                               std::optional<Message>& message) {
    // A plain refusal is the host's answer to a wrong password (it has no
    // keys of the client's to seal it with).
    if (!isSealed(datagram)) {
        Message plainMessage;
        std::string reason;
        // Only a client waiting for its welcome listens to a plain refusal. In the other states
        // that come here, any unsealed datagram closes the session with the reason below.
        if (state_ == State::awaitingWelcome && decodeMessage(datagram, plainMessage, reason))
            if (const Refusal* refusal = std::get_if<Refusal>(&plainMessage)) return fail(refusal->text);
        return fail("an unsealed message after the handshake");
    }
    if (!channels_->open(channel, datagram, opened_)) {
        // The first sealed message is where differing passwords show, as they give differing keys.
        // Once open, the keys have proved to match, so a failure is put down to the datagram
        // instead.
        if (state_ == State::awaitingJoin) return fail("wrong password", &replies, wrongPassword);
        if (state_ == State::awaitingWelcome) return fail("The host does not know the match's password.");
        return fail("a sealed message that does not open (altered, replayed or out of order)");
    }
    Message decoded;
    std::string reason;
    // The result is looked at only after the wipe, so the opened bytes are cleared whether or not
    // they decode.
    const bool good = decodeMessage(opened_, decoded, reason);
    sodium_memzero(opened_.data(), opened_.size());
    if (!good) return fail(reason);
    const MessageKind kind = messageKind(decoded);
    // The channel is part of the nonce, so it is the one the peer sealed for; the kind must belong
    // there too. A chat line sealed on channel 0 opens and decodes but is turned down here.
    if (messageChannel(kind) != channel)
        return fail(std::string("a message on the wrong channel (") + messageKindName(kind) + ")");

    if (state_ == State::awaitingJoin) {
        const Join* join = std::get_if<Join>(&decoded);
        if (!join) return fail(std::string("a message before the join (") + messageKindName(kind) + ")");
        // Copied out before `decoded` is moved from below.
        playerName_ = join->playerName;
        replies.push_back(sealed(Welcome{}));
        state_ = State::open;
        message = std::move(decoded);
        return true;
    }
    if (state_ == State::awaitingWelcome) {
        if (!std::holds_alternative<Welcome>(decoded)) return fail("The host sent a message out of place.");
        state_ = State::open;
        message = std::move(decoded);
        return true;
    }
    // With the handshake over, the role picks the list: a hostAction that reaches a host closes
    // the session.
    if (!(role_ == KeyRole::host ? hostMayReceive(kind) : clientMayReceive(kind)))
        return fail(std::string("a message out of place (") + messageKindName(kind) + ")");
    message = std::move(decoded);
    return true;
}

}  // namespace varnholt::net
