/*
 * Feeds the console keys and characters as the window would and checks its lines, its input line,
 * its history and which keys it keeps from the game. Keys and characters come in by separate
 * calls: characters fill the input line, while keys such as Enter, the arrows and Delete act on
 * it. Typing has an effect only while the console is catching input, so tests that edit or run
 * lines press Tilde first. The console's state is global and is reset around each test.
 */
#include "corvane/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/screen_state.h"
#include "tests/support/headless_device.h"

namespace corvane {
namespace {

// The fixture is itself the command runner, so a line run by the console ends up in commands_,
// where a test can read it.
class ConsoleTest : public testing::Test, public ConsoleCommandRunner {
protected:
    void runConsoleCommand(const std::string& line) override { commands_.push_back(line); }
    void SetUp() override {
        testing_support::headlessDevice();
        setScreenSize(640, 480);
        consoleReset();
        setConsoleCommandRunner(this);
    }
    void TearDown() override {
        // The console holds a plain pointer to this fixture, which is destroyed after the test, so
        // the pointer is taken back here.
        setConsoleCommandRunner(nullptr);
        consoleReset();
    }
    // True means that the console consumed the key, false that it is left for the game.
    static bool key(int32_t code) { return consoleHandleKey(KeyEvent{code, 1, true}); }
    static void type(const std::wstring& text) {
        for (wchar_t c : text)
            consoleHandleChar(static_cast<uint32_t>(c));
    }
    static void enter(const std::wstring& line) {
        type(line);
        key(vk::Enter);
    }
    std::vector<std::string> commands_;
};

TEST_F(ConsoleTest, StartupPrintsTheThreeGreetingLines) {
    consoleStartup();
    const std::deque<std::wstring> expected = {L"Press ~ to toggle console visibility",
                                               L"Press F2 to toggle console input catching",
                                               L"Press F4 to quit, F5 for full screen"};
    EXPECT_EQ(consoleLines(), expected);
    EXPECT_EQ(consoleHeight(), 168);
    EXPECT_FALSE(consoleVisible());
}

TEST_F(ConsoleTest, KeepsTheLastTenLines) {
    // Prints 0 to 10, eleven lines, so the oldest, 0, drops out.
    for (int i = 0; i < 11; ++i)
        consolePrintInt(i);
    ASSERT_EQ(consoleLines().size(), 10u);
    EXPECT_EQ(consoleLines().front(), L"1");
    EXPECT_EQ(consoleLines().back(), L"10");
}

TEST_F(ConsoleTest, WriteThenPrintMakeOneLine) {
    // The write calls only add to the current line. The print call adds its own piece and then
    // ends the line, which leaves the current one empty.
    consoleWrite("Loaded ");
    consoleWriteInt(-3);
    consolePrint(" units.");
    EXPECT_EQ(consoleLines().back(), L"Loaded -3 units.");
    EXPECT_TRUE(consoleCurrentLine().empty());
}

TEST_F(ConsoleTest, PieceThatWouldReach2048CharactersIsDropped) {
    consoleWrite(std::string(2040, 'a'));
    consoleWrite("1234567");  // 2047 in all: kept
    EXPECT_EQ(consoleCurrentLine().size(), 2047u);
    consoleWrite("x");  // would reach 2048: dropped whole
    EXPECT_EQ(consoleCurrentLine().size(), 2047u);
}

TEST_F(ConsoleTest, TildeTogglesVisibilityAndCatching) {
    EXPECT_TRUE(key(vk::Tilde));
    EXPECT_TRUE(consoleVisible());
    EXPECT_TRUE(consoleCatching());
    // F2 changes only the catching and leaves the console on screen, while Tilde switches both
    // together.
    EXPECT_TRUE(key(vk::F2));
    EXPECT_FALSE(consoleCatching());
    EXPECT_FALSE(key(vk::Enter)) << "the game gets keys while the console only shows";
    EXPECT_TRUE(key(vk::F2));
    EXPECT_TRUE(consoleCatching());
    EXPECT_TRUE(key(vk::Tilde));
    EXPECT_FALSE(consoleVisible());
    EXPECT_FALSE(consoleCatching());
    EXPECT_TRUE(key(vk::F2));
    EXPECT_FALSE(consoleCatching()) << "F2 does nothing while hidden";
}

TEST_F(ConsoleTest, F8WorksWhileHidden) {
    EXPECT_TRUE(key(vk::F8));
    EXPECT_TRUE(consoleStatsShown());
    EXPECT_FALSE(consoleVisible());
    EXPECT_TRUE(key(vk::F8));
    EXPECT_FALSE(consoleStatsShown());
}

TEST_F(ConsoleTest, WhileCatchingEveryKeyIsConsumedAndIgnoredCharactersStayOut) {
    key(vk::Tilde);
    EXPECT_TRUE(key(vk::LetterA));
    EXPECT_TRUE(key(vk::Space));
    // The literal is in two parts because a hex escape takes every hex digit after it: written as
    // one, the final b would become part of \x240D.
    type(
        L"a`~\r\b\x23CE\x240D"
        L"b");
    EXPECT_EQ(consoleInputLine(), L"ab");
}

TEST_F(ConsoleTest, CharactersAreIgnoredWhenNotCatching) {
    type(L"abc");
    EXPECT_TRUE(consoleInputLine().empty());
}

TEST_F(ConsoleTest, LineEditing) {
    key(vk::Tilde);
    type(L"helo");
    // The cursor goes from 4 to 3, before the "o". The "l" goes in there and moves it to 4, so
    // Delete then removes the "o" after it.
    key(vk::Left);
    type(L"l");
    EXPECT_EQ(consoleInputLine(), L"hello");
    EXPECT_EQ(consoleCursor(), 4);
    key(vk::Delete);
    EXPECT_EQ(consoleInputLine(), L"hell");
    key(vk::Delete);  // at the end: nothing
    EXPECT_EQ(consoleInputLine(), L"hell");
    // More presses than there are characters: the cursor has to stop at 0 rather than go below it.
    for (int i = 0; i < 10; ++i)
        key(vk::Left);
    EXPECT_EQ(consoleCursor(), 0);
    key(vk::Backspace);  // at 0: nothing
    EXPECT_EQ(consoleInputLine(), L"hell");
    key(vk::Right);
    // With the cursor at 1, Backspace removes the "h" before it.
    key(vk::Backspace);
    EXPECT_EQ(consoleInputLine(), L"ell");
}

TEST_F(ConsoleTest, InputLineHoldsAtMost255Characters) {
    key(vk::Tilde);
    type(std::wstring(300, L'x'));
    EXPECT_EQ(consoleInputLine().size(), 255u);
}

TEST_F(ConsoleTest, EnterRunsTheLineWithoutPrintingIt) {
    key(vk::Tilde);
    const size_t before = consoleLines().size();
    enter(L"Load Map");
    EXPECT_EQ(commands_, std::vector<std::string>{"Load Map"});
    EXPECT_EQ(consoleLines().size(), before);
    EXPECT_TRUE(consoleInputLine().empty());
    key(vk::Enter);  // empty line: nothing runs
    EXPECT_EQ(commands_.size(), 1u);
}

// The history begins with a blank entry, so it reads blank, "next", "help". Up from "next" reaches
// the blank one, and Down from there comes back to "next".
TEST_F(ConsoleTest, HistoryWalksThroughTheBlankEntry) {
    key(vk::Tilde);
    enter(L"next");
    enter(L"help");
    key(vk::Up);
    EXPECT_EQ(consoleInputLine(), L"help");
    key(vk::Up);
    EXPECT_EQ(consoleInputLine(), L"next");
    key(vk::Up);
    EXPECT_EQ(consoleInputLine(), L"");
    key(vk::Down);
    EXPECT_EQ(consoleInputLine(), L"next");
}

TEST_F(ConsoleTest, HistoryKeepsTenEntries) {
    key(vk::Tilde);
    // Twelve lines, 0 to 11, go into a history of ten entries. The blank one takes a place, so 0,
    // 1 and 2 are gone and Up ends at 3 before the blank.
    for (int i = 0; i < 12; ++i)
        enter(std::to_wstring(i));
    // The blank entry and the nine newest lines.
    for (int expected = 11; expected >= 3; --expected) {
        key(vk::Up);
        EXPECT_EQ(consoleInputLine(), std::to_wstring(expected));
    }
    key(vk::Up);
    EXPECT_EQ(consoleInputLine(), L"");
}

}  // namespace
}  // namespace corvane
