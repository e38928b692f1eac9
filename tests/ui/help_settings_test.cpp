// The help (F1) and the settings menu, on the game as the program runs it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "corvane/input_stack.h"
#include "corvane/platform/sound_effect.h"
#include "game/app/headless_game.h"
#include "game/cursors/map_cursor.h"
#include "game/cursors/targeting_cursors.h"
#include "game/objects/player_emblem.h"
#include "game/settings/game_settings.h"
#include "game/ui/help_overlay.h"
#include "game/ui/in_game_menus.h"
#include "game/ui/info_tab.h"
#include "game/ui/settings_menu.h"
#include "game/ui/title_menu.h"
#include "game/ui/turn_screens.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

using testing_ui::itemsOf;
using testing_ui::MenuItem;
namespace vk = corvane::vk;

// The using line makes cursorTo public because the case lambdas call it through a
// HelpAndSettingsTest reference, and a protected member of the base could not be reached that way
// from a test's own class.
class HelpAndSettingsTest : public testing_ui::MatchTest {
public:
    using MatchTest::cursorTo;

    // What the help says a key does here; empty when it names no such key.
    static std::wstring helpFor(const std::wstring& keys) {
        // The whole key text has to match, so "Backspace" and "Backspace, right click" count as
        // different keys; the unit menu case relies on that. The first matching line wins.
        for (const corvane::KeyHelp::Line& line : corvane::keyHelpOfStack())
            if (line.keys == keys) return line.does;
        return {};
    }
    // Player 1 stands at (1, 1) with player 2 beside it at (2, 1), so an attack has a target at
    // once, while (4, 4) stays empty for the terrain menu.
    void matchWithUnits() {
        makeMap(6, 6);
        unitAt(1, 1, 1);
        unitAt(2, 2, 1);
        start();
    }
};

