// A match sent as a snapshot comes back as the same match; a snapshot that
// would take more memory than a save file may have is refused unopened.

#include "game/net/snapshot_codec.h"

#include <gtest/gtest.h>
#include <zstd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "corvane/xml_file.h"
#include "game/actions/action_layer.h"
#include "game/ai/legal_actions.h"
#include "game/content/definitions_loader.h"
#include "game/content/map_file.h"
#include "game/match/match.h"
#include "game/match/match_state.h"
#include "game/net/message.h"
#include "game/objects/match_random.h"

namespace varnholt::net {
namespace {

// Runs each test in the data folder, because "info.xml" and "archipelago.xml" are relative names.
// The working folder and the current match belong to the whole process, so TearDown gives both
// back; googletest calls it even when an ASSERT in SetUp has failed.
class SnapshotTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::current_path();
        std::filesystem::current_path(VARNHOLT_DATA_DIR);
        ASSERT_TRUE(loadDefinitions("info.xml"));
    }
    void TearDown() override {
        endMatchForShutdown();
        std::filesystem::current_path(folder_);
    }

    // Archipelago after `count` legal actions picked at random.
    static void playArchipelago(int count) {
        std::unique_ptr<GameMap> map = loadMap("archipelago.xml");
        ASSERT_TRUE(map);
        startMatch(std::move(map), 7);
        MatchRandom random(11);
        for (int i = 0; i < count; ++i) {
            // Asked anew at every step, since an applied action can change what is legal. A failed
            // ASSERT leaves only this helper, not the test that called it.
            const std::vector<Action> actions = legalActions(random);
            ASSERT_FALSE(actions.empty());
            ASSERT_TRUE(applyAction(actions[random.below(actions.size())]).applied);
        }
    }

    // The snapshot's message through the wire's decoder.
    static Snapshot throughTheWire(const Snapshot& snapshot) {
        std::vector<uint8_t> bytes;
        encodeMessage(snapshot, bytes);
        Message message;
        std::string reason;
        // EXPECT rather than ASSERT, which returns no value and so cannot stand in a function
        // returning a Snapshot. For another kind of message std::get would throw and fail the
        // test.
        EXPECT_TRUE(decodeMessage(bytes, message, reason)) << reason;
        return std::get<Snapshot>(message);
    }

    std::filesystem::path folder_;
};

TEST_F(SnapshotTest, AMatchComesBackWithItsStateAndRecord) {
    playArchipelago(300);
    // Noted now, because the second match played below replaces the one these describe.
    const uint64_t hash = matchStateHash();
    const size_t actions = matchRecord().actions.size();
    const int32_t turn = turnNumber();
    Snapshot snapshot;
    ASSERT_TRUE(makeSnapshot(snapshot));
    EXPECT_EQ(snapshot.stateHash, hash);
    EXPECT_EQ(snapshot.actionCount, actions);
    EXPECT_LT(snapshot.compressed.size(), snapshot.saveBytes / 4);
    std::printf("Archipelago at turn %d, %zu actions: save %u bytes, snapshot %zu bytes\n", turn, actions,
                snapshot.saveBytes, snapshot.compressed.size());

    // Over another match, as a client out of step would take it.
    playArchipelago(20);
    // Without a difference here, the hash check after loading would pass even if loadSnapshot did
    // nothing.
    ASSERT_NE(matchStateHash(), hash);
    std::string reason;
    ASSERT_TRUE(loadSnapshot(throughTheWire(snapshot), reason)) << reason;
    EXPECT_EQ(matchStateHash(), hash);
    EXPECT_EQ(matchRecord().actions.size(), actions);
    EXPECT_EQ(turnNumber(), turn);
}

TEST_F(SnapshotTest, NoMatchNoSnapshot) {
    Snapshot snapshot;
    EXPECT_FALSE(makeSnapshot(snapshot));
}

// Each case is refused before the match changes.
TEST_F(SnapshotTest, BadSnapshotsAreRefusedAndTheMatchStays) {
    playArchipelago(10);
    Snapshot good;
    ASSERT_TRUE(makeSnapshot(good));
    const uint64_t hash = matchStateHash();

    // A zip bomb: a little zstd that would make 64 MiB of zeros.
    const std::string zeros(64 * 1024 * 1024, '\0');
    // ZSTD_compressBound gives room for the worst case; the buffer is then cut to the length
    // ZSTD_compress returns.
    std::vector<uint8_t> bomb(ZSTD_compressBound(zeros.size()));
    bomb.resize(ZSTD_compress(bomb.data(), bomb.size(), zeros.data(), zeros.size(), 1));
    ASSERT_LT(bomb.size(), 64u * 1024);

    Snapshot lyingBomb{1, 2, 1000, bomb};  // says it holds 1000 bytes
    // Tells the truth about its 64 MiB, so it is the limit on size that must refuse it; the bomb
    // above is caught by comparing claim and content.
    Snapshot saysItsHuge{1, 2, static_cast<uint32_t>(zeros.size()), bomb};
    Snapshot wrongSize = good;
    // The compressed bytes stay whole; only the claim is one too low.
    wrongSize.saveBytes -= 1;
    Snapshot cut = good;
    cut.compressed.resize(cut.compressed.size() / 2);
    Snapshot garbage = good;
    // A zstd frame opens with the bytes 28 B5 2F FD, which a run of 0x42 does not.
    garbage.compressed.assign(100, 0x42);
    Snapshot notASave = good;
    const std::string text = "<NotASave/>";
    // Sound zstd with its true size, 11 bytes, so it gets past the size and decompression checks
    // and is refused for its content.
    notASave.saveBytes = static_cast<uint32_t>(text.size());
    notASave.compressed.resize(ZSTD_compressBound(text.size()));
    notASave.compressed.resize(
        ZSTD_compress(notASave.compressed.data(), notASave.compressed.size(), text.data(), text.size(), 1));

    const struct {
        const char* name;
        const Snapshot& snapshot;
        const char* reason;
    } cases[] = {
        {"a bomb that lies", lyingBomb, "the snapshot's sizes disagree"},
        {"a bomb over the limit", saysItsHuge, "the snapshot is too large"},
        {"the size one short", wrongSize, "the snapshot's sizes disagree"},
        {"cut short", cut, "the snapshot is no compressed save"},
        {"garbage", garbage, "the snapshot is no compressed save"},
        {"no save", notASave, "it is no save file"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(loadSnapshot(c.snapshot, reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
        // One match serves all six cases, so a case that altered it would show here by name.
        EXPECT_EQ(matchStateHash(), hash) << c.name;
    }
}

}  // namespace
}  // namespace varnholt::net
