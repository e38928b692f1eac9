/*
 * Turns the running match into a compressed message and back. makeSnapshot() packs the save text
 * with the action count and state hash of the same match. loadSnapshot() unpacks it through
 * snapshotSaveText(), hands the text to the match loader, then computes hash and count again to
 * compare them with the declared ones.
 */
#include "game/net/snapshot_codec.h"

#include <zstd.h>

#include <utility>

#include "corvane/xml_file.h"
#include "game/match/match.h"
#include "game/match/match_state.h"
#include "game/saves/save_file.h"

namespace varnholt::net {

namespace {
// Fast at both ends; a save's repeated elements compress well at any level.
constexpr int compressionLevel = 3;
}  // namespace

bool makeSnapshot(Snapshot& snapshot) {
    const std::string text = matchSaveText();
    if (text.empty() || text.size() > corvane::maxXmlFileBytes) return false;
    snapshot.actionCount = static_cast<uint32_t>(matchRecord().actions.size());
    // Hash and count must describe the same moment as the text above: loadSnapshot() checks the
    // reloaded match against both.
    snapshot.stateHash = matchStateHash();
    snapshot.saveBytes = static_cast<uint32_t>(text.size());
    snapshot.compressed.resize(ZSTD_compressBound(text.size()));
    const size_t written = ZSTD_compress(snapshot.compressed.data(), snapshot.compressed.size(), text.data(),
                                         text.size(), compressionLevel);
    // A save that does not compress (no real one) would not pass the wire's bound.
    if (ZSTD_isError(written) || written > corvane::maxXmlFileBytes) return false;
    // The buffer was sized for zstd's worst case; the unused tail has to go, since
    // snapshotSaveText() refuses bytes after the frame.
    snapshot.compressed.resize(written);
    return true;
}

bool snapshotSaveText(const Snapshot& snapshot, std::string& text, std::string& reason) {
    const uint8_t* bytes = snapshot.compressed.data();
    const size_t size = snapshot.compressed.size();
    if (snapshot.saveBytes > corvane::maxXmlFileBytes || size > corvane::maxXmlFileBytes) {
        reason = "the snapshot is too large";
        return false;
    }
    // One whole frame that declares the size the message does, all before
    // a byte is allocated for it.
    const unsigned long long declared = ZSTD_getFrameContentSize(bytes, size);
    // The frame must fill the buffer exactly: a truncated one yields an error code and trailing
    // bytes a smaller length, neither equal to size.
    if (declared == ZSTD_CONTENTSIZE_ERROR || ZSTD_findFrameCompressedSize(bytes, size) != size) {
        reason = "the snapshot is no compressed save";
        return false;
    }
    // A frame that omits its size reports ZSTD_CONTENTSIZE_UNKNOWN, which no 32-bit saveBytes can
    // equal, so it is refused here too.
    if (declared != snapshot.saveBytes) {
        reason = "the snapshot's sizes disagree";
        return false;
    }
    text.assign(snapshot.saveBytes, '\0');
    const size_t written = ZSTD_decompress(text.data(), text.size(), bytes, size);
    if (ZSTD_isError(written) || written != text.size()) {
        text.clear();
        reason = "the snapshot does not decompress to its size";
        return false;
    }
    return true;
}

bool loadSnapshot(const Snapshot& snapshot, std::string& reason) {
    std::string text;
    if (!snapshotSaveText(snapshot, text, reason)) return false;
    if (!loadMatchText(std::move(text), reason)) return false;
    if (matchStateHash() != snapshot.stateHash || matchRecord().actions.size() != snapshot.actionCount) {
        reason = "the snapshot loads as another state than the host's";
        return false;
    }
    return true;
}

}  // namespace varnholt::net