TEST_F(HelpAndSettingsTest, TheHelpListsWhatWorksOnEachScreen) {
    // enterDoes is compared with what helpFor returns, so an empty text means that the help must
    // say nothing about Enter.
    struct Case {
        const char* screen;
        std::function<void(HelpAndSettingsTest&)> open;
        std::vector<std::wstring> named;    // keys the help names
        std::vector<std::wstring> unnamed;  // and keys it must not
        std::wstring enterDoes;
    };
    const Case cases[] = {
        {"title",
         [](HelpAndSettingsTest&) { openTitleMenu(); },
         {L"Up, Down, wheel"},
         {L"Backspace, right click", L"Control"},
         L"choose"},
        {"map cursor",
         [](HelpAndSettingsTest& t) { t.matchWithUnits(); },
         {L"Control", L"U", L"Shift"},
         {L"Up, Down, wheel"},
         L"the orders of what is here"},
        // The menu passes Shift, Control and U down to the tab and the cursor.
        {"unit menu",
         [](HelpAndSettingsTest& t) {
             t.matchWithUnits();
             t.cursorTo(1, 1);
             press(vk::Enter);
         },
         {L"Up, Down, wheel", L"Backspace, right click", L"Shift", L"Control", L"U"},
         {L"Arrows, pointer", L"Backspace"},
         L"choose (not the grey items)"},
        {"attack cursor",
         [](HelpAndSettingsTest& t) {
             t.matchWithUnits();
             t.cursorTo(1, 1);
             // Enter opens the unit menu on its first item, "Move", and Down goes on to "Attack".
             // A failed ASSERT in here leaves just the lambda; the checks in the loop still run.
             pressAll({vk::Enter, vk::Down, vk::Enter});  // "Attack"
             ASSERT_NE(top<AttackCursor>(), nullptr);
         },
         {L"Backspace, right click", L"Arrows, pointer"},
         {L"Up, Down, wheel"},
         L"attack the enemy there"},
        // The screen between turns takes every key: nothing beneath counts.
        {"between turns",
         [](HelpAndSettingsTest& t) {
             t.matchWithUnits();
             // Opened directly instead of by ending a turn. The map cursor still lies beneath, and
             // its keys must drop out of the help.
             corvane::openCatcher<AdvanceScreen>();
         },
         {L"Space, left click"},
         {L"Control", L"Shift", L"Arrows, pointer"},
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // gtest has already run SetUp for this test and will run TearDown after it. Calling
        // TearDown first and SetUp second keeps the pairs whole and gives the case a fresh start.
        TearDown();
        SetUp();
        c.open(*this);
        for (const std::wstring& keys : c.named)
            EXPECT_FALSE(helpFor(keys).empty()) << std::string(keys.begin(), keys.end());
        for (const std::wstring& keys : c.unnamed)
            EXPECT_TRUE(helpFor(keys).empty()) << std::string(keys.begin(), keys.end());
        EXPECT_EQ(helpFor(L"Enter, left click"), c.enterDoes);
    }
}

TEST_F(HelpAndSettingsTest, F1OpensTheHelpOverTheScreenAndItTakesEveryKeyUntilClosed) {
    matchWithUnits();
    // The cursor and the key lines are read before the help opens, because the overlay then
    // becomes the top catcher itself.
    corvane::InputCatcher* cursor = corvane::topCatcher();
    const auto shown = corvane::keyHelpOfStack();
    toggleHelp();
    auto* help = top<HelpOverlay>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->lines().size(), shown.size());
    drawFrame();
    // On the map cursor Right would move one column, Enter would open a menu and Control the
    // cards. The same overlay on top and the column still at 0 show that none of them got through.
    pressAll({vk::Right, vk::Enter, vk::Control});
    EXPECT_EQ(top<HelpOverlay>(), help) << "nothing beneath took the keys";
    EXPECT_EQ(mainMapCursor()->column(), 0);
    // The help is opened anew for each of the three ways to close it, and the very same map cursor
    // has to be on top again afterwards.
    toggleHelp();
    EXPECT_EQ(corvane::topCatcher(), cursor) << "F1 again";
    toggleHelp();
    press(vk::Backspace);
    EXPECT_EQ(corvane::topCatcher(), cursor) << "Backspace";
    toggleHelp();
    corvane::dispatchMouse(corvane::MouseEvent{corvane::MouseEvent::Kind::LeftClick, 300, 200, 0});
    EXPECT_EQ(corvane::topCatcher(), cursor) << "a click";
}

