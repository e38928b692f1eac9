#pragma once

#include <memory>

// What a layer above the match keeps for the length of one match (the action
// layer's undo and its last move search). The match sits below that layer and
// cannot name its types, so it holds the state through this base: it owns it,
// and every match put in place (started, loaded, or none after one ended)
// begins without it. Nothing kept for one match can then be taken for the
// next, whichever way the match was replaced. The layer makes its state on
// first use.

namespace varnholt {

class MatchAttachment {
public:
    MatchAttachment() = default;
    MatchAttachment(const MatchAttachment&) = delete;
    MatchAttachment& operator=(const MatchAttachment&) = delete;
    virtual ~MatchAttachment() = default;
};

// The attachment of the match in place; none until one is attached. The
// match holds one: the action layer's.
MatchAttachment* matchAttachment();
// Hands the match its attachment, in place of any it held.
void attachToMatch(std::unique_ptr<MatchAttachment> attachment);

}  // namespace varnholt
