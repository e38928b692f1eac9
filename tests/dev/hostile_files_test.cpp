// Files from strangers, opened from the console in the middle of a match:
// each is refused with one clear line, and the match, its objects and the
// input stack are exactly as they were.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "game/actions/action_layer.h"
#include "game/content/definitions_loader.h"
#include "game/match/match_state.h"
#include "game/match/save_document.h"
#include "game/objects/building.h"
#include "game/objects/game_object.h"
#include "tests/dev/dev_fixture.h"

namespace varnholt::testing_dev {
namespace {

namespace fs = std::filesystem;

// Console lines are lower-cased before they run, so the files go to a folder
// whose path has no capitals. The large and deep files are made here rather
// than kept in the repository.
class HostileFilesTest : public DevFixture {
protected:
    // Runs once for the whole suite, so the tests share one set of files. The process id in the
    // folder name keeps two runs at the same time from overwriting or deleting each other's files.
    static void SetUpTestSuite() {
        folder_ = "/tmp/varnholt_hostile_" + std::to_string(::getpid()) + "/";
        fs::create_directories(folder_);
        for (const auto& entry : fs::directory_iterator(testing_support::fixtureFile("hostile")))
            fs::copy_file(entry.path(), folder_ + entry.path().filename().string(),
                          fs::copy_options::overwrite_existing);

        // The text comes to 100000 * 3 + 100000 * 4 = 700000 bytes, far below 16 MiB, so for the
        // definitions loader it is the depth and not the size that goes past a limit.
        std::string deep;
        for (int level = 0; level < 100000; ++level)
            deep += "<a>";
        for (int level = 0; level < 100000; ++level)
            deep += "</a>";
        write("deep_nesting.xml", deep);

        // A well-formed map and definitions file, padded to 50 MB.
        std::string large =
            "<TileInfo><Tiles width=\"4\" height=\"4\" playercount=\"2\"/><Units><ID>0</ID></Units></TileInfo>";
        // Line breaks after the root element are legal XML, so nothing but the size is wrong:
        // 50000000 bytes against the 16777216 of 16 MiB.
        large.resize(50 * 1000 * 1000, '\n');
        write("fifty_megabytes.xml", large);

        // An entry takes at most 41 bytes, so the file stays near 4 MB. That keeps it under the
        // size limit and lets the count of entries be the thing that is refused.
        std::string crowded = "<Info><Units>";
        for (int id = 0; id < 100000; ++id)
            crowded += "<Unit><ID>" + std::to_string(id) + "</ID><Name>U</Name></Unit>";
        write("hundred_thousand_units.xml", crowded + "</Units></Info>");

        // A deck of one card more than a player may hold.
        std::string dealing = "<TileInfo><Tiles width=\"4\" height=\"4\" playercount=\"2\"/><Cards>";
        // The loop includes 1000 itself: cards 0 to 1000 make 1001.
        for (int card = 0; card <= 1000; ++card)
            dealing += "<Card>0</Card>";
        write("thousand_and_one_cards.xml", dealing + "</Cards></TileInfo>");
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before a command reads it. An older file of the same name is replaced.
    static void write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ + name, std::ios::binary) << text;
    }

    // Two players' units and buildings on a 4 x 4 map.
    void SetUp() override {
        DevFixture::SetUp();
        GameMap& map = startOn(4, 4);
        // The arguments are definition, player, x and y. The third building belongs to player 0,
        // whose objects the snapshot counts as well.
        ASSERT_TRUE(map.placeNewBuilding(0, 1, 0, 0));
        ASSERT_TRUE(map.placeNewBuilding(0, 2, 3, 3));
        ASSERT_TRUE(map.placeNewBuilding(1, 0, 2, 1));
        ASSERT_TRUE(map.placeNewUnit(0, 1, 1, 0));
        ASSERT_TRUE(map.placeNewUnit(1, 2, 3, 2));
        // A value set by hand on one unit, which the definitions test looks for again once its
        // files have been refused.
        unitAt(1, 0).health = 7;
    }

