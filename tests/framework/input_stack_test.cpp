#include "corvane/input_stack.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "corvane/console.h"

namespace corvane {
namespace {

std::vector<std::string> events;

// Records what happens to it; its key handler can be scripted.
class RecordingCatcher : public InputCatcher {
public:
    explicit RecordingCatcher(std::string name, bool consumes = true) : name_(std::move(name)), consumes_(consumes) {}
    ~RecordingCatcher() override { events.push_back(name_ + " destroyed"); }
    bool handleKey(KeyEvent e) override {
        events.push_back(name_ + " key " + std::to_string(e.key));
        if (onKey) return onKey();
        return consumes_;
    }
    void update() override {
        events.push_back(name_ + " update");
        if (onUpdate) onUpdate();
    }
    void draw() override { events.push_back(name_ + " draw"); }
    void onActivate() override { events.push_back(name_ + " activate"); }
    std::function<bool()> onKey;
    std::function<void()> onUpdate;

private:
    std::string name_;
    bool consumes_;
};

class InputStackTest : public testing::Test {
protected:
    void SetUp() override {
        consoleReset();
        popAllCatchers();
        events.clear();
    }
    void TearDown() override {
        popAllCatchers();
        consoleReset();
    }
    static void press(int32_t key) { dispatchKey(KeyEvent{key, 1, true}); }
};

TEST_F(InputStackTest, PushActivatesTheNewTop) {
    openCatcher<RecordingCatcher>("a");
    openCatcher<RecordingCatcher>("b");
    EXPECT_EQ(events, (std::vector<std::string>{"a activate", "b activate"}));
    pushCatcher(nullptr);
    EXPECT_EQ(catcherCount(), 2u);
}

TEST_F(InputStackTest, PushingTheSecondMovesItUpAndActivatesOnlyIt) {
    auto& a = openCatcher<RecordingCatcher>("a");
    openCatcher<RecordingCatcher>("b");
    events.clear();
    EXPECT_TRUE(raiseCatcher(a));
    EXPECT_EQ(events, std::vector<std::string>{"a activate"});
    EXPECT_EQ(topCatcher(), &a);
    EXPECT_EQ(catcherCount(), 2u);
}

TEST_F(InputStackTest, PopDestroysTheTopAndActivatesTheOneBelow) {
    openCatcher<RecordingCatcher>("a");
    openCatcher<RecordingCatcher>("b");
    events.clear();
    popCatcher();
    EXPECT_EQ(events, (std::vector<std::string>{"b destroyed", "a activate"}));
    popCatcher();
    popCatcher();  // empty: nothing
    EXPECT_EQ(catcherCount(), 0u);
}

TEST_F(InputStackTest, PopAllActivatesEachIntermediateTop) {
    openCatcher<RecordingCatcher>("a");
    openCatcher<RecordingCatcher>("b");
    openCatcher<RecordingCatcher>("c");
    events.clear();
    popAllCatchers();
    EXPECT_EQ(events,
              (std::vector<std::string>{"c destroyed", "b activate", "b destroyed", "a activate", "a destroyed"}));
}

TEST_F(InputStackTest, RemovingFromTheMiddleLeavesTheTopUntouched) {
    openCatcher<RecordingCatcher>("a");
    auto* b = &openCatcher<RecordingCatcher>("b");
    openCatcher<RecordingCatcher>("c");
    events.clear();
    EXPECT_TRUE(removeCatcher(b));
    EXPECT_EQ(events, std::vector<std::string>{"b destroyed"});
    EXPECT_EQ(catcherCount(), 2u);
    EXPECT_FALSE(removeCatcher(b));
}

TEST_F(InputStackTest, RemovingTheTopActivatesTheNewTop) {
    openCatcher<RecordingCatcher>("a");
    auto& b = openCatcher<RecordingCatcher>("b");
    events.clear();
    EXPECT_TRUE(removeCatcher(&b));
    EXPECT_EQ(events, (std::vector<std::string>{"b destroyed", "a activate"}));
}

TEST_F(InputStackTest, KeysWalkDownUntilConsumed) {
    openCatcher<RecordingCatcher>("a");
    openCatcher<RecordingCatcher>("b", false);
    openCatcher<RecordingCatcher>("c", false);
    events.clear();
    press(vk::Enter);
    EXPECT_EQ(events, (std::vector<std::string>{"c key 13", "b key 13", "a key 13"}));
}

TEST_F(InputStackTest, WithAnEmptyStackAKeyReachesOnlyTheConsole) {
    press(vk::Tilde);
    EXPECT_TRUE(consoleVisible());
    press(vk::Enter);  // no catcher, no failure
}

TEST_F(InputStackTest, WhileTheConsoleCatchesNoCatcherSeesAKey) {
    openCatcher<RecordingCatcher>("a");
    press(vk::Tilde);
    events.clear();
    press(vk::Enter);
    press(vk::LetterA);
    EXPECT_TRUE(events.empty());
}

TEST_F(InputStackTest, CatcherThatOpensASubmenuEndsTheWalk) {
    openCatcher<RecordingCatcher>("below");
    auto& opener = openCatcher<RecordingCatcher>("opener");
    opener.onKey = [] {
        openCatcher<RecordingCatcher>("submenu");
        return false;  // even unconsumed, the changed stack ends the walk
    };
    events.clear();
    press(vk::Enter);
    EXPECT_EQ(events, (std::vector<std::string>{"opener key 13", "submenu activate"}));
    events.clear();
    press(vk::Down);
    EXPECT_EQ(events.front(), "submenu key 40");
}

// The catcher is off the stack at once, but lives until the key has been
// handled, so that it can still return from its handleKey.
TEST_F(InputStackTest, CatcherThatPopsItselfWhileHandlingAKeyGoesWhenTheKeyIsDone) {
    openCatcher<RecordingCatcher>("below");
    auto& self = openCatcher<RecordingCatcher>("self");
    self.onKey = [] {
        popCatcher();
        events.push_back(catcherCount() == 1 ? "off the stack" : "still on the stack");
        return true;
    };
    events.clear();
    press(vk::Backspace);
    EXPECT_EQ(events, (std::vector<std::string>{"self key 8", "below activate", "off the stack", "self destroyed"}));
}

TEST_F(InputStackTest, CatcherRemovedOutsideAKeyIsDestroyedAtOnce) {
    openCatcher<RecordingCatcher>("below");
    auto& other = openCatcher<RecordingCatcher>("other");
    openCatcher<RecordingCatcher>("top");
    events.clear();
    removeCatcher(&other);
    EXPECT_EQ(events, std::vector<std::string>{"other destroyed"});
}

TEST_F(InputStackTest, OnlyTheTopIsUpdatedAndDraws) {
    openCatcher<RecordingCatcher>("a");
    openCatcher<RecordingCatcher>("b");
    events.clear();
    updateTopCatcher();
    drawTopCatcher();
    EXPECT_EQ(events, (std::vector<std::string>{"b update", "b draw"}));
}

// A computer's turn ending inside its update: the catcher lives until the
// update returns, and the one beneath draws in the same frame.
TEST_F(InputStackTest, CatcherThatRemovesItselfWhileUpdatingGoesWhenTheUpdateIsDone) {
    openCatcher<RecordingCatcher>("below");
    auto& top = openCatcher<RecordingCatcher>("top");
    top.onUpdate = [&top] {
        removeCatcher(&top);
        events.push_back("still here");
    };
    events.clear();
    updateTopCatcher();
    drawTopCatcher();
    EXPECT_EQ(events,
              (std::vector<std::string>{"top update", "below activate", "still here", "top destroyed", "below draw"}));
    popAllCatchers();
    events.clear();
    updateTopCatcher();  // an empty stack: nothing to do
    drawTopCatcher();
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace corvane