// Escape, as the game takes it from the keyboard, does what Backspace does.
TEST_F(HelpAndSettingsTest, EscapeClosesWhatBackspaceCloses) {
    // The key goes in through the game's own keyDown, so the game's handling of Escape is part of
    // what is tested.
    const auto escape = [] { startHeadlessGame(VARNHOLT_DATA_DIR).keyDown(corvane::KeyEvent{vk::Escape, 1, true}); };
    struct Case {
        const char* what;
        std::function<void(HelpAndSettingsTest&)> open;
    };
    const Case cases[] = {
        {"the help", [](HelpAndSettingsTest&) { toggleHelp(); }},
        {"a unit menu",
         [](HelpAndSettingsTest& t) {
             t.cursorTo(1, 1);
             press(vk::Enter);
         }},
        {"a move cursor",
         [](HelpAndSettingsTest& t) {
             t.cursorTo(1, 1);
             pressAll({vk::Enter, vk::Enter});  // "Move"
         }},
        {"an attack cursor",
         [](HelpAndSettingsTest& t) {
             t.cursorTo(1, 1);
             pressAll({vk::Enter, vk::Down, vk::Enter});  // "Attack"
         }},
        {"the terrain menu",
         [](HelpAndSettingsTest& t) {
             t.cursorTo(4, 4);
             press(vk::Enter);
         }},
        {"the cards", [](HelpAndSettingsTest&) { press(vk::Control); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        matchWithUnits();
        corvane::InputCatcher* cursor = corvane::topCatcher();
        c.open(*this);
        // Escape has to close the catcher opened last. Under a move or attack cursor other
        // catchers may lie above the map cursor, so the checks ask whether this one is gone and
        // the map cursor is still there, not what is on top. The pointer is just looked up, never
        // read through, since its object may be gone.
        corvane::InputCatcher* opened = corvane::topCatcher();
        ASSERT_NE(opened, cursor);
        escape();
        EXPECT_FALSE(corvane::isOnStack(opened));
        EXPECT_TRUE(corvane::isOnStack(cursor));
    }
    // Over the map cursor it collapses the expanded information tab.
    press(vk::Shift);
    // The match of the last case is still running here with its cards closed, so Shift reaches the
    // tab from the map cursor.
    ASSERT_TRUE(activeInfoTab()->expanded());
    escape();
    EXPECT_FALSE(activeInfoTab()->expanded());
}

TEST_F(HelpAndSettingsTest, TheInGameSettingsChangeAtOnceAndBackReturnsToTheOptions) {
    matchWithUnits();
    // Opened directly on a cell, without the terrain menu that leads here in play.
    openMenu<InGameOptions>(&cell(3, 3));
    auto* options = top<InGameOptions>();
    // "Settings" is the third item, after "Back" and "Quit Game", hence two steps down.
    pressAll({vk::Down, vk::Down, vk::Enter});
    auto* settings = top<SettingsMenu>();
    ASSERT_NE(settings, nullptr);
    // This fixes the defaults and the order of the lines. The key presses below count on that
    // order: music is 0, effects 1, frame cap 3, player markers 5 and computer speed 7, so a line
    // added in between would shift them.
    EXPECT_EQ(itemsOf(*settings), (std::vector<MenuItem>{{L"Music volume: 100", true},
                                                         {L"Effects volume: 100", true},
                                                         {L"Full screen: off", true},
                                                         {L"Frame cap: 60", true},
                                                         {L"Window scaling: fit", true},
                                                         {L"Player markers: colour and emblem", true},
                                                         {L"Message line: on", true},
                                                         {L"Computer speed: normal", true},
                                                         {L"Back", true}}));
    press(vk::Right);  // 100 wraps to off
    EXPECT_EQ(currentSettings().musicVolume, 0);
    EXPECT_EQ(settings->labels()[0], L"Music volume: off");
    // Left from off wraps back to 100, and the second Left goes down one step of 25 to 75.
    pressAll({vk::Left, vk::Left});
    EXPECT_EQ(currentSettings().musicVolume, 75);
    pressAll({vk::Down, vk::Left});  // the effects, beside the music
    EXPECT_EQ(currentSettings().effectsVolume, 75);
    EXPECT_EQ(corvane::platform::effectsVolume(), 75) << "at once";
    EXPECT_EQ(currentSettings().musicVolume, 75) << "the music keeps its own";
    pressAll({vk::Down, vk::Down, vk::Left});  // the frame cap, back from 60
    EXPECT_EQ(currentSettings().frameCap, 30);
    pressAll({vk::Down, vk::Down, vk::Enter});
    EXPECT_FALSE(currentSettings().emblems);
    EXPECT_FALSE(emblemsShown()) << "at once";
    EXPECT_EQ(settings->selectedIndex(), 5) << "the selection stays on its line";
    pressAll({vk::Down, vk::Down, vk::Right});
    EXPECT_EQ(currentSettings().computerSpeed, ComputerSpeed::fast);
    pressAll({vk::Left, vk::Left, vk::Left});  // normal, slow, then round to instant
    EXPECT_EQ(currentSettings().computerSpeed, ComputerSpeed::instant);
    EXPECT_EQ(settings->labels()[7], L"Computer speed: instant");
    drawFrame();
    // The settings lie on top of the options and do not replace them, so closing them must uncover
    // the same object.
    press(vk::Backspace);
    EXPECT_EQ(corvane::topCatcher(), options);
}

}  // namespace
}  // namespace varnholt