    // There must be a unit at (x, y): an empty layer gives a null pointer, which is dereferenced
    // here, and an object of another type makes the cast throw.
    PlayerOwned& unitAt(int32_t x, int32_t y) { return dynamic_cast<PlayerOwned&>(*cell(x, y).objectAt(unitLayer)); }

    // Everything a refused file must leave alone.
    using Placed = std::tuple<int32_t, int32_t, int32_t, const GameObject*, int32_t, int32_t>;
    // Equality is member by member, and the map, objects and catchers are held by address. A load
    // that rebuilt the match with the same values in new objects would therefore count as a
    // change, which a comparison of values alone would miss.
    struct Snapshot {
        const GameMap* map;
        std::vector<Placed> objects;
        // Indexed by player id, starting with player 0.
        std::vector<size_t> owned;
        // In stack order, so a catcher pushed, popped or moved to another place shows up.
        std::vector<const corvane::InputCatcher*> catchers;
        // The names of what lies in the test folder, so a command that leaves an extra file behind
        // is noticed. For the same reason a test has to write its own files before it takes the
        // first snapshot.
        std::vector<fs::path> files;
        bool operator==(const Snapshot&) const = default;
    };

    // Needs a running match, since the current map is dereferenced without a check. The pointers
    // it stores are only compared later, never followed.
    static Snapshot snapshot() {
        Snapshot s{currentMap(), {}, {}, {}, {}};
        const GameMap& map = *currentMap();
        for (int32_t x = 0; x < map.width(); ++x)
            for (int32_t y = 0; y < map.height(); ++y)
                for (int32_t layer = 0; layer < layerCount; ++layer)
                    if (const GameObject* object = map.cellAt(x, y)->objectAt(layer)) {
                        // Objects without an owner have no health to read and are recorded with
                        // -1, so the tuple has the same shape for every layer.
                        const auto* owned = dynamic_cast<const PlayerOwned*>(object);
                        s.objects.emplace_back(x, y, layer, object, object->id, owned ? owned->health : -1);
                    }
        for (int32_t id = 0; id <= map.playerCount(); ++id)
            s.owned.push_back(map.player(id)->ownedObjects().size());
        for (size_t i = 0; i < corvane::catcherCount(); ++i)
            s.catchers.push_back(corvane::catcherAt(i));
        for (const auto& entry : fs::directory_iterator(folder_))
            s.files.push_back(entry.path());
        // A directory is listed in no promised order; without sorting, two snapshots of the same
        // folder could differ.
        std::sort(s.files.begin(), s.files.end());
        return s;
    }

