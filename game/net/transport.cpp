/*
 * Wraps one ENet host, made by listen() or connect(), whose peer slots give each connection its
 * PeerId. The owner calls service() repeatedly: it turns ENet's events into TransportEvents,
 * counts bytes and holds each message against its slot's rate limit. send() only queues, so
 * packets leave at the next service() or flush(). A later connection may take over a slot, so
 * limiter and counters restart when a peer connects.
 */
#include "game/net/transport.h"

#include <enet/enet.h>

#include <cstdlib>

#include "game/net/message.h"
#include "game/net/sealed_channel.h"

namespace varnholt::net {

namespace {

bool startEnet() {
    static const bool started = [] {
        if (enet_initialize() != 0) return false;
        // Registered only after a successful start, and once, because the static's initialiser
        // runs a single time.
        std::atexit(enet_deinitialize);
        return true;
    }();
    return started;
}

ENetPeer* peerAt(ENetHost* host, PeerId peer) {
    // A PeerId is an index into ENet's peer array, so it is bounded first; slots that are free,
    // still connecting or closing count as no peer.
    if (peer >= host->peerCount) return nullptr;
    ENetPeer* found = &host->peers[peer];
    return found->state == ENET_PEER_STATE_CONNECTED ? found : nullptr;
}

PeerId idOf(ENetHost* host, const ENetPeer* peer) { return static_cast<PeerId>(peer - host->peers); }

}  // namespace

// Both lists get one entry for each peer slot, so an id from idOf() indexes them directly.
Transport::Transport(ENetHost* host)
    : host_(host), rates_(host->peerCount, MessageRate(defaultMessagesPerSecond)), counted_(host->peerCount) {
    // Nothing larger than the largest sealed message is taken in: ENet
    // refuses a bigger one before gathering its fragments.
    host_->maximumPacketSize = maxAnyMessageBytes() + sealOverheadBytes;
}

Transport::~Transport() {
    // Peers are told without waiting for an answer, as nobody will service this host again;
    // without it they would notice only by timeout.
    for (size_t i = 0; i < host_->peerCount; ++i)
        if (host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(&host_->peers[i], 0);
    enet_host_flush(host_);
    enet_host_destroy(host_);
}

std::unique_ptr<Transport> Transport::listen(const std::string& address, uint16_t port, size_t maxPeers,
                                             std::string& error) {
    if (!startEnet()) {
        error = "The network could not be started.";
        return nullptr;
    }
    ENetAddress bind{};
    bind.host = ENET_HOST_ANY;
    bind.port = port;
    if (!address.empty() && enet_address_set_host_ip(&bind, address.c_str()) != 0) {
        error = "No such address to listen on: " + address + ".";
        return nullptr;
    }
    ENetHost* host = enet_host_create(&bind, maxPeers, channelCount, 0, 0);
    if (!host) {
        error = "Cannot listen on port " + std::to_string(port) + ".";
        return nullptr;
    }
    return std::unique_ptr<Transport>(new Transport(host));
}

std::unique_ptr<Transport> Transport::connect(const std::string& hostName, uint16_t port, std::string& error) {
    if (!startEnet()) {
        error = "The network could not be started.";
        return nullptr;
    }
    ENetAddress address{};
    if (enet_address_set_host(&address, hostName.c_str()) != 0) {
        error = "No such host: " + hostName + ".";
        return nullptr;
    }
    address.port = port;
    // No address to bind makes this a client host, with a single slot for the server.
    ENetHost* host = enet_host_create(nullptr, 1, channelCount, 0, 0);
    if (!host) {
        error = "The network could not be started.";
        return nullptr;
    }
    // Owned before the attempt, so a failed connect also destroys the ENet host on return.
    std::unique_ptr<Transport> transport(new Transport(host));
    if (!enet_host_connect(host, &address, channelCount, 0)) {
        error = "Cannot connect to " + hostName + ".";
        return nullptr;
    }
    return transport;
}

uint16_t Transport::port() const { return host_->address.port; }

void Transport::setMessagesPerSecond(uint32_t limit) {
    messagesPerSecond_ = limit;
    // Gives every slot a fresh limiter, connected peers included; later connections take the limit
    // from messagesPerSecond_.
    rates_.assign(host_->peerCount, MessageRate(limit));
}

bool Transport::service(uint32_t timeoutMs, TransportEvent& out) {
    ENetEvent event;
    // ENet answers 0 for a timeout and a negative number for an error; callers see false for both.
    if (enet_host_service(host_, &event, timeoutMs) <= 0) return false;
    const PeerId peer = idOf(host_, event.peer);
    out.peer = peer;
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            rates_[peer] = MessageRate(messagesPerSecond_);
            counted_[peer] = PeerStats{};
            out.kind = TransportEvent::Kind::connected;
            return true;
        case ENET_EVENT_TYPE_DISCONNECT: out.kind = TransportEvent::Kind::disconnected; return true;
        case ENET_EVENT_TYPE_RECEIVE: break;
        case ENET_EVENT_TYPE_NONE: return false;
    }
    const ENetPacket* packet = event.packet;
    // Counted before the limit is checked, so the message that gets a peer cut off is included.
    counted_[peer].bytesReceived += packet->dataLength;
    if (!rates_[peer].admit(enet_time_get())) {
        // Cut off at once: no disconnected event follows this one.
        enet_packet_destroy(event.packet);
        enet_peer_disconnect_now(event.peer, 0);
        out.kind = TransportEvent::Kind::flooded;
        return true;
    }
    out.kind = TransportEvent::Kind::received;
    out.channel = event.channelID;
    // The bytes are copied because the packet is destroyed next; assign() reuses the memory data
    // already has.
    out.data.assign(packet->data, packet->data + packet->dataLength);
    enet_packet_destroy(event.packet);
    return true;
}

bool Transport::send(PeerId peer, uint8_t channel, std::span<const uint8_t> bytes) {
    ENetPeer* target = peerAt(host_, peer);
    if (!target || channel >= target->channelCount) return false;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!packet) return false;
    // ENet owns the packet once it is queued; after a failure it is still ours to destroy.
    if (enet_peer_send(target, channel, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    counted_[peer].bytesSent += bytes.size();
    return true;
}

void Transport::flush() { enet_host_flush(host_); }

void Transport::disconnect(PeerId peer) {
    // ENet discards what is still queued for the peer here, so a last message needs flush() first.
    if (ENetPeer* target = peerAt(host_, peer)) enet_peer_disconnect(target, 0);
}

void Transport::drop(PeerId peer) {
    if (ENetPeer* target = peerAt(host_, peer)) enet_peer_disconnect_now(target, 0);
}

PeerStats Transport::stats(PeerId peer) const {
    if (peer >= host_->peerCount) return {};
    PeerStats stats = counted_[peer];
    // The round trip is read from ENet at the time of the call; the byte counts are our own and
    // stay readable after a disconnect until the slot is used again.
    stats.roundTripMs = host_->peers[peer].roundTripTime;
    return stats;
}

std::string Transport::peerAddress(PeerId peer) const {
    if (peer >= host_->peerCount) return {};
    const ENetAddress& address = host_->peers[peer].address;
    char name[64] = {};
    if (enet_address_get_host_ip(&address, name, sizeof name) != 0) return {};
    return std::string(name) + ":" + std::to_string(address.port);
}

uint64_t Transport::datagramBytesSent() const { return host_->totalSentData; }

}  // namespace varnholt::net
