// Matches with computer seats saved and loaded again: the computer players
// play on from a save exactly as they would have without it, whenever the
// save was made, and their part of a save is checked like the rest.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/ai/computer_seats.h"
#include "game/content/definitions_loader.h"
#include "game/content/map_file.h"
#include "game/match/match_state.h"
#include "game/saves/save_file.h"
#include "tests/dev/dev_fixture.h"

namespace varnholt::testing_dev {
namespace {

namespace fs = std::filesystem;

// Pea Island with the shipped definitions, every seat a computer's.
class ComputerResumeTest : public DevFixture {
protected:
    void SetUp() override {
        DevFixture::SetUp();
        fs::current_path(VARNHOLT_DATA_DIR);
        ASSERT_TRUE(loadDefinitions("info.xml"));
        folder_ = fs::path(::testing::TempDir()) / ("varnholt_computer_resume_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        DevFixture::TearDown();
        fs::remove_all(folder_);
    }

    static void startPeaIsland(ComputerLevel one, ComputerLevel two, uint64_t seed) {
        std::unique_ptr<GameMap> map = loadMap("peaisland.xml");
        ASSERT_TRUE(map);
        map->player(1)->seat = Seat{true, one};
        map->player(2)->seat = Seat{true, two};
        startMatch(std::move(map), seed);
    }
    // The computer's choice for the player whose turn it is, applied.
    static Action playOne() {
        const Action action = nextComputerAction();
        EXPECT_TRUE(applyAction(action).applied) << describeAction(action);
        return action;
    }
    std::string savePath(size_t before) const { return (folder_ / ("before_" + std::to_string(before))).string(); }
    std::string slurp(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder_;
};

TEST_F(ComputerResumeTest, ALoadedMatchPlaysOnAsTheSavedOneFromAnyActionOfAComputersTurn) {
    const struct {
        ComputerLevel one, two;
    } matches[] = {{ComputerLevel::normal, ComputerLevel::normal}, {ComputerLevel::random, ComputerLevel::normal}};
    for (const auto& m : matches) {
        SCOPED_TRACE(std::string(computerLevelName(m.one)) + " against " + computerLevelName(m.two));
        // Played on in one go, saved before every action.
        startPeaIsland(m.one, m.two, 5);
        std::vector<Action> actions;
        std::vector<std::string> hashes;
        std::set<ActionKind> kinds;
        constexpr size_t played = 260;
        while (actions.size() < played && playersLeft() > 1) {
            ASSERT_TRUE(saveMatch(savePath(actions.size())));
            actions.push_back(playOne());
            kinds.insert(actions.back().kind);
            hashes.push_back(stateHashLine());
        }
        // Saves after each kind of action, part way through turns and
        // between them (after an end of turn).
        for (ActionKind kind : {ActionKind::move, ActionKind::attack, ActionKind::capture, ActionKind::produce,
                                ActionKind::drawCards, ActionKind::playCard, ActionKind::endTurn})
            EXPECT_TRUE(kinds.contains(kind)) << actionKindName(kind);

        // Each save loaded and played on for a while, as a new process
        // would: the objects are others, the same actions follow.
        constexpr size_t onward = 30;
        for (size_t saved = 0; saved < actions.size(); ++saved) {
            std::string reason;
            ASSERT_TRUE(loadMatch(savePath(saved), reason)) << reason;
            size_t i = saved;
            for (; i < actions.size() && i < saved + onward; ++i)
                ASSERT_EQ(describeAction(playOne()), describeAction(actions[i]))
                    << "loaded before action " << saved << ", action " << i << " differs";
            ASSERT_EQ(stateHashLine(), hashes[i - 1]) << "loaded before action " << saved << ", after action " << i;
        }
    }
}

TEST_F(ComputerResumeTest, ASaveKeepsWhatTheComputerRemembersAndLoadsAgainToTheSameSave) {
    startPeaIsland(ComputerLevel::normal, ComputerLevel::normal, 3);
    // Into player 2's turn, after some of its actions.
    while (currentPlayer()->id() != 2)
        playOne();
    for (int i = 0; i < 3; ++i)
        playOne();
    const std::string first = savePath(1), second = savePath(2);
    ASSERT_TRUE(saveMatch(first));
    const std::string saved = slurp(first);
    EXPECT_NE(saved.find("<Computers>"), std::string::npos);
    EXPECT_NE(saved.find("<Turn "), std::string::npos) << "part way through player 2's turn";
    std::string reason;
    ASSERT_TRUE(loadMatch(first, reason)) << reason;
    ASSERT_TRUE(saveMatch(second));
    EXPECT_EQ(slurp(second), saved);
}

TEST_F(ComputerResumeTest, ASaveWithoutTheComputersPartLoadsAndTheComputerPlaysAfresh) {
    startPeaIsland(ComputerLevel::normal, ComputerLevel::random, 3);
    while (currentPlayer()->id() != 2)
        playOne();
    playOne();
    ASSERT_TRUE(saveMatch(savePath(0)));
    // As a save of an earlier version of the game: match and record only.
    std::string text = slurp(savePath(0));
    for (const char* part : {"Owned", "Computers"}) {
        const size_t from = text.find(std::string("<") + part + ">");
        const std::string end = std::string("</") + part + ">";
        ASSERT_NE(from, std::string::npos) << part;
        text.erase(from, text.find(end) + end.size() - from);
    }
    std::ofstream(savePath(1), std::ios::binary) << text;
    const std::string hash = stateHashLine();
    std::string reason;
    ASSERT_TRUE(loadMatch(savePath(1), reason)) << reason;
    EXPECT_EQ(stateHashLine(), hash);
    // It plays on: to the end of this turn and through the next two.
    for (int turns = 0, i = 0; turns < 3 && playersLeft() > 1 && i < 3 * ComputerPlayer::actionsPerTurn; ++i)
        turns += playOne().kind == ActionKind::endTurn ? 1 : 0;
}

TEST_F(ComputerResumeTest, EachSeatIsSeededFromTheMatch) {
    // The random level shows its generator in every choice.
    auto opening = [](uint64_t seed) {
        startPeaIsland(ComputerLevel::random, ComputerLevel::random, seed);
        std::vector<std::string> actions;
        for (int i = 0; i < 12; ++i)
            actions.push_back(describeAction(playOne()));
        return actions;
    };
    const std::vector<std::string> first = opening(21);
    EXPECT_EQ(opening(21), first);
    EXPECT_NE(opening(22), first);
    // The arena's seeding, for the game's seats too.
    EXPECT_EQ(computerSeatSeed(21, 1), 21u * 1000003u);
    EXPECT_EQ(computerSeatSeed(21, 2), 21u * 1000003u + 1);
}

TEST_F(ComputerResumeTest, BrokenComputerMemoriesAreRefusedWithOneLineAndTheMatchIsUntouched) {
    startPeaIsland(ComputerLevel::normal, ComputerLevel::normal, 3);
    while (currentPlayer()->id() != 2)
        playOne();
    // Up to a move: its view and goals are kept then.
    while (playOne().kind != ActionKind::move)
        ASSERT_EQ(currentPlayer()->id(), 2);
    ASSERT_TRUE(saveMatch(savePath(0)));
    const std::string sound = slurp(savePath(0));
    ASSERT_NE(sound.find("<View "), std::string::npos);
    ASSERT_NE(sound.find("<Field "), std::string::npos);
    const struct {
        const char* from;
        const char* to;
        const char* within;  // the first `from` after it
        const char* reason;
    } cases[] = {
        {"<Seat player=\"", "<Seat player=\"9", "<Computers>", "a computer player's memory is unreadable"},
        {"<Seat player=\"1\"", "<Seat player=\"0\"", "<Computers>", "a computer player's seat is no player of the map"},
        {" random=\"", " random=\"x", "<Seat ", "a computer player's memory is unreadable"},
        {" last=\"", " last=\"nap", "<Seat ", "a computer player's memory is unreadable"},
        {" actions=\"", " actions=\"999", "<Turn ", "a computer player's memory is unreadable"},
        {" seen=\"", " seen=\"99999", "<Turn ", "a computer player's turn is out of range"},
        {" suspects=\"", " suspects=\"1 ", "<Turn ", "a computer player's memory is unreadable"},
        {" done=\"", " done=\"0 0 ", "<Turn ", "a computer player remembers a unit that is not there"},
        {" own=\"", " own=\"-1 0 ", "<View ", "a computer player's memory is unreadable"},
        {" goals=\"", " goals=\"0 0 900 ", "<Field ", "a computer player's goals are unreadable"},
        {"<Owned>", "<Owned><P id=\"1\" order=\"0 0\"/>", "", "the order of a player's objects is unreadable"},
        {" order=\"", " order=\"0 0 2 ",
         "<P id=\"1\" order=", "the order of a player's objects names what the player does not own"},
        {" order=\"", " order=\"5 3 1 ",
         "<P id=\"1\" order=", "the order of a player's objects does not name each of them once"},
    };
    const std::string hash = stateHashLine();
    for (const auto& c : cases) {
        std::string text = sound;
        const size_t at = text.find(c.from, text.find(c.within));
        ASSERT_NE(at, std::string::npos) << c.to;
        text.replace(at, std::string(c.from).size(), c.to);
        std::ofstream(savePath(1), std::ios::binary) << text;
        std::string reason;
        EXPECT_FALSE(loadMatch(savePath(1), reason)) << c.to;
        EXPECT_EQ(reason, c.reason) << c.to;
        EXPECT_EQ(stateHashLine(), hash) << c.to;
    }
}

}  // namespace
}  // namespace varnholt::testing_dev