    static std::string folder_;
};

std::string HostileFilesTest::folder_;

TEST_F(HostileFilesTest, MapsAreRefusedWithOneLineAndTheMatchIsUntouched) {
    const struct {
        const char* file;
        std::string line;  // "" for "Failed to load <path>."
    } cases[] = {
        {"deep_nesting.xml", ""},
        {"fifty_megabytes.xml", ""},
        {"binary_garbage.xml", ""},
        {"utf16.xml", ""},
        {"only_a_comment.xml", ""},
        {"width_2147483647.xml", "Invalid dimensions 2147483647 4"},
        {"player_count_1000000000.xml", "Invalid. At most 31 players."},
        {"player_id_31.xml", "Invalid unit placement id 0 at 1 1"},
        {"player_id_32.xml", "Invalid building placement id 1 at 1 1"},
        {"player_id_minus_1.xml", "Invalid unit placement id 0 at 1 1"},
        {"negative_coordinates.xml", "Invalid terrain placement id 0 at -1 2"},
        {"huge_coordinates.xml", "Invalid unit placement id 0 at 2147483647 -2147483648"},
        {"missing_attributes.xml", "Invalid. The map has no width and height."},
        {"comments_and_text.xml", "Invalid. The map has no width and height."},
        {"thousand_and_one_cards.xml", "Invalid. At most 1000 cards in a deck."},
    };
    // Taken once for all cases, so each file is measured against the untouched match and not
    // against what the case before it left behind.
    const Snapshot before = snapshot();
    for (const auto& c : cases) {
        const std::string path = folder_ + c.file;
        std::vector<std::string> lines = run("load map " + path);
        // Has to stop the test here, because back() and pop_back() below are undefined on an empty
        // vector.
        ASSERT_FALSE(lines.empty()) << c.file;
        EXPECT_EQ(lines.back(), c.line.empty() ? "Failed to load " + path + "." : c.line) << c.file;
        // With the message taken off the end, what remains may only be blank lines.
        lines.pop_back();
        for (const std::string& line : lines)
            EXPECT_EQ(line, "") << c.file << ": only one line of text";
        EXPECT_TRUE(snapshot() == before) << c.file << " changed the match";
    }
    expectNothingOrphaned();
}

TEST_F(HostileFilesTest, DefinitionsAreRefusedWithOneLineAndTheMatchKeepsItsObjects) {
    const struct {
        const char* file;
        // Null where only the start of the message is checked and the reason in brackets is left
        // open.
        const char* reason;
    } cases[] = {
        {"deep_nesting.xml", "missing, not a regular file, over 16 MiB or nested more than 32 deep"},
        {"fifty_megabytes.xml", "missing, not a regular file, over 16 MiB or nested more than 32 deep"},
        {"hundred_thousand_units.xml", "more than 4096 entries in Units"},
        {"binary_garbage.xml", nullptr},
        {"utf16.xml", nullptr},
        {"only_a_comment.xml", "no root element"},
    };
    const Snapshot before = snapshot();
    for (const auto& c : cases) {
        const std::string path = folder_ + c.file;
        const std::vector<std::string> lines = run("load headers " + path);
        // One line for the refusal and three counts. The assertion guards the indexing below.
        ASSERT_EQ(lines.size(), 4u) << c.file;
        // Ends with the opening bracket, so the comparison proves that a reason follows the path
        // even where its wording is not checked.
        const std::string start = "Could not read the definitions file " + path + " (";
        EXPECT_EQ(lines[0].substr(0, start.size()), start) << c.file;
        if (c.reason) {
            EXPECT_EQ(lines[0], start + c.reason + ")") << c.file;
        }
        EXPECT_EQ(lines[1], "Buildings Loaded: 0") << c.file;
        EXPECT_EQ(lines[2], "Units Loaded: 0") << c.file;
        EXPECT_EQ(lines[3], "Terrain Loaded: 0") << c.file;
        EXPECT_TRUE(snapshot() == before) << c.file << " changed the match";
    }
    // Objects keep the values they were made with.
    EXPECT_EQ(unitAt(1, 0).health, 7);
    EXPECT_EQ(cell(3, 2).objectAt(unitLayer)->name, "Scout");
}

TEST_F(HostileFilesTest, SavesAreRefusedWithOneLineAndTheMatchIsUntouched) {
    // The sound save and its broken copies go into the folder before the snapshot is taken, as the
    // snapshot lists the folder's files.
    const std::string soundPath = folder_ + "sound_save.xml";
    ASSERT_EQ(run("savegame " + soundPath), (std::vector<std::string>{"Saved game " + soundPath + "."}));
    std::string sound;
    {
        std::ifstream in(soundPath, std::ios::binary);
        sound.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Copies of the sound save with one thing broken.
    auto broken = [&](const std::string& name, const std::string& from, const std::string& to,
                      const std::string& within = "") {
        // The search for the text to replace begins where the marker in within first stands, which
        // picks one player's or one unit's attribute among several of the same name. If either
        // text is missing, the position is npos and the expectation below names the file.
        std::string text = sound;
        const size_t at = text.find(from, text.find(within));
        EXPECT_NE(at, std::string::npos) << name;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        write(name, text);
    };
    write("truncated_save.xml", sound.substr(0, sound.size() / 2));
    // Built from the constant, so the copy stays one version ahead when the save format moves on.
    broken("newer_version_save.xml", "version=\"" + std::to_string(saveFileVersion) + "\"",
           "version=\"" + std::to_string(saveFileVersion + 1) + "\"");
    broken("other_definitions_save.xml", "definitions=\"", "definitions=\"f");
    // The digit goes in front of the saved number: the first unit's x of 1 becomes 91 on a map 4
    // cells wide.
    broken("unit_on_missing_cell_save.xml", "<U x=\"", "<U x=\"9");
    broken("unknown_card_in_hand_save.xml", "hand=\"\"", "hand=\"999\"");
    broken("player_count_disagrees_save.xml", "playercount=\"2\"", "playercount=\"3\"");
    broken("player_count_huge_save.xml", "playercount=\"2\"", "playercount=\"1000000000\"");
    std::string crowded;
    // A million extra values for a map of 4 x 4 = 16 cells.
    for (int i = 0; i < 1000000; ++i)
        crowded += "0 ";
    broken("huge_column_save.xml", "kinds=\"", "kinds=\"" + crowded);
    // The marker leads to the first unit's turn attribute, as the match has a turn attribute of
    // its own. The first number there, 0, becomes -50.
    broken("negative_path_index_save.xml", " turn=\"", " turn=\"-5", "<U ");
    broken("half_way_along_path_save.xml", " turn=\"", " path=\"0 0 1 0 2 0\" turn=\"", "<U ");
    // Card piles no play could make.
    auto cards = [](int count) {
        // Separates the ids with single spaces and puts none in front: cards(3) gives "0 0 0".
        std::string ids;
        for (int i = 0; i < count; ++i)
            ids += i ? " 0" : "0";
        return ids;
    };
    // Six is the smallest hand over the limit of five. With no marker given, the first hand in the
    // file is changed, which is player 0's.
    broken("hand_of_six_save.xml", "hand=\"\"", "hand=\"" + cards(6) + "\"");
    broken("hand_of_twenty_thousand_save.xml", "hand=\"\"", "hand=\"" + cards(20000) + "\"");
    broken("deck_of_a_million_save.xml", "deck=\"\"", "deck=\"" + cards(1000000) + "\"", "<P id=\"1\"");
    // Each pile passes alone and only the sum is too large: 600 in the deck and 1 in the hand make
    // 601, and the 400 discarded bring it to 1001. The refusal therefore names the discard pile.
    broken("piles_over_the_limit_save.xml", "deck=\"\" hand=\"\" discard=\"\"",
           "deck=\"" + cards(600) + "\" hand=\"0\" discard=\"" + cards(400) + "\"", "<P id=\"2\"");
    // Turn states play could not go on from.
    broken("nobody_left_save.xml", "left=\"2\"", "left=\"0\"");
    broken("one_left_of_two_save.xml", "left=\"2\"", "left=\"1\"");
    broken("index_disagrees_save.xml", "index=\"1\"", "index=\"2\"");
    {
        // Two changes are needed here. With player 1 marked as out but two players still counted
        // as left, the count would disagree first, and the check of the player on turn would not
        // be what refuses the file.
        std::string text = sound;
        text.replace(text.find("left=\"2\""), 8, "left=\"1\"");
        const size_t alive = text.find("alive=\"1\"", text.find("<P id=\"1\""));
        text.replace(alive, 9, "alive=\"0\"");
        write("player_on_turn_out_save.xml", text);
    }
    // The order of overlapping ambushes, naming what is not there.
    const std::string endOfMatch = "</Players>";
    // Three ways for the order to be wrong: (9, 9) lies outside the 4 x 4 map, (2, 2) holds no
    // unit, and (1, 0) and (3, 2) do hold units but neither has laid an ambush.
    broken("ambush_order_off_the_map_save.xml", endOfMatch,
           endOfMatch + "<AmbushOrder><W at=\"9 9\" by=\"1 0\"/></AmbushOrder>");
    broken("ambush_order_of_nobody_save.xml", endOfMatch,
           endOfMatch + "<AmbushOrder><W at=\"0 0\" by=\"2 2 1 0\"/></AmbushOrder>");
    broken("ambush_order_of_others_save.xml", endOfMatch,
           endOfMatch + "<AmbushOrder><W at=\"0 0\" by=\"1 0 3 2\"/></AmbushOrder>");

    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"deep_nesting.xml", "it is no readable save file"},
        {"fifty_megabytes.xml", "it is no readable save file"},
        {"binary_garbage.xml", "it is no readable save file"},
        {"truncated_save.xml", "it is no readable save file"},
        {"player_id_31.xml", "it is no save file"},
        {"missing_save.xml", "there is no such file"},
        {"newer_version_save.xml", "it was made by a newer version of the game"},
        {"other_definitions_save.xml", "it was made with other definitions"},
        {"unit_on_missing_cell_save.xml", "an object is on a missing cell"},
        {"unknown_card_in_hand_save.xml", "a card of an unknown kind"},
        {"player_count_disagrees_save.xml", "the players disagree with the map's player count"},
        {"player_count_huge_save.xml", "the player count is out of range"},
        {"huge_column_save.xml", "a column of tiles does not fit the map"},
        {"negative_path_index_save.xml", "a unit's place on its path is out of range"},
        {"half_way_along_path_save.xml", "a unit's place on its path is out of range"},
        {"hand_of_six_save.xml", "player 0's hand holds more than 5 cards"},
        {"hand_of_twenty_thousand_save.xml", "player 0's hand holds more than 5 cards"},
        {"deck_of_a_million_save.xml", "player 1's deck takes the player's cards over 1000"},
        {"piles_over_the_limit_save.xml", "player 2's discard pile takes the player's cards over 1000"},
        {"nobody_left_save.xml", "the count of players left disagrees with the players"},
        {"one_left_of_two_save.xml", "the count of players left disagrees with the players"},
        {"index_disagrees_save.xml", "the player on turn disagrees with the turn order"},
        {"player_on_turn_out_save.xml", "the player on turn is out"},
        {"ambush_order_off_the_map_save.xml", "the order of the ambushes is unreadable"},
        {"ambush_order_of_nobody_save.xml", "the order of the ambushes names no unit"},
        {"ambush_order_of_others_save.xml", "the order of the ambushes disagrees with the ambushes"},
    };
    const Snapshot before = snapshot();
    // Covers match state that the snapshot does not list, while the snapshot covers object
    // addresses, input catchers and files.
    const std::string hash = stateHashLine();
    for (const auto& c : cases) {
        const std::string path = folder_ + c.file;
        EXPECT_EQ(run("loadgame " + path),
                  (std::vector<std::string>{"Failed to load game " + path + ": " + c.reason + "."}))
            << c.file;
        EXPECT_TRUE(snapshot() == before) << c.file << " changed the match";
        EXPECT_EQ(stateHashLine(), hash) << c.file;
    }
    // The unbroken save still loads, which shows that the copies were refused for the one thing
    // changed in them. The hash is compared and not the snapshot, because a load that succeeds may
    // put new objects in place.
    EXPECT_EQ(run("loadgame " + soundPath), (std::vector<std::string>{"Loaded game " + soundPath + "."}));
    EXPECT_EQ(stateHashLine(), hash);
    expectNothingOrphaned();
}

