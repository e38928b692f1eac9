// The secure session: the handshake, the password folded into the keys, and
// every way a datagram can be wrong, each refused.

#include "game/net/secure_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace varnholt::net {
namespace {

const GameIdentity identity{"1.0", 0xC0FFEE};

// A host and a client at the cheapest password cost, and what passes
// between them, so that a case can take any datagram and change it.
struct Pair {
    explicit Pair(const std::string& hostPassword = "swordfish", const std::string& clientPassword = "swordfish",
                  const GameIdentity& clientIdentity = identity) {
        EXPECT_TRUE(makeHostSecret(hostPassword, cheapestPasswordCost(), secret));
        host = SecureSession::forHost(identity, secret);
        client = SecureSession::forClient(clientIdentity, clientPassword, "Ada", cheapestPasswordCost());
    }

    // Delivers the datagram to `to`; its replies are kept in `replies`.
    bool deliver(SecureSession& to, Outgoing datagram) {  // a copy: it may be one of the replies
        replies.clear();
        return to.receive(datagram.channel, datagram.bytes, replies, received);
    }

    // Hello, challenge, join and welcome: true once both ends are open.
    bool handshake() {
        const std::optional<Outgoing> hello = client->start();
        if (!hello || !deliver(*host, *hello)) return false;
        sent.push_back(hello->bytes);
        const Outgoing challenge = replies.at(0);
        if (!deliver(*client, challenge)) return false;
        sent.push_back(challenge.bytes);
        const Outgoing join = replies.at(0);
        sent.push_back(join.bytes);
        if (!deliver(*host, join)) return false;
        EXPECT_EQ(host->playerName(), "Ada");
        const Outgoing welcome = replies.at(0);
        sent.push_back(welcome.bytes);
        return deliver(*client, welcome) && host->isOpen() && client->isOpen();
    }

