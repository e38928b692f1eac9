#include "corvane/input_script.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "corvane/key_event.h"

namespace corvane {
namespace {

TEST(InputScript, KeyNamesAndNumbers) {
    const std::pair<const char*, int32_t> cases[] = {{"Enter", vk::Enter},
                                                     {"enter", vk::Enter},
                                                     {"Tilde", vk::Tilde},
                                                     {"F1", vk::F1},
                                                     {"F12", vk::F12},
                                                     {"A", 0x41},
                                                     {"z", 0x5A},
                                                     {"0", 0x30},
                                                     {"9", 0x39},
                                                     {"65", 65},
                                                     {"Space", vk::Space},
                                                     {"Down", vk::Down},
                                                     {"F13", 0},
                                                     {"Foo", 0},
                                                     {"", 0},
                                                     {"300", 0}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(scriptKeyCode(name), code) << name;
}

TEST(InputScript, ParsesEveryCommand) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(parseInputScriptText("# comment\n\nkey Enter\ntext  two words\nwait 3\nscreenshot a.png\nquit\n", "s",
                                     commands, error))
        << error;
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].key, vk::Enter);
    EXPECT_EQ(commands[1].text, U" two words");
    EXPECT_EQ(commands[2].frames, 3);
    EXPECT_EQ(commands[3].file, "a.png");
    EXPECT_EQ(commands[4].kind, ScriptCommand::Kind::Quit);
    EXPECT_EQ(commands[4].line, 7);
}

TEST(InputScript, BadLinesNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"key Enter\njump\n", "s:2:"}, {"wait x\n", "s:1:"}, {"wait -1\n", "s:1:"},
        {"key Nope\n", "s:1:"},        {"wait\n", "s:1:"},   {"\n\nscreenshot\n", "s:3:"}};
    for (const auto& [text, where] : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(parseInputScriptText(text, "s", commands, error)) << text;
        EXPECT_EQ(error.rfind(where, 0), 0u) << error;
    }
}

TEST(InputScript, PlayerPostsUntilAWaitAndCountsFrames) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(parseInputScriptText("key A\ntext hi\nwait 2\nscreenshot x.png\nquit\n", "s", commands, error));
    std::vector<WindowMessage> posted;
    std::vector<std::string> shots;
    ScriptPlayer player(commands, {[&](const WindowMessage& m) { posted.push_back(m); },
                                   [&](const std::string& f) { shots.push_back(f); }});
    player.runFrame();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].kind, WindowMessage::Kind::KeyDown);
    EXPECT_EQ(posted[1].character, static_cast<uint32_t>('h'));
    player.runFrame();  // second frame of the wait
    EXPECT_TRUE(shots.empty());
    player.runFrame();
    EXPECT_EQ(shots, std::vector<std::string>{"x.png"});
    EXPECT_EQ(posted.size(), 3u) << "a screenshot ends its frame";
    player.runFrame();
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[3].kind, WindowMessage::Kind::Close);
    EXPECT_TRUE(player.finished());
}

TEST(InputScript, MouseCommandsPostMouseMessagesInPicturePixels) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(parseInputScriptText("move 0 0\nclick 639 479\nrclick 10 20\nwheel -3\n", "s", commands, error))
        << error;
    std::vector<WindowMessage> posted;
    ScriptPlayer player(commands, {[&](const WindowMessage& m) { posted.push_back(m); }, [](const std::string&) {}});
    player.runFrame();
    ASSERT_EQ(posted.size(), 4u);
    const struct {
        MouseEvent::Kind kind;
        int32_t x, y, wheel;
    } expected[] = {{MouseEvent::Kind::Move, 0, 0, 0},
                    {MouseEvent::Kind::LeftClick, 639, 479, 0},
                    {MouseEvent::Kind::RightClick, 10, 20, 0},
                    {MouseEvent::Kind::Wheel, 0, 0, -3}};
    for (size_t i = 0; i < posted.size(); ++i) {
        EXPECT_EQ(posted[i].kind, WindowMessage::Kind::Mouse) << i;
        EXPECT_EQ(posted[i].mouse.kind, expected[i].kind) << i;
        EXPECT_EQ(posted[i].mouse.x, expected[i].x) << i;
        EXPECT_EQ(posted[i].mouse.y, expected[i].y) << i;
        EXPECT_EQ(posted[i].mouse.wheel, expected[i].wheel) << i;
    }
}

TEST(InputScript, BadMouseLinesAreRefused) {
    const char* cases[] = {"move 640 0\n", "move 0 480\n", "click -1 5\n", "rclick 5\n",  "click a b\n",
                           "move 1 2 3\n", "wheel 0\n",    "wheel\n",      "wheel 101\n", "wheel up\n"};
    for (const char* text : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(parseInputScriptText(text, "s", commands, error)) << text;
        EXPECT_EQ(error.rfind("s:1:", 0), 0u) << error;
    }
}

// A moving pointer sends many positions a frame; the queue keeps the latest,
// and a click or key never waits behind them.
TEST(WindowMessages, PointerMovesCollapseAndClicksTakeTheirPlace) {
    auto mouse = [](MouseEvent::Kind kind, int32_t x) {
        WindowMessage m;
        m.kind = WindowMessage::Kind::Mouse;
        m.mouse.kind = kind;
        m.mouse.x = x;
        return m;
    };
    WindowMessage key;
    key.kind = WindowMessage::Kind::KeyDown;
    std::deque<WindowMessage> queue;
    queueWindowMessage(queue, mouse(MouseEvent::Kind::Move, 1));
    queueWindowMessage(queue, mouse(MouseEvent::Kind::Move, 2));
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.back().mouse.x, 2);
    queueWindowMessage(queue, mouse(MouseEvent::Kind::LeftClick, 3));
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.back().mouse.kind, MouseEvent::Kind::LeftClick);
    queueWindowMessage(queue, mouse(MouseEvent::Kind::Move, 4));
    queueWindowMessage(queue, key);
    queueWindowMessage(queue, mouse(MouseEvent::Kind::Move, 5));
    queueWindowMessage(queue, mouse(MouseEvent::Kind::Wheel, 0));
    queueWindowMessage(queue, mouse(MouseEvent::Kind::Move, 6));
    EXPECT_EQ(queue.size(), 6u) << "moves are kept around keys and wheel turns";
}

TEST(InputScript, AScreenshotWaitsForTheMessagesBeforeItAndEndsItsFrame) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(
        parseInputScriptText("key A\ntext b\nscreenshot x.png\nkey C\nscreenshot y.png\n", "s", commands, error));
    // The main loop's queue: it takes one message a frame.
    std::vector<WindowMessage> posted;
    size_t taken = 0;
    std::vector<std::pair<std::string, size_t>> shots;  // the file, and the messages taken by then
    ScriptPlayer player(
        commands, {[&](const WindowMessage& m) { posted.push_back(m); },
                   [&](const std::string& f) { shots.emplace_back(f, taken); }, [&] { return posted.size() - taken; }});
    for (int frame = 0; frame < 8; ++frame) {
        player.runFrame();
        if (taken < posted.size()) ++taken;
    }
    EXPECT_EQ(shots, (std::vector<std::pair<std::string, size_t>>{{"x.png", 2}, {"y.png", 3}}));
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[2].keyEvent.key, vk::LetterA + 2) << "C comes after the first screenshot";
    EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace corvane
