// Whole matches saved and loaded, replayed from their record, and the
// action layer every change goes through.

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "corvane/user_folders.h"
#include "corvane/xml_file.h"
#include "game/actions/action_layer.h"
#include "game/actions/replay.h"
#include "game/match/match_state.h"
#include "game/match/save_document.h"
#include "game/objects/building.h"
#include "game/saves/save_file.h"
#include "tests/dev/dev_fixture.h"

namespace varnholt::testing_dev {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Two players with headquarters, troopers that meet in the middle, forest
// for an ambush, and cards that must be shuffled back from the discard pile.
class SaveGameTest : public DevFixture {
protected:
    void SetUp() override {
        DevFixture::SetUp();
        folder_ = fs::path("/tmp") / ("varnholt_saves_" + std::to_string(::getpid()) + "_" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        for (char& c : folder_)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        corvane::setUserFolder(corvane::UserFolder::Saves, folder_);

        std::unique_ptr<GameMap> map = GameMap::create(8, 5, 2);
        for (int32_t x = 0; x < 8; ++x)
            for (int32_t y = 0; y < 5; ++y)
                ASSERT_TRUE(map->placeNewTerrain(x == 4 && y == 2 ? 1 : 0, x, y));
        ASSERT_TRUE(map->placeNewBuilding(0, 1, 0, 2));
        ASSERT_TRUE(map->placeNewBuilding(0, 2, 7, 2));
        ASSERT_TRUE(map->placeNewBuilding(1, 0, 4, 4));
        ASSERT_TRUE(map->placeNewUnit(0, 1, 1, 2));
        ASSERT_TRUE(map->placeNewUnit(0, 1, 1, 3));
        ASSERT_TRUE(map->placeNewUnit(0, 2, 6, 2));
        ASSERT_TRUE(map->placeNewUnit(1, 2, 6, 1));
        for (int32_t id = 1; id <= 2; ++id)
            for (int32_t card : {0, 1, 0, 1, 1, 0, 1})
                map->player(id)->addCardToDeck(card);
        startMatch(std::move(map));
    }

    void TearDown() override {
        corvane::setBeforeReplaceHook(nullptr);
        DevFixture::TearDown();
        corvane::setUserFolder(corvane::UserFolder::Saves, {});
        fs::remove_all(folder_);
    }

    static Action act(ActionKind kind, int32_t x, int32_t y, int32_t tx = 0, int32_t ty = 0, int32_t value = 0) {
        Action action;
        action.kind = kind;
        action.player = currentPlayer()->id();
        action.x = x;
        action.y = y;
        action.targetX = tx;
        action.targetY = ty;
        action.value = value;
        return action;
    }
    static void apply(const Action& action) {
        ASSERT_TRUE(applyAction(action).applied) << describeAction(action) << ": " << refusalText(checkAction(action));
    }
    static std::string hash() { return stateHashLine(); }

    // Two turns each: moves, an ambush in the forest, attacks, cards drawn
    // and played until the deck runs out and the discard pile is shuffled.
    static void playOpening() {
        apply(act(ActionKind::move, 1, 2, 3, 2));
        apply(drawCardsAction());
        apply(act(ActionKind::playCard, 0, 0, 3, 2, 0));
        apply(endTurnAction());
        apply(act(ActionKind::move, 6, 2, 4, 2));
        apply(act(ActionKind::ambush, 4, 2, 0, 0, 1));
        apply(drawCardsAction());
        apply(act(ActionKind::playCard, 0, 0, 1, 1, 2));
        apply(endTurnAction());
    }
    static void playMiddle() {
        apply(act(ActionKind::move, 1, 3, 3, 3));  // walks into the ambush at (3, 3)
        apply(drawCardsAction());
        for (int i = 0; i < 3; ++i)
            apply(act(ActionKind::playCard, 0, 0, 2, 2, 0));
        apply(drawCardsAction());  // the deck runs dry: the discard pile is shuffled in
        apply(editAction("purchasecard 1"));
        apply(endTurnAction());
        apply(act(ActionKind::move, 6, 1, 4, 1));
        apply(endTurnAction());
    }

    std::string folder_;
};

TEST_F(SaveGameTest, ResumingASaveEqualsPlayingOn) {
    playOpening();
    EXPECT_EQ(run("savegame middle"), (Lines{"Saved game middle."}));
    const std::string saved = hash();
    playMiddle();
    const std::string played = hash();
    const size_t recorded = matchRecord().actions.size();

    EXPECT_EQ(run("loadgame middle"), (Lines{"Loaded game middle."}));
    EXPECT_EQ(hash(), saved);
    playMiddle();
    EXPECT_EQ(hash(), played);
    EXPECT_EQ(matchRecord().actions.size(), recorded);
    expectNothingOrphaned();
}

TEST_F(SaveGameTest, TheRecordReplaysToTheStateThePlayReached) {
    playOpening();
    playMiddle();
    apply(editAction("mkunit 1 2 5 4"));
    const std::string played = hash();
    ASSERT_EQ(run("savegame final"), (Lines{"Saved game final."}));
    const std::string path = folder_ + "/final";

    apply(endTurnAction());  // moves the match on, so that the replay must undo it
    EXPECT_EQ(replayAtOnce(path), 0);
    EXPECT_EQ(hash(), played);
    expectNothingOrphaned();
}

TEST_F(SaveGameTest, AReplayStopsAtTheFirstIllegalAction) {
    playOpening();
    ASSERT_EQ(run("savegame broken"), (Lines{"Saved game broken."}));
    // The second action of the record made impossible: a move of nobody.
    std::string text;
    {
        std::ifstream in(folder_ + "/broken");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t second = text.find("<A ", text.find("<A ") + 1);
    ASSERT_NE(second, std::string::npos);
    text.replace(second, 3, "<A kind=\"move\" player=\"1\" at=\"7 4 0 0 0\"/><A ");
    std::ofstream(folder_ + "/broken") << text;
    corvane::consoleReset();
    EXPECT_EQ(replayAtOnce(folder_ + "/broken"), 1);
    EXPECT_EQ(printed(),
              (Lines{"Action 2 is illegal (move by player 1 from 7 4 to 0 0): no unit of the player's there."}));
}

TEST_F(SaveGameTest, AKillDuringTheAutosaveLeavesThePreviousOneWhole) {
    ASSERT_TRUE(autosaveExists()) << "the first turn saves";
    const std::string firstTurn = hash();
    apply(act(ActionKind::move, 1, 2, 2, 2));
    // Killed between writing the new file and renaming it.
    corvane::setBeforeReplaceHook([] { return false; });
    apply(endTurnAction());
    corvane::setBeforeReplaceHook(nullptr);
    const std::string secondTurn = hash();

    std::string reason;
    ASSERT_TRUE(loadMatch(autosavePath(), reason)) << reason;
    EXPECT_EQ(hash(), firstTurn);
    apply(act(ActionKind::move, 1, 2, 2, 2));
    apply(endTurnAction());  // saves whole this time
    EXPECT_EQ(hash(), secondTurn);
    ASSERT_TRUE(loadMatch(autosavePath(), reason)) << reason;
    EXPECT_EQ(hash(), secondTurn);
}

TEST_F(SaveGameTest, VictoryRemovesTheAutosave) {
    // A capturer of player 2's beside player 1's headquarters, ready on
    // player 2's next turn.
    apply(endTurnAction());
    apply(editAction("mkunit 0 2 0 3"));
    dynamic_cast<Unit&>(*cell(0, 3).objectAt(unitLayer)).canCapture = true;
    apply(endTurnAction());
    apply(endTurnAction());
    apply(act(ActionKind::move, 0, 3, 0, 2));
    EXPECT_TRUE(autosaveExists());
    dynamic_cast<Building&>(*cell(0, 2).objectAt(buildingLayer)).health = 1;
    apply(act(ActionKind::capture, 0, 2));
    EXPECT_EQ(quietView_.victories, 1);
    EXPECT_FALSE(autosaveExists());
}

TEST_F(SaveGameTest, IllegalActionsAreRefusedAndChangeNothing) {
    const std::string before = hash();
    const size_t recorded = matchRecord().actions.size();
    const struct {
        Action action;
        Refusal refusal;
    } cases[] = {
        {act(ActionKind::move, 6, 2, 5, 2), Refusal::noUnit},        // player 2's unit
        {act(ActionKind::move, 1, 2, 7, 4), Refusal::notReachable},  // beyond five steps
        {act(ActionKind::move, 1, 2, 99, 2), Refusal::noSuchCell},
        {act(ActionKind::attack, 1, 2, 6, 2), Refusal::noTarget},  // out of range
        {act(ActionKind::ambush, 1, 2, 0, 0, 1), Refusal::noCover},
        {act(ActionKind::ambush, 1, 2, 0, 0, 7), Refusal::noTarget},
        {act(ActionKind::capture, 1, 2), Refusal::cannotDoThat},  // troopers cannot capture
        {act(ActionKind::endUnit, 1, 2), Refusal::unitIsDone},    // it has not moved
        {act(ActionKind::produce, 0, 2, 0, 0, 0), Refusal::cannotDoThat},
        {act(ActionKind::playCard, 0, 0, 1, 1, 5), Refusal::noSuchCard},
        {editAction("load map x.xml"), Refusal::notAnAction},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkAction(c.action), c.refusal) << describeAction(c.action);
        EXPECT_FALSE(applyAction(c.action).applied) << describeAction(c.action);
    }
    Action othersTurn = endTurnAction();
    othersTurn.player = 2;
    EXPECT_EQ(checkAction(othersTurn), Refusal::notYourTurn);
    EXPECT_EQ(hash(), before);
    EXPECT_EQ(matchRecord().actions.size(), recorded);
}

// What the production menu shows grey cannot be bought through the action
// layer either: a unit must leave its buyer some glory.
TEST_F(SaveGameTest, ProductionTakesLessThanAllTheGlory) {
    unitDefinitions()[0].cost = 300;
    dynamic_cast<Building&>(*cell(0, 2).objectAt(buildingLayer)).production = {0};
    const Action produce = act(ActionKind::produce, 0, 2, 0, 0, 0);
    player(1).glory = 300;
    EXPECT_EQ(checkAction(produce), Refusal::tooLittleGlory);
    EXPECT_FALSE(applyAction(produce).applied);
    player(1).glory = 301;
    apply(produce);
    EXPECT_EQ(player(1).glory, 1);
    EXPECT_FALSE(gloryBuys(0, 0));
    EXPECT_TRUE(gloryBuys(1, 0));
}

TEST_F(SaveGameTest, SaveAndLoadMessages) {
    EXPECT_EQ(run("savegame"), (Lines{"Failed to save game ."}));
    EXPECT_EQ(run("loadgame"), (Lines{"Please include a file name."}));
    EXPECT_EQ(run("loadgame nothing"), (Lines{"Failed to load game nothing: there is no such file."}));
    EXPECT_EQ(run("savegame /nonexistent_folder_of_varnholt/x.xml"),
              (Lines{"Failed to save game /nonexistent_folder_of_varnholt/x.xml."}));
    const Lines hashLine = run("statehash");
    ASSERT_EQ(hashLine.size(), 1u);
    EXPECT_EQ(hashLine[0].size(), std::string("State hash: ").size() + 16);
    EXPECT_EQ(hashLine[0], hash());
}

// A computer seat in a file of each version: version 1 called the player
// now at the easy level "normal", version 2 names every level as it is, and
// a later version is refused. The match, the state its record starts from
// (what a replay puts in place) and a save made after the load all agree.
TEST_F(SaveGameTest, ComputerSeatsLoadAsTheVersionOfTheirFileMeantThem) {
    playOpening();
    ASSERT_EQ(run("savegame sound"), (Lines{"Saved game sound."}));
    auto slurp = [&](const std::string& name) {
        std::ifstream in(folder_ + "/" + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto count = [](const std::string& text, const std::string& part) {
        size_t found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    };
    const std::string sound = slurp("sound");
    const std::string root = "<VarnholtSave version=\"" + std::to_string(saveFileVersion) + "\"";
    ASSERT_EQ(count(sound, root), 1u) << sound.substr(0, 100);
    // Player 2's entry among the players (the order of its units has one too).
    const std::string player2 = "<P id=\"2\" glory=";
    ASSERT_EQ(count(sound, player2), 2u) << "in the match and at the record's start";

    const struct {
        int32_t version;
        const char* written;
        const char* loaded;  // none: refused
    } cases[] = {
        {1, "normal", "easy"}, {1, "random", "random"}, {2, "normal", "normal"},
        {2, "easy", "easy"},   {2, "random", "random"}, {3, "normal", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + c.written);
        std::string text = sound;
        text.replace(text.find(root), root.size(), "<VarnholtSave version=\"" + std::to_string(c.version) + "\"");
        const std::string seat = std::string("<P id=\"2\" computer=\"") + c.written + "\" glory=";
        for (size_t at = text.find(player2); at != std::string::npos; at = text.find(player2, at + 1))
            text.replace(at, player2.size(), seat);
        std::ofstream(folder_ + "/old") << text;
        if (!c.loaded) {
            EXPECT_EQ(run("loadgame old"),
                      (Lines{"Failed to load game old: it was made by a newer version of the game."}));
            continue;
        }
        ASSERT_EQ(run("loadgame old"), (Lines{"Loaded game old."}));
        const std::string loaded = std::string("computer=\"") + c.loaded + "\"";
        EXPECT_TRUE(currentMap()->player(2)->seat.computer);
        EXPECT_STREQ(computerLevelName(currentMap()->player(2)->seat.level), c.loaded);
        EXPECT_EQ(count(matchRecord().start, loaded), 1u) << matchRecord().start.substr(0, 300);
        ASSERT_EQ(run("savegame again"), (Lines{"Saved game again."}));
        const std::string again = slurp("again");
        EXPECT_EQ(count(again, root), 1u);
        EXPECT_EQ(count(again, loaded), 2u);
        EXPECT_EQ(count(again, "computer="), 2u);
        ASSERT_EQ(replayAtOnce(folder_ + "/old"), 0);
        EXPECT_STREQ(computerLevelName(currentMap()->player(2)->seat.level), c.loaded) << "the replay's start";
    }
}

TEST_F(SaveGameTest, AMissingSaveFolderIsMadeAndKeptPrivate) {
    const fs::path saves = fs::path(folder_) / "share" / "saves";
    corvane::setUserFolder(corvane::UserFolder::Saves, saves.string());
    EXPECT_EQ(run("savegame first"), (Lines{"Saved game first."}));
    for (const fs::path& made : {saves.parent_path(), saves}) {
        SCOPED_TRACE(made.string());
        ASSERT_TRUE(fs::is_directory(made));
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
    }
}

// Two ambushes of player 2 that watch (6, 3) and (6, 4) both, and a scout of
// player 1 that walks into them: the first to strike kills it.
class AmbushOrderTest : public SaveGameTest {
protected:
    void SetUp() override {
        SaveGameTest::SetUp();
        startAmbushMatch();
    }
    void startAmbushMatch() {
        std::unique_ptr<GameMap> map = GameMap::create(12, 8, 2);
        for (int32_t x = 0; x < 12; ++x)
            for (int32_t y = 0; y < 8; ++y)
                ASSERT_TRUE(map->placeNewTerrain((x == 5 || x == 7) && y == 1 ? 1 : 0, x, y));
        ASSERT_TRUE(map->placeNewUnit(0, 2, 7, 1));
        ASSERT_TRUE(map->placeNewUnit(0, 2, 5, 1));
        ASSERT_TRUE(map->placeNewUnit(1, 1, 6, 6));
        startMatch(std::move(map));
        apply(endTurnAction());
    }
    // Lays the ambushes facing down in that order and saves.
    void layAmbushes(int32_t firstX, int32_t secondX) {
        apply(act(ActionKind::ambush, firstX, 1, 0, 0, 0));
        apply(act(ActionKind::ambush, secondX, 1, 0, 0, 0));
        ASSERT_EQ(run("savegame laid"), (Lines{"Saved game laid."}));
    }
    // Player 2 ends the turn and the scout walks in; the kills of the units
    // at (5, 1) and (7, 1).
    std::pair<int32_t, int32_t> walkIn() {
        apply(endTurnAction());
        apply(act(ActionKind::move, 6, 6, 6, 3));
        EXPECT_EQ(cell(6, 4).objectAt(unitLayer), nullptr) << "the scout fell on entering (6, 4)";
        return {unitAt(5, 1).kills, unitAt(7, 1).kills};
    }
    Unit& unitAt(int32_t x, int32_t y) { return dynamic_cast<Unit&>(*cell(x, y).objectAt(unitLayer)); }
};

TEST_F(AmbushOrderTest, OverlappingAmbushesStrikeInTheOrderTheyWereLaidAlsoAfterALoad) {
    const struct { int32_t firstX, secondX; } orders[] = {{7, 5}, {5, 7}};
    for (const auto& order : orders) {
        SCOPED_TRACE("first laid at x " + std::to_string(order.firstX));
        startAmbushMatch();
        layAmbushes(order.firstX, order.secondX);
        const std::pair<int32_t, int32_t> expected = order.firstX == 5 ? std::pair(1, 0) : std::pair(0, 1);
        EXPECT_EQ(walkIn(), expected) << "live";
        const std::string played = hash();

        ASSERT_EQ(run("loadgame laid"), (Lines{"Loaded game laid."}));
        EXPECT_EQ(walkIn(), expected) << "loaded";
        EXPECT_EQ(hash(), played);
        expectNothingOrphaned();
    }
}

TEST_F(AmbushOrderTest, ASaveWithoutTheOrderLoadsAsBeforeInTheOrderOfItsUnits) {
    layAmbushes(7, 5);
    std::string text;
    {
        std::ifstream in(folder_ + "/laid");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t from = text.find("<AmbushOrder>");
    const size_t to = text.find("</AmbushOrder>");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    text.erase(from, to + std::string("</AmbushOrder>").size() - from);
    std::ofstream(folder_ + "/older") << text;
    ASSERT_EQ(run("loadgame older"), (Lines{"Loaded game older."}));
    // The units are listed column by column: the one at (5, 1) first.
    EXPECT_EQ(walkIn(), std::pair(1, 0));
}

// Leaving a match keeps it as it stands for "Continue": the moves of the
// turn so far, and a match loaded since the last autosave.
TEST_F(SaveGameTest, LeavingAMatchSavesItAsItStandsForContinue) {
    apply(act(ActionKind::move, 1, 2, 3, 2));
    const std::string moved = hash();
    ASSERT_EQ(run("savegame moved"), (Lines{"Saved game moved."}));
    returnToTitle();
    EXPECT_EQ(currentMap(), nullptr);
    std::string reason;
    ASSERT_TRUE(loadMatch(autosavePath(), reason)) << reason;
    EXPECT_EQ(hash(), moved);

    apply(endTurnAction());  // the autosave now holds player 2's turn
    ASSERT_EQ(run("loadgame moved"), (Lines{"Loaded game moved."}));
    returnToTitle();
    ASSERT_TRUE(loadMatch(autosavePath(), reason)) << reason;
    EXPECT_EQ(hash(), moved);
}

TEST_F(SaveGameTest, AWonMatchIsNotKeptWhenLeft) {
    apply(endTurnAction());
    apply(editAction("stamp 1 1 2 0 2"));  // a village over player 1's headquarters
    EXPECT_EQ(quietView_.victories, 1);
    EXPECT_FALSE(autosaveExists());
    returnToTitle();
    EXPECT_FALSE(autosaveExists());
}

// A player that falls in its own turn (here by a developer command) hands
// the turn on, so that the match never waits on a player who is out.
TEST_F(SaveGameTest, APlayerThatFallsInItsOwnTurnHandsTheTurnOn) {
    std::unique_ptr<GameMap> map = GameMap::create(6, 2, 3);
    for (int32_t x = 0; x < 6; ++x)
        for (int32_t y = 0; y < 2; ++y)
            ASSERT_TRUE(map->placeNewTerrain(0, x, y));
    ASSERT_TRUE(map->placeNewBuilding(0, 1, 0, 0));
    ASSERT_TRUE(map->placeNewBuilding(0, 2, 2, 0));
    ASSERT_TRUE(map->placeNewBuilding(0, 3, 4, 0));
    startMatch(std::move(map));
    apply(editAction("stamp 1 1 0 0 0"));
    EXPECT_FALSE(player(1).alive());
    ASSERT_NE(currentPlayer(), nullptr);
    EXPECT_EQ(currentPlayer()->id(), 2);
    EXPECT_EQ(playersLeft(), 2);
    EXPECT_EQ(quietView_.victories, 0);
    ASSERT_EQ(run("savegame fallen"), (Lines{"Saved game fallen."}));
    const std::string fallen = hash();
    EXPECT_EQ(run("loadgame fallen"), (Lines{"Loaded game fallen."}));
    EXPECT_EQ(hash(), fallen);
}

// The test build reads every autosave back; a state no load would take is
// caught at the next turn start.
TEST_F(SaveGameTest, TheSaveCheckCatchesAStateThatWouldNotLoad) {
    const bool checking = setSaveChecks(true);
    apply(endTurnAction());
    EXPECT_EQ(takeSaveCheckFault(), "");
    for (int i = 0; i < 6; ++i)
        player(1).takeCard(createCard(0), Player::PileName::hand);
    apply(endTurnAction());
    EXPECT_EQ(takeSaveCheckFault(), "Turn 3: the save does not load: player 1's hand holds more than 5 cards.");
    EXPECT_EQ(takeSaveCheckFault(), "") << "taken";
    for (int i = 0; i < 6; ++i)
        player(1).discardCard(0);
    corvane::setUserFolder(corvane::UserFolder::Saves, {});  // read back from the text it would write
    apply(endTurnAction());
    apply(endTurnAction());
    EXPECT_EQ(takeSaveCheckFault(), "");
    setSaveChecks(checking);
}

}  // namespace
}  // namespace varnholt::testing_dev
