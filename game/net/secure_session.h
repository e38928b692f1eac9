#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/net/message.h"
#include "game/net/password_key.h"
#include "game/net/sealed_channel.h"
#include "game/net/session_keys.h"

// One end of a connection, from the first datagram to the sealed messages:
//
//   client -> host   hello      (plain: versions, content hash, public key)
//   host -> client   challenge  (plain: the same, the salt and the cost)
//   client -> host   join       (sealed: the player's name)
//   host -> client   welcome    (sealed)
//
// and from then on every message sealed both ways. The host refuses another
// protocol, game version or content with a plain refusal saying which, and a
// join that does not open with "Wrong password.". It knows nothing of
// sockets: datagrams go in, datagrams to send come out.

namespace varnholt::net {

// What the two ends must share to play together.
struct GameIdentity {
    std::string gameVersion;
    uint64_t contentHash = 0;  // the definitions' and the map's
};

// The host's password key, stretched once for the match, and how.
struct HostSecret {
    Salt salt{};
    PasswordCost cost;
    SecretKey key;
};
// False when the password cannot be stretched at that cost.
bool makeHostSecret(const std::string& password, PasswordCost cost, HostSecret& secret);

// A datagram to send and the channel it goes on.
struct Outgoing {
    uint8_t channel = matchChannel;
    std::vector<uint8_t> bytes;
};

class SecureSession {
public:
    static std::unique_ptr<SecureSession> forHost(const GameIdentity& identity, const HostSecret& secret);
    // `dearest` bounds what the host's challenge may make this end pay.
    static std::unique_ptr<SecureSession> forClient(const GameIdentity& identity, const std::string& password,
                                                    const std::string& playerName,
                                                    PasswordCost dearest = dearestPasswordCost());

    // The client's first datagram, its hello; nothing for a host.
    std::optional<Outgoing> start();

    // Takes one datagram from the peer. Handshake datagrams are answered in
    // `replies`; once open, a sealed message is opened and decoded into
    // `message` (true). Anything else, or a datagram that is malformed, out
    // of place or does not open, closes the session: false, with failure()
    // saying why and `replies` holding any refusal to send before parting.
    bool receive(uint8_t channel, std::span<const uint8_t> datagram, std::vector<Outgoing>& replies,
                 std::optional<Message>& message);

    // The message sealed for its channel; nothing before the session is open.
    std::optional<Outgoing> seal(const Message& message);

    bool isOpen() const { return state_ == State::open; }
    bool isClosed() const { return state_ == State::closed; }
    // Why the session closed: a refusal's text as the peer or this end gave it.
    const std::string& failure() const { return failure_; }
    // The joining player's name, on the host once the join is in.
    const std::string& playerName() const { return playerName_; }

private:
    enum class State { awaitingHello, awaitingChallenge, awaitingJoin, awaitingWelcome, open, closed };

    SecureSession(KeyRole role, const GameIdentity& identity);

    bool takeHello(std::span<const uint8_t> datagram, std::vector<Outgoing>& replies);
    bool takeChallenge(std::span<const uint8_t> datagram, std::vector<Outgoing>& replies);
    bool takeSealed(uint8_t channel, std::span<const uint8_t> datagram, std::vector<Outgoing>& replies,
                    std::optional<Message>& message);
    // Closes the session; a `refusal` for the peer goes into `replies`, plain.
    bool fail(const std::string& why, std::vector<Outgoing>* replies = nullptr, const std::string& refusal = {});
    Outgoing sealed(const Message& message);

    KeyRole role_;
    State state_;
    GameIdentity identity_;
    KeyExchange exchange_;
    // The host's (the match's) or, on a client, its own once the salt is in.
    SecretKey passwordKey_;
    Salt salt_{};
    PasswordCost cost_;
    std::string password_;  // a client's, until it is stretched
    std::string playerName_;
    std::vector<uint8_t> handshake_;  // hello and challenge as sent, for the keys
    std::unique_ptr<SealedChannels> channels_;
    std::vector<uint8_t> opened_;  // kept between messages
    std::string failure_;
};

}  // namespace varnholt::net
