/*
 * Walks the screens around a match by keys and clicks: the title, the map list, the seat setup,
 * the computer's level, the screen between turns and the victory screen. Most tests return to the
 * title, press their way down the menus and then check which catcher is on top and which map is
 * loaded. Maps come from the working folder, so tests needing a known list switch to a temporary
 * one first, whose maps differ in width so that the loaded one can be told. Menu layouts put the
 * title in tops[0] and item i in tops[i + 1].
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "corvane/application.h"
#include "corvane/clock.h"
#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/user_folders.h"
#include "game/content/definitions_loader.h"
#include "game/cursors/map_cursor.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/saves/save_file.h"
#include "game/ui/computer_level_menu.h"
#include "game/ui/info_tab.h"
#include "game/ui/map_selection_menu.h"
#include "game/ui/seat_setup_menu.h"
#include "game/ui/title_menu.h"
#include "game/ui/turn_screens.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

using testing_ui::itemsOf;
using testing_ui::MenuItem;
namespace vk = corvane::vk;

class TitleScreensTest : public testing_ui::MatchTest {
protected:
    // Also leaves a match in progress, so a test can call it again to start over. The result is
    // null when something other than the title menu is on top.
    TitleMenu* openTitle() {
        returnToTitle();
        return top<TitleMenu>();
    }
    // Compares whole lines, so the text must match exactly, punctuation included.
    bool consoleSays(const std::wstring& line) const {
        for (const std::wstring& shown : corvane::consoleLines())
            if (shown == line) return true;
        return false;
    }
};

// A folder with a map list of its own, as the working folder.
class MapListFolder {
public:
    // The old folder is cleared first, so files from an earlier run cannot slip into the list. The
    // working folder changes last, once the list and the maps are written; the menus then find
    // them by their relative names. The object must therefore exist before the map list is opened.
    explicit MapListFolder(const std::string& mapList) {
        // One folder per test: the tests may run at the same time.
        folder_ = std::filesystem::path(testing::TempDir()) /
                  (std::string("map_list_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        write("maplist.xml", mapList);
        for (int width : {2, 3, 4}) {
            // Appended, not added: GCC 12 at -O3 warns falsely (-Wrestrict) about "w" + a temporary.
            std::string name("w");
            write(name.append(std::to_string(width)).append(".xml"), mapOfWidth(width));
        }
        // Must be read before the switch below, or the destructor would return to the temporary
        // folder.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow. The files stay on disk until the constructor clears them in a later run.
    ~MapListFolder() { std::filesystem::current_path(previous_); }

private:
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a menu can read it.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
    // Builds a map one row high for two players. Width 3 gives three tiles, x = 0 to 2 at y = 0,
    // and a test later recognises the map by width() == 3.
    static std::string mapOfWidth(int width) {
        std::string text = "<TileInfo><Tiles width=\"" + std::to_string(width) + "\" height=\"1\" playercount=\"2\">";
        for (int x = 0; x < width; ++x)
            text += "<Tile shorthand=\"0\" x=\"" + std::to_string(x) + "\" y=\"0\" />";
        return text + "</Tiles></TileInfo>";
    }
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

TEST_F(TitleScreensTest, TitleOffersItsItemsAndIgnoresBackspace) {
    TitleMenu* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->title(), L"Varnholt");
    // No "Continue" here: that item leads the list when there is an autosave. The other tests
    // count their Down presses from "Play Now!", so a new item near the top would shift them.
    EXPECT_EQ(itemsOf(*title), (std::vector<MenuItem>{{L"Play Now!", true},
                                                      {L"Versus Computer!", true},
                                                      {L"Choose Map!", true},
                                                      {L"Tutorial", true},
                                                      {L"How to Play", true},
                                                      {L"Settings", true},
                                                      {L"Exit", true}}));
    press(vk::Backspace);
    EXPECT_EQ(corvane::topCatcher(), title);
    press(vk::Up);
    EXPECT_EQ(title->selectedIndex(), 6) << "Up from \"Play Now!\" selects \"Exit\"";
    press(vk::Enter);
    // Choosing "Exit" raises a request and returns, which is why the test can still check it.
    EXPECT_TRUE(corvane::quitRequested());
}

// The title is laid out in the picture, whatever the window's size.
TEST_F(TitleScreensTest, TitleLinesInAPicture600PixelsHigh) {
    // The window is twice the picture's size, so a layout that used the window's measures would
    // miss the expected positions.
    corvane::setWindowPlacement(0, 0, 1600, 1200);
    corvane::setScreenSize(800, 600);
    TitleMenu* title = openTitle();
    ASSERT_NE(title, nullptr);
    const FullScreenMenu::Lines lines = title->lineLayout();
    const int lineHeight = 40;
    // Seven items and the title do not fit at the usual spacing: they are
    // spread evenly, with room left for the selection's box.
    ASSERT_EQ(lines.tops.size(), 8u);
    // Eight lines of 40 pixels with seven gaps of at least 20 need 460 pixels, which fits in the
    // 600 of the picture.
    EXPECT_GE(lines.gap, 20);
    for (size_t i = 1; i < lines.tops.size(); ++i)
        EXPECT_EQ(lines.tops[i] - lines.tops[i - 1], lineHeight + lines.gap) << "line " << i;
    title->draw();
    // The selection box holds the selected item's text with room to spare.
    const auto& box = title->cursorSprite();
    // The box is one picture stretched to size, so its height on screen is the picture's height
    // times the scale.
    const float boxHeight = box.scaleY * static_cast<float>(box.imageHeight);
    // The first item is selected, and its line is tops[1]. The box must start above that line, end
    // below it and stop short of the text two lines down.
    EXPECT_LT(box.position.y, static_cast<float>(lines.tops[1]));
    EXPECT_GT(box.position.y + boxHeight, static_cast<float>(lines.tops[1] + lineHeight));
    EXPECT_LT(box.position.y + boxHeight, static_cast<float>(lines.tops[2]) + static_cast<float>(lines.gap));
}

// The panel picture's frame (dark edge, light rim, gold line) takes 8 of its
// 128 pixels on every side, however far it is stretched.
int frameOf(int size) { return (size * 8 + 127) / 128; }

TEST_F(TitleScreensTest, EveryItemAndItsSelectionStayInsideTheFrames) {
    const std::string folder = testing::TempDir() + "title_frames_saves";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The content is no real save; the file's presence is enough for "Continue" to be offered.
    // That gives the title its longest list, eight items, and so the tightest layout.
    std::ofstream(folder + "/autosave.xml") << "<x/>";
    corvane::setUserFolder(corvane::UserFolder::Saves, folder);
    TitleMenu* title = openTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->labels().front(), L"Continue");
    ASSERT_EQ(title->itemCount(), 8);
    const int width = 640, height = 480;
    // The frame takes 640 * 8 / 128 = 40 pixels at the sides and 480 * 8 / 128 = 30 at top and
    // bottom, leaving x from 40 to 600 and y from 30 to 450.
    const int insideLeft = frameOf(width), insideRight = width - frameOf(width);
    const int insideTop = frameOf(height), insideBottom = height - frameOf(height);
    const FullScreenMenu::Lines lines = title->lineLayout();
    EXPECT_GE(lines.tops.front(), insideTop) << "the title";
    for (size_t item = 0; item < title->items().size(); ++item) {
        const std::wstring& label = title->items()[item].label;
        SCOPED_TRACE(std::string(label.begin(), label.end()));
        int labelWidth = 0, labelHeight = 0;
        corvane::largeFont().measure(label, labelWidth, labelHeight);
        // Labels are centred, so the left edge follows from the measured width. The index is
        // shifted by one because the title takes the first line.
        const int labelLeft = (width - labelWidth) / 2, labelTop = lines.tops[item + 1];
        const corvane::platform::TextRect box = title->itemBox(item, lines);
        // The label inside the selection's frame...
        EXPECT_GE(labelLeft, box.left + frameOf(box.right - box.left));
        EXPECT_LE(labelLeft + labelWidth, box.right - frameOf(box.right - box.left));
        EXPECT_GE(labelTop, box.top + frameOf(box.bottom - box.top));
        EXPECT_LE(labelTop + labelHeight, box.bottom - frameOf(box.bottom - box.top));
        // ...and the selection inside the background's.
        EXPECT_GE(box.left, insideLeft);
        EXPECT_LE(box.right, insideRight);
        EXPECT_GE(box.top, insideTop);
        EXPECT_LE(box.bottom, insideBottom);
    }
    // The folder setting outlives the test, so it is cleared before the folder it names is
    // deleted.
    corvane::setUserFolder(corvane::UserFolder::Saves, {});
    std::filesystem::remove_all(folder);
}

TEST_F(TitleScreensTest, LongMapListStaysInsideTheWindow) {
    // Fourteen maps, "Exit" and the title make 16 lines, or 640 pixels at 40 each: too many for a
    // height of 480 even without gaps. The entries can share one map file because none of them is
    // opened.
    std::string list = "<MapList>";
    for (int i = 0; i < 14; ++i)
        list += "<Map name=\"Map " + std::to_string(i) + "\" path=\"w2.xml\" />";
    MapListFolder folder(list + "</MapList>");
    openTitle();
    pressAll({vk::Down, vk::Down, vk::Enter});
    auto* maps = top<MapSelectionMenu>();
    ASSERT_NE(maps, nullptr);
    ASSERT_EQ(maps->itemCount(), 15);
    // The layout depends on the selection, so it is asked for again after each Down. Just the
    // selected line has to be visible; others may lie outside.
    for (int selected = 0; selected < 15; ++selected) {
        const FullScreenMenu::Lines lines = maps->lineLayout();
        const int top = lines.tops[static_cast<size_t>(selected) + 1];
        EXPECT_GE(top, 0) << selected;
        EXPECT_LE(top + 40, 480) << selected;
        press(vk::Down);
    }
    // A new menu starts at its first item, where there is still room for the title.
    openTitle();
    pressAll({vk::Down, vk::Down, vk::Enter});
    const FullScreenMenu::Lines spread = top<MapSelectionMenu>()->lineLayout();
    EXPECT_EQ(spread.tops.front(), frameOf(480)) << "the title shows, inside the frame, while the selection allows";
}

TEST_F(TitleScreensTest, MapSelectionListsTheMapsInOrderAndStartsTheChosenOne) {
    // The list mixes in a comment, a map without a path and an element of another name. All three
    // must be skipped without disturbing the order of the rest.
    MapListFolder folder(
        "<MapList><Map name=\"Two\" path=\"w2.xml\" /><!-- a note --><Map name=\"Nameless\" />"
        "<Other name=\"No\" path=\"w2.xml\" /><Map name=\"Three\" path=\"w3.xml\" />"
        "<Map name=\"Four\" path=\"w4.xml\" /></MapList>");
    openTitle();
    pressAll({vk::Down, vk::Down, vk::Enter});
    auto* maps = top<MapSelectionMenu>();
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->title(), L"Load Map");
    EXPECT_EQ(itemsOf(*maps),
              (std::vector<MenuItem>{{L"Two", true}, {L"Three", true}, {L"Four", true}, {L"Exit", true}}));
    press(vk::Backspace);
    EXPECT_EQ(corvane::topCatcher(), maps) << "only \"Exit\" or a map leaves the list";

    // The second entry is "Three", whose map is 3 wide; the width checked below proves that the
    // selected entry was loaded, not the first.
    pressAll({vk::Down, vk::Enter});
    auto* seats = top<SeatSetupMenu>();
    ASSERT_NE(seats, nullptr);
    EXPECT_EQ(itemsOf(*seats),
              (std::vector<MenuItem>{
                  {L"Player 1: Human", true}, {L"Player 2: Human", true}, {L"Start", true}, {L"Exit", true}}));
    EXPECT_EQ(seats->selectedIndex(), 2) << "\"Start\" first: Enter starts the match as before";
    press(vk::Enter);
    ASSERT_NE(currentMap(), nullptr);
    EXPECT_EQ(currentMap()->width(), 3);
    // Two people share the computer, so the first turn waits behind this screen.
    EXPECT_NE(top<AdvanceScreen>(), nullptr);
    EXPECT_EQ(corvane::catcherCount(), 3u) << "the menus are gone: tab, cursor, screen";
}

TEST_F(TitleScreensTest, SeatSetupStepsEachSeatThroughHumanAndTheComputersLevels) {
    MapListFolder folder("<MapList><Map name=\"Two\" path=\"w2.xml\" /></MapList>");
    openTitle();
    // The last Enter picks the sole map, which is selected when the list opens.
    pressAll({vk::Down, vk::Down, vk::Enter, vk::Enter});
    auto* seats = top<SeatSetupMenu>();
    ASSERT_NE(seats, nullptr);
    // The menu opens on "Start", so one step up reaches the last seat.
    press(vk::Up);  // player 2's line
    // A left click on the line, as Enter.
    auto click = [&] {
        // The box is worked out at each click, since the label, and with it the box, may have
        // changed since the step before. Item 1 is player 2's line.
        const corvane::platform::TextRect box = seats->itemBox(1, seats->lineLayout());
        corvane::dispatchMouse(corvane::MouseEvent{corvane::MouseEvent::Kind::LeftClick, (box.left + box.right) / 2,
                                                   (box.top + box.bottom) / 2, 0});
    };
    // Each step from where the one before left player 2's seat.
    const struct {
        std::function<void()> act;
        const wchar_t* label;
    } steps[] = {
        {[] { press(vk::Right); }, L"Player 2: Computer (normal)"},
        {[] { press(vk::Right); }, L"Player 2: Computer (easy)"},
        {[] { press(vk::Right); }, L"Player 2: Human"},
        {[] { press(vk::Left); }, L"Player 2: Computer (easy)"},
        {[] { press(vk::Left); }, L"Player 2: Computer (normal)"},
        {[] { press(vk::Left); }, L"Player 2: Human"},
        {[] { press(vk::Enter); }, L"Player 2: Computer (normal)"},
        {click, L"Player 2: Computer (easy)"},
        {[] { press(vk::Left); }, L"Player 2: Computer (normal)"},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(seats->labels()[1], step.label);
        EXPECT_EQ(seats->selectedIndex(), 1) << "the selection stays on the line";
    }
    EXPECT_EQ(seats->labels()[0], L"Player 1: Human");
    // One line down is "Start".
    pressAll({vk::Down, vk::Enter});
    ASSERT_NE(currentMap(), nullptr);
    EXPECT_FALSE(currentMap()->player(1)->seat.computer);
    EXPECT_EQ(currentMap()->player(2)->seat, (Seat{true, ComputerLevel::normal}));
    EXPECT_EQ(top<AdvanceScreen>(), nullptr) << "one person plays: no screen before the first turn";
}

// "Versus Computer!" asks the computer's level, Normal first; the match is
// Pea Island with player 2 at the computer.
TEST_F(TitleScreensTest, VersusComputerAsksTheLevelAndStartsPeaIsland) {
    // The game's own data is used here, and "info.xml" is a relative name, so the working folder
    // has to be set first.
    std::filesystem::current_path(VARNHOLT_DATA_DIR);
    ASSERT_TRUE(loadDefinitions("info.xml"));
    openTitle();
    pressAll({vk::Down, vk::Enter});
    auto* levels = top<ComputerLevelMenu>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(itemsOf(*levels), (std::vector<MenuItem>{{L"Easy", true}, {L"Normal", true}, {L"Exit", true}}));
    EXPECT_EQ(levels->selectedIndex(), 1);
    pressAll({vk::Down, vk::Enter});
    EXPECT_NE(top<TitleMenu>(), nullptr) << "\"Exit\" goes back to the title";

    const struct {
        // Pressed in the level menu, which opens on "Normal": Enter alone takes it, Up first moves
        // to "Easy".
        std::vector<int32_t> keys;
        ComputerLevel level;
    } cases[] = {{{vk::Enter}, ComputerLevel::normal}, {{vk::Up, vk::Enter}, ComputerLevel::easy}};
    for (const auto& c : cases) {
        SCOPED_TRACE(computerLevelName(c.level));
        openTitle();
        pressAll({vk::Down, vk::Enter});
        pressAll(c.keys);
        ASSERT_NE(currentMap(), nullptr);
        // The width identifies the map, as the menu never names it.
        EXPECT_EQ(currentMap()->width(), 20);
        EXPECT_FALSE(currentMap()->player(1)->seat.computer);
        EXPECT_EQ(currentMap()->player(2)->seat, (Seat{true, c.level}));
        // With one person playing there is nobody to hand over to, so the match opens straight on
        // player 1's turn.
        EXPECT_EQ(top<AdvanceScreen>(), nullptr);
        EXPECT_EQ(currentPlayer()->id(), 1);
    }
}

TEST_F(TitleScreensTest, MapEntryNamedExitIsAMapLikeAnyOther) {
    MapListFolder folder(
        "<MapList><Map name=\"Two\" path=\"w2.xml\" /><Map name=\"Exit\" path=\"w3.xml\" /></MapList>");
    openTitle();
    pressAll({vk::Down, vk::Down, vk::Enter});
    auto* maps = top<MapSelectionMenu>();
    ASSERT_NE(maps, nullptr);
    // The map's label gets a number so that it differs from the menu's own "Exit", which stays
    // last.
    EXPECT_EQ(itemsOf(*maps), (std::vector<MenuItem>{{L"Two", true}, {L"Exit (1)", true}, {L"Exit", true}}));
    pressAll({vk::Down, vk::Enter, vk::Enter});  // the map, then "Start"
    ASSERT_NE(currentMap(), nullptr);
    // Width 3 shows that the entry opened its map instead of leaving the menu.
    EXPECT_EQ(currentMap()->width(), 3);
}

TEST_F(TitleScreensTest, MissingMapKeepsTheMenu) {
    MapListFolder folder("<MapList><Map name=\"Gone\" path=\"gone.xml\" /></MapList>");
    openTitle();
    pressAll({vk::Down, vk::Down, vk::Enter});
    auto* maps = top<MapSelectionMenu>();
    ASSERT_NE(maps, nullptr);
    // The file is missing, so the choice must fail before the seat setup: a console line, the same
    // menu on top and no map loaded.
    press(vk::Enter);
    EXPECT_TRUE(consoleSays(L"Invalid map."));
    EXPECT_EQ(corvane::topCatcher(), maps);
    EXPECT_EQ(currentMap(), nullptr);
}

TEST_F(TitleScreensTest, UnreadableMapListOffersOnlyExit) {
    MapListFolder folder("not a list");
    openTitle();
    pressAll({vk::Down, vk::Down, vk::Enter});
    auto* maps = top<MapSelectionMenu>();
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(itemsOf(*maps), (std::vector<MenuItem>{{L"Exit", true}}));
    // A list with a single item has to draw too.
    maps->draw();
}

TEST_F(TitleScreensTest, ScreenBetweenTurnsSwallowsEveryKeyButSpace) {
    makeMap(10, 10);
    unitAt(1, 0, 0);
    // Called directly to keep player 1's screen up for the checks below. The prepared match is
    // handed over, so pending_ must not be used afterwards.
    startMatch(std::move(pending_));
    auto* screen = top<AdvanceScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->text(), "Player 1 please press space.");
    EXPECT_FALSE(mapDrawing());
    // Right and Down would move the map cursor if they got through, so the unchanged cursor and
    // the closed info tab show that nothing beneath the screen received a key.
    pressAll({vk::Enter, vk::Right, vk::Down, vk::Shift, vk::Control, vk::Backspace, 'A'});
    EXPECT_EQ(corvane::topCatcher(), screen);
    EXPECT_EQ(mainMapCursor()->column(), 0);
    EXPECT_EQ(mainMapCursor()->row(), 0);
    EXPECT_FALSE(activeInfoTab()->expanded());
    drawFrame();
    press(vk::Space);
    EXPECT_TRUE(mapDrawing());
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
    // The same key that was swallowed before now moves the cursor.
    press(vk::Right);
    EXPECT_EQ(mainMapCursor()->column(), 1);
}

TEST_F(TitleScreensTest, VictoryNamesThePlayerOnTurnAndOnlySpaceEnterOrAClickLeadToTheTitle) {
    // Plays a match of three up to its end. Player 2 is defeated directly, which must not end it
    // yet; then player 1 captures player 3's headquarters through the menu, and one player
    // remains.
    const auto win = [this] {
        makeMap(6, 6, 3);
        Building& headquarters = buildingAt(3, 2, 2);
        // One point left, so a single capture is enough to take it.
        headquarters.health = 1;
        player(3).setHeadquarters(&headquarters);
        Unit& raider = unitAt(1, 2, 2);
        raider.canCapture = true;
        buildingAt(2, 5, 5);
        start();
        player(2).defeat();
        EXPECT_EQ(top<WinScreen>(), nullptr) << "two players are left";

        cursorTo(2, 2);
        press(vk::Enter);
        pressAll({vk::Down, vk::Down, vk::Enter});  // "Capture"
        EXPECT_FALSE(player(3).alive());
    };
    using Event = corvane::MouseEvent;
    const auto click = [](Event::Kind kind) { corvane::dispatchMouse(Event{kind, 320, 240, 0}); };
    struct Case {
        const char* what;
        std::function<void()> give;
        // Whether the input leads to the title once the reading time is over. Before that, none of
        // them may.
        bool leaves;
    };
    const Case cases[] = {
        {"Space", [] { press(vk::Space); }, true},
        {"Enter", [] { press(vk::Enter); }, true},
        {"a left click", [&] { click(Event::Kind::LeftClick); }, true},
        // Keys a player may press to look at the map, or out of habit.
        {"Shift", [] { press(vk::Shift); }, false},
        {"Control", [] { press(vk::Control); }, false},
        {"Left", [] { press(vk::Left); }, false},
        {"Backspace", [] { press(vk::Backspace); }, false},
        {"a right click", [&] { click(Event::Kind::RightClick); }, false},
        {"the wheel",
         [&] {
             corvane::dispatchMouse(Event{Event::Kind::Wheel, 320, 240, 1});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a match of its own, so the fixture is taken down and set up again within
        // the one test.
        TearDown();
        SetUp();
        // Set before the win, so that the time the screen has been up can be counted in frames of
        // 100 ms.
        corvane::useFixedStep(100);  // the clock moves only with the frames
        win();
        ASSERT_NE(top<WinScreen>(), nullptr);
        EXPECT_EQ(WinScreen::text(), "Player 1 wins!");
        EXPECT_FALSE(mapDrawing());
        drawFrame();
        // Given at once, while the screen is too new to be dismissed, as when a key is still being
        // pressed from the last move.
        c.give();
        EXPECT_NE(top<WinScreen>(), nullptr) << "not in the first half second";
        // At 100 ms a frame, a reading time of 500 would take 5 frames. The division rounds down,
        // so the reading time should stay a multiple of 100.
        runFrames(WinScreen::readingMillis / 100);
        c.give();
        if (!c.leaves) {
            EXPECT_NE(top<WinScreen>(), nullptr);
            EXPECT_NE(currentMap(), nullptr);
            // The screen stays and so does the match behind it; the checks below are for inputs
            // that leave.
            continue;
        }
        EXPECT_EQ(currentMap(), nullptr);
        // The title is the sole catcher left: the map cursor, the info tab and the victory screen
        // went with the match.
        ASSERT_EQ(corvane::catcherCount(), 1u);
        EXPECT_NE(top<TitleMenu>(), nullptr);
    }
}

}  // namespace
}  // namespace varnholt