// Counters at the end of their range play on: they stay there, and the
// match is saved and loaded again as it stands.
TEST_F(HostileFilesTest, ASaveWithCountersAtTheirLimitPlaysOnAndLoadsAgain) {
    const std::string path = folder_ + "counters_save.xml";
    ASSERT_EQ(run("savegame " + path), (std::vector<std::string>{"Saved game " + path + "."}));
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string limit = "2147483647";
    // The first match in the file is the turn counter of the match; the 8 is the length of the
    // text replaced.
    text.replace(text.find("turn=\"1\""), 8, "turn=\"" + limit + "\"");
    // The kills of player 1's trooper at (1, 0), the first unit listed.
    const std::string stats = " stats=\"3 1 1 5 0 0 ";
    // This is a position in the text, not a number of kills. The kills are the sixth number of the
    // attribute, and the search starts at the first unit so that the trooper's entry is the one
    // changed.
    const size_t kills = text.find(stats, text.find("<U "));
    ASSERT_NE(kills, std::string::npos) << text;
    text.replace(kills, stats.size(), " stats=\"3 1 1 5 0 " + limit + " ");
    // Placed after the turn began, it could not attack before: now it can.
    const size_t attacked = text.find("turn=\"0 0 0 1\"", kills);
    ASSERT_NE(attacked, std::string::npos) << text;
    text.replace(attacked, 15, "turn=\"0 0 0 0\"");
    write("counters_save.xml", text);

    ASSERT_EQ(run("loadgame " + path), (std::vector<std::string>{"Loaded game " + path + "."}));
    ASSERT_EQ(turnNumber(), INT32_MAX);
    // From (1, 0) to (3, 1) brings the trooper next to the scout at (3, 2).
    ASSERT_TRUE(applyAction(moveAction(dynamic_cast<Unit&>(unitAt(1, 0)), cell(3, 1))).applied);
    // Built only after the move, because the unit is looked up at its new cell.
    const Action attack = attackAction(dynamic_cast<Unit&>(unitAt(3, 1)), cell(3, 2));
    ASSERT_TRUE(applyAction(attack).applied) << refusalText(checkAction(attack));
    EXPECT_EQ(cell(3, 2).objectAt(unitLayer), nullptr) << "the scout fell";
    // The kill just made would carry the counter past the largest int32_t; it has to stay there
    // and not wrap to a negative number.
    EXPECT_EQ(dynamic_cast<Unit&>(unitAt(3, 1)).kills, INT32_MAX);
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    // The same holds for the turn counter when a turn ends.
    EXPECT_EQ(turnNumber(), INT32_MAX);

    // Taken after the counters have been played against their limit, so the second save and load
    // is tested on a state reached by play and not on the edited text.
    const std::string played = stateHashLine();
    ASSERT_EQ(run("savegame " + path), (std::vector<std::string>{"Saved game " + path + "."}));
    ASSERT_EQ(run("loadgame " + path), (std::vector<std::string>{"Loaded game " + path + "."}));
    EXPECT_EQ(stateHashLine(), played);
    expectNothingOrphaned();
}

// The accepted side of the limit that the file of a hundred thousand units breaks: ids 0 to 4095
// are exactly 4096 entries. The expected line spells the number out, so changing the constant
// makes this test fail until the text is changed too.
TEST_F(HostileFilesTest, AFileAtTheEntryLimitStillLoads) {
    std::string text = "<Info><Units>";
    for (int32_t id = 0; id < maxDefinitionsPerSection; ++id)
        text += "<Unit><ID>" + std::to_string(id) + "</ID></Unit>";
    write("at_the_limit.xml", text + "</Units></Info>");
    const std::vector<std::string> lines = run("load headers " + folder_ + "at_the_limit.xml");
    EXPECT_EQ(lines, (std::vector<std::string>{"Buildings Loaded: 0", "Units Loaded: 4096", "Terrain Loaded: 0"}));
    fs::remove(folder_ + "at_the_limit.xml");
}

}  // namespace
}  // namespace varnholt::testing_dev
