// The transport on real sockets, on 127.0.0.1 only: a host and a client
// connect, hold a secure session over ENet, and part; a flooding client is
// cut off. Every wait is bounded, so a lost datagram fails the test rather
// than hanging it.

#include "game/net/transport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/net/rate_limit.h"
#include "game/net/secure_session.h"

namespace varnholt::net {
namespace {

using Clock = std::chrono::steady_clock;
const GameIdentity identity{"1.0", 5};

// A host and one client on loopback. Both are served while either waits,
// and what each hears is queued for it.
class TransportTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        host_ = Transport::listen("127.0.0.1", 0, 4, error);
        ASSERT_TRUE(host_) << error;
        ASSERT_NE(host_->port(), 0);
        client_ = Transport::connect("127.0.0.1", host_->port(), error);
        ASSERT_TRUE(client_) << error;
        ASSERT_TRUE(next(*host_, TransportEvent::Kind::connected));
        clientPeer_ = event_.peer;
        ASSERT_TRUE(next(*client_, TransportEvent::Kind::connected));
        hostPeer_ = event_.peer;
    }

    // Serves both ends until `at` hears something: true when it is of the
    // kind (in event_), false for another kind or after five seconds.
    bool next(Transport& at, TransportEvent::Kind kind) {
        std::deque<TransportEvent>& heard = &at == host_.get() ? hostHeard_ : clientHeard_;
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (heard.empty() && Clock::now() < deadline)
            serve(5);
        if (heard.empty()) return false;
        event_ = std::move(heard.front());
        heard.pop_front();
        return event_.kind == kind;
    }

    void serve(uint32_t waitMs) {
        TransportEvent event;
        while (host_->service(0, event))
            hostHeard_.push_back(event);
        if (client_->service(waitMs, event)) clientHeard_.push_back(event);
    }

    // Serves both ends for a fifth of a second, so that what was in flight
    // has arrived and been acknowledged.
    void settle() {
        const auto until = Clock::now() + std::chrono::milliseconds(200);
        while (Clock::now() < until)
            serve(5);
    }

    bool send(Transport& from, PeerId to, const Outgoing& datagram) {
        return from.send(to, datagram.channel, datagram.bytes);
    }

    std::unique_ptr<Transport> host_;
    std::unique_ptr<Transport> client_;
    PeerId clientPeer_ = 0;  // the client, as the host knows it
    PeerId hostPeer_ = 0;    // and the host, as the client does
    TransportEvent event_;
    std::deque<TransportEvent> hostHeard_;
    std::deque<TransportEvent> clientHeard_;
};