    HostSecret secret;
    std::unique_ptr<SecureSession> host;
    std::unique_ptr<SecureSession> client;
    std::vector<Outgoing> replies;
    std::optional<Message> received;
    std::vector<std::vector<uint8_t>> sent;  // every handshake datagram
};

Action endTurn() { return Action{}; }

TEST(SecureSession, TheRightPasswordOpensTheSessionBothWays) {
    Pair pair;
    ASSERT_TRUE(pair.handshake()) << pair.host->failure() << pair.client->failure();
    for (int round = 0; round < 3; ++round) {
        Action move = endTurn();
        move.kind = ActionKind::move;
        move.x = round;
        ASSERT_TRUE(pair.deliver(*pair.host, *pair.client->seal(ActionRequest{move}))) << pair.host->failure();
        EXPECT_EQ(pair.received, Message(ActionRequest{move}));
        const HostAction numbered{static_cast<uint32_t>(round + 1), 77, move};
        ASSERT_TRUE(pair.deliver(*pair.client, *pair.host->seal(numbered))) << pair.client->failure();
        EXPECT_EQ(pair.received, Message(numbered));
        // The chat channel counts on its own.
        ASSERT_TRUE(pair.deliver(*pair.client, *pair.host->seal(Chat{"hi"})));
        EXPECT_EQ(pair.received, Message(Chat{"hi"}));
    }
}

TEST(SecureSession, TheWrongPasswordIsRefusedAtTheJoin) {
    Pair pair("swordfish", "sw0rdfish");
    EXPECT_FALSE(pair.handshake());
    EXPECT_EQ(pair.host->failure(), "wrong password");
    // The host's plain refusal is what the client shows.
    ASSERT_EQ(pair.replies.size(), 1u);
    EXPECT_FALSE(pair.deliver(*pair.client, pair.replies[0]));
    EXPECT_EQ(pair.client->failure(), "Wrong password.");
    EXPECT_FALSE(pair.host->seal(Chat{"x"}));
}

TEST(SecureSession, ThePasswordNeverCrossesTheWire) {
    const std::string password = "correct horse battery staple";
    Pair pair(password, password);
    ASSERT_TRUE(pair.handshake());
    for (const auto& bytes : pair.sent)
        EXPECT_EQ(std::search(bytes.begin(), bytes.end(), password.begin(), password.end()), bytes.end());
}

TEST(SecureSession, AnotherVersionOrMatchIsRefusedWithASentence) {
    const struct {
        GameIdentity client;
        const char* refusal;
    } cases[] = {
        {{"1.1", identity.contentHash}, "The host runs version 1.0; this game is 1.1."},
        {{"1.0", 1}, "The host plays with other definitions or another map."},
    };
    for (const auto& c : cases) {
        Pair pair("pw", "pw", c.client);
        EXPECT_FALSE(pair.handshake());
        EXPECT_EQ(pair.host->failure(), c.refusal);
        ASSERT_EQ(pair.replies.size(), 1u);
        pair.deliver(*pair.client, pair.replies[0]);
        EXPECT_EQ(pair.client->failure(), c.refusal);
    }
}

TEST(SecureSession, AnotherProtocolIsRefusedWithItsNumber) {
    Pair pair;
    std::vector<uint8_t> hello = pair.client->start()->bytes;
    hello[1] = 9;  // protocol 9, and whatever else a later protocol says
    hello.resize(hello.size() + 5, 0);
    EXPECT_FALSE(pair.deliver(*pair.host, Outgoing{matchChannel, hello}));
    EXPECT_EQ(pair.host->failure(), "The host speaks network protocol 1; this game speaks 9.");
}

TEST(SecureSession, AHostCannotMakeTheClientPayMoreThanItAllows) {
    Pair pair;
    ASSERT_TRUE(makeHostSecret("swordfish", {2, cheapestPasswordCost().memKiB}, pair.secret));
    pair.host = SecureSession::forHost(identity, pair.secret);
    EXPECT_FALSE(pair.handshake());
    EXPECT_EQ(pair.client->failure(), "The host asks more work of the password than this game allows.");
}

// Each case takes the open pair and the client's next sealed datagrams and
// hands the host something wrong: the session closes, refusing it.
TEST(SecureSession, EverySealedMessageOutOfTurnOrAlteredIsRefused) {
    using Datagrams = std::vector<Outgoing>;
    const std::function<Datagrams(Outgoing, Outgoing)> cases[] = {
        [](Outgoing first, Outgoing) {
            return Datagrams{first, first};
        },  // replayed
        [](Outgoing first, Outgoing second) {
            return Datagrams{second, first};
        },                                                            // reordered
        [](Outgoing, Outgoing second) { return Datagrams{second}; },  // one left out
        [](Outgoing first, Outgoing) {                                // altered
            first.bytes[5] ^= 1;
            return Datagrams{first};
        },
        [](Outgoing first, Outgoing) {  // its tag altered
            first.bytes.back() ^= 0x80;
            return Datagrams{first};
        },
        [](Outgoing first, Outgoing) {  // cut short
            first.bytes.pop_back();
            return Datagrams{first};
        },
        [](Outgoing first, Outgoing) {  // only the marker
            first.bytes.resize(1);
            return Datagrams{first};
        },
        [](Outgoing first, Outgoing) {  // on the other channel
            first.channel = chatChannel;
            return Datagrams{first};
        },
        [](Outgoing first, Outgoing) {  // the same message unsealed
            first.bytes.clear();
            encodeMessage(ActionRequest{endTurn()}, first.bytes);
            return Datagrams{first};
        },
        [](Outgoing, Outgoing) {
            return Datagrams{Outgoing{matchChannel, {}}};
        },  // empty
    };
    int index = 0;
    for (const auto& make : cases) {
        SCOPED_TRACE("case " + std::to_string(index++));
        Pair pair;
        ASSERT_TRUE(pair.handshake());
        const Outgoing first = *pair.client->seal(ActionRequest{endTurn()});
        const Outgoing second = *pair.client->seal(ActionRequest{endTurn()});
        const Datagrams datagrams = make(first, second);
        bool refused = false;
        for (const Outgoing& datagram : datagrams)
            refused = refused || !pair.deliver(*pair.host, datagram);
        EXPECT_TRUE(refused);
        EXPECT_TRUE(pair.host->isClosed());
        EXPECT_FALSE(pair.host->failure().empty());
    }
}

TEST(SecureSession, MessagesBeforeTheHandshakeAreRefused) {
    Pair pair;
    std::vector<uint8_t> action;
    encodeMessage(ActionRequest{endTurn()}, action);
    EXPECT_FALSE(pair.deliver(*pair.host, Outgoing{matchChannel, action}));
    EXPECT_EQ(pair.host->failure(), "a message before the handshake (action)");

    Pair sealedFirst;
    std::vector<uint8_t> sealedGarbage(40, 0x11);
    sealedGarbage[0] = sealedMarker;
    EXPECT_FALSE(sealedFirst.deliver(*sealedFirst.host, Outgoing{matchChannel, sealedGarbage}));
    EXPECT_EQ(sealedFirst.host->failure(), "a sealed message before the handshake");

    // A client that has not said hello takes nothing.
    Pair early;
    EXPECT_FALSE(early.deliver(*early.client, Outgoing{matchChannel, action}));
    EXPECT_FALSE(early.client->seal(Chat{"x"}));
}

TEST(SecureSession, EachEndTakesOnlyItsOwnKindsOfMessage) {
    Pair pair;
    ASSERT_TRUE(pair.handshake());
    // A client may not pass itself off as the host.
    EXPECT_FALSE(pair.deliver(*pair.host, *pair.client->seal(HostAction{1, 2, endTurn()})));
    EXPECT_EQ(pair.host->failure(), "a message out of place (host action)");
}

// The password's stretching at the cost a host asks for: what one guess
// costs (a host pays it once a match, a client once a connection).
TEST(SecureSession, TheStandardPasswordCostIsRealWork) {
    const PasswordCost cost = standardPasswordCost();
    EXPECT_EQ(cost, (PasswordCost{2, 64 * 1024}));
    const auto start = std::chrono::steady_clock::now();
    HostSecret secret;
    ASSERT_TRUE(makeHostSecret("swordfish", cost, secret));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("Argon2id, %u passes over %u MiB: %.0f ms\n", cost.ops, cost.memKiB / 1024, ms);
    EXPECT_TRUE(costWithin(cost, dearestPasswordCost()));
}

}  // namespace
}  // namespace varnholt::net
