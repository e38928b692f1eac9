#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/net/rate_limit.h"

// ENet under a thin cover: a host that listens on a UDP port or a client
// that connects to one, each connection with two reliable channels in their
// own order (the match's and chat's, see message.h). service() waits on the
// socket for as long as it is given, so an idle program sleeps there rather
// than spinning. The bytes are the caller's: sealed and checked above this.

struct _ENetHost;

namespace varnholt::net {

using PeerId = uint32_t;

// The default port of a hosted match.
constexpr uint16_t defaultPort = 24642;
// Messages a peer may send in one second before it is let go as flooding.
constexpr uint32_t defaultMessagesPerSecond = 200;

struct TransportEvent {
    enum class Kind {
        connected,     // a peer is there (on a client: the host)
        received,      // `data` came on `channel`
        disconnected,  // the peer left or was lost
        flooded,       // the peer sent too many messages and was cut off
    };
    Kind kind = Kind::received;
    PeerId peer = 0;
    uint8_t channel = 0;
    std::vector<uint8_t> data;  // refilled, so an event kept for the next call keeps its memory
};

// What a peer has cost so far, for the status line.
struct PeerStats {
    uint32_t roundTripMs = 0;
    uint64_t bytesSent = 0;
    uint64_t bytesReceived = 0;
};

class Transport {
public:
    // Listens on `address` ("127.0.0.1", or empty for every interface) and
    // `port` (0 for one the system picks; see port()). Nothing and `error`
    // when the port cannot be had.
    static std::unique_ptr<Transport> listen(const std::string& address, uint16_t port, size_t maxPeers,
                                             std::string& error);
    // Starts connecting to a host by name or IPv4 address; the connected
    // event says when it is there.
    static std::unique_ptr<Transport> connect(const std::string& host, uint16_t port, std::string& error);
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    uint16_t port() const;
    void setMessagesPerSecond(uint32_t limit);

    // Sends what is queued and waits up to `timeoutMs` for the next event:
    // true with it in `event`, false when the time passed without one.
    bool service(uint32_t timeoutMs, TransportEvent& event);
    // Queues the bytes, reliably, in the channel's order; false for a peer
    // that is not connected or a channel that is not there.
    bool send(PeerId peer, uint8_t channel, std::span<const uint8_t> bytes);
    // Sends what is queued now rather than at the next service().
    void flush();
    // Lets a peer go politely: it is told, and a disconnected event follows.
    void disconnect(PeerId peer);
    // Cuts a peer off at once (it is told once, without waiting): no event follows.
    void drop(PeerId peer);

    PeerStats stats(PeerId peer) const;
    // The peer's address and port, for the host's log.
    std::string peerAddress(PeerId peer) const;
    // Every UDP payload byte sent, ENet's own headers and acknowledgements
    // included: what a message costs on the wire.
    uint64_t datagramBytesSent() const;

private:
    explicit Transport(_ENetHost* host);

    _ENetHost* host_;  // owned
    uint32_t messagesPerSecond_ = defaultMessagesPerSecond;
    std::vector<MessageRate> rates_;  // one for each of ENet's peer slots
    std::vector<PeerStats> counted_;  // likewise
};

}  // namespace varnholt::net