TEST_F(TransportTest, ASecureSessionRunsOverTheSocketsBothWays) {
    HostSecret secret;
    ASSERT_TRUE(makeHostSecret("pw", cheapestPasswordCost(), secret));
    auto hostSession = SecureSession::forHost(identity, secret);
    auto clientSession = SecureSession::forClient(identity, "pw", "Ada", cheapestPasswordCost());
    std::vector<Outgoing> replies;
    std::optional<Message> message;

    // The handshake, each datagram through the sockets.
    ASSERT_TRUE(send(*client_, hostPeer_, *clientSession->start()));
    for (int step = 0; step < 4; ++step) {
        const bool toHost = step % 2 == 0;
        Transport& at = toHost ? *host_ : *client_;
        SecureSession& session = toHost ? *hostSession : *clientSession;
        ASSERT_TRUE(next(at, TransportEvent::Kind::received)) << "step " << step;
        replies.clear();
        ASSERT_TRUE(session.receive(event_.channel, event_.data, replies, message)) << session.failure();
        for (const Outgoing& reply : replies)
            ASSERT_TRUE(send(at, toHost ? clientPeer_ : hostPeer_, reply));
    }
    ASSERT_TRUE(hostSession->isOpen() && clientSession->isOpen());

    // What one host action costs on the wire: the datagram that carries it,
    // once every acknowledgement has gone.
    settle();
    Action move;
    move.kind = ActionKind::move;
    const uint64_t before = host_->datagramBytesSent();
    ASSERT_TRUE(send(*host_, clientPeer_, *hostSession->seal(HostAction{1234, 0xABCDEF, move})));
    host_->flush();
    const uint64_t datagram = host_->datagramBytesSent() - before;
    ASSERT_TRUE(next(*client_, TransportEvent::Kind::received));
    ASSERT_TRUE(clientSession->receive(event_.channel, event_.data, replies, message));
    EXPECT_EQ(message, Message(HostAction{1234, 0xABCDEF, move}));
    std::printf("a host action: %zu bytes sealed, %llu bytes in its UDP datagram\n", event_.data.size(),
                static_cast<unsigned long long>(datagram));
    EXPECT_LE(datagram, 128u);

    // Both ways, both channels.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(send(*client_, hostPeer_, *clientSession->seal(ActionRequest{move})));
        ASSERT_TRUE(send(*client_, hostPeer_, *clientSession->seal(Chat{"line " + std::to_string(i)})));
    }
    int actions = 0, chats = 0;
    while (actions + chats < 10) {
        ASSERT_TRUE(next(*host_, TransportEvent::Kind::received));
        ASSERT_TRUE(hostSession->receive(event_.channel, event_.data, replies, message)) << hostSession->failure();
        (std::holds_alternative<Chat>(*message) ? chats : actions)++;
    }
    EXPECT_EQ(actions, 5);
    EXPECT_EQ(chats, 5);
    const PeerStats stats = host_->stats(clientPeer_);
    EXPECT_GT(stats.bytesReceived, 0u);
    EXPECT_GT(stats.bytesSent, 0u);
    EXPECT_EQ(host_->peerAddress(clientPeer_).rfind("127.0.0.1:", 0), 0u);

    // The client leaves; the host hears it.
    client_->disconnect(hostPeer_);
    EXPECT_TRUE(next(*host_, TransportEvent::Kind::disconnected));
}

TEST_F(TransportTest, AFloodingPeerIsCutOff) {
    host_->setMessagesPerSecond(5);
    const std::vector<uint8_t> bytes = {1, 2, 3};
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(client_->send(hostPeer_, matchChannel, bytes));
    int received = 0;
    while (next(*host_, TransportEvent::Kind::received))
        ++received;
    EXPECT_EQ(event_.kind, TransportEvent::Kind::flooded);
    EXPECT_EQ(received, 5);
    EXPECT_FALSE(host_->send(clientPeer_, matchChannel, bytes));
}

TEST_F(TransportTest, NothingGoesToAPeerThatIsNotThereOrAChannelThatIsNot) {
    const std::vector<uint8_t> bytes = {1};
    EXPECT_FALSE(host_->send(clientPeer_ + 1, matchChannel, bytes));
    EXPECT_FALSE(host_->send(999, matchChannel, bytes));
    EXPECT_FALSE(host_->send(clientPeer_, channelCount, bytes));
}

// An idle host waits on its socket: a quarter of a second of waiting costs
// next to no processor time.
TEST_F(TransportTest, WaitingForNothingSleepsOnTheSocket) {
    settle();
    const std::clock_t before = std::clock();
    const auto start = Clock::now();
    TransportEvent event;
    EXPECT_FALSE(host_->service(250, event));
    const double waitedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double busyMs = 1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
    EXPECT_GE(waitedMs, 200.0);
    EXPECT_LT(busyMs, 25.0);
}

TEST(MessageRate, CountsMessagesInEachSecond) {
    MessageRate rate(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(rate.admit(100));
    EXPECT_FALSE(rate.admit(900));
    EXPECT_TRUE(rate.admit(1100));  // a new second
    // Across the millisecond clock's wrap.
    MessageRate wrapping(1);
    EXPECT_TRUE(wrapping.admit(0xFFFFFF00u));
    EXPECT_FALSE(wrapping.admit(0xFFFFFFF0u));
    EXPECT_TRUE(wrapping.admit(0x00000400u));
}

}  // namespace
}  // namespace varnholt::net
