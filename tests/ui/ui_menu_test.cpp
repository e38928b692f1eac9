/*
 * Drives menus through the input stack on a headless device and checks where the box lies, which
 * item is selected and which ids are chosen. Two small menus add their items ahead of the base
 * class's "Exit" and write each chosen id to a vector owned by the fixture, so the result can
 * still be read once a menu has closed. The fixture sets the screen and camera, which are global,
 * before each test and empties the input stack again afterwards. Keys go straight to the top
 * catcher, and its answer tells whether it took them.
 */
#include "game/ui/ui_menu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/map/game_map.h"
#include "tests/rules/rules_test_support.h"
#include "tests/support/headless_device.h"

namespace varnholt {
namespace {

using corvane::KeyEvent;
namespace vk = corvane::vk;

// A menu with three items, one grey, that records what was chosen.
class SampleMenu : public UIMenu {
public:
    SampleMenu(Cell* cell, std::vector<int32_t>* chosen) : UIMenu(cell), chosen_(chosen) {}
    SampleMenu(GameObject* owner, std::vector<int32_t>* chosen) : UIMenu(owner), chosen_(chosen) {}
    // The base call comes last so that "Exit" ends the list: indices 0 and 1 are the items added
    // here and index 2 is "Exit".
    void addItems() override {
        addItem(L"First", 10);
        addItem(L"Grey", 11, false);
        UIMenu::addItems();
    }
    void choose(int32_t id) override {
        // Recorded before the base acts, because for exitId the base takes the menu off the stack;
        // no member is touched after that.
        chosen_->push_back(id);
        UIMenu::choose(id);
    }

private:
    std::vector<int32_t>* chosen_;
};

// A menu of the given items, then "Exit", that records what was chosen.
class ListMenu : public UIMenu {
public:
    using Items = std::vector<std::pair<std::wstring, int32_t>>;
    ListMenu(Cell* cell, Items items, std::vector<int32_t>* chosen)
        : UIMenu(cell), items_(std::move(items)), chosen_(chosen) {}
    void addItems() override {
        for (const auto& [label, id] : items_)
            addItem(label, id);
        UIMenu::addItems();
    }
    void choose(int32_t id) override {
        chosen_->push_back(id);
        UIMenu::choose(id);
    }

private:
    // Kept for the menu's whole life, since addItems() reads the list again at a rebuild.
    Items items_;
    std::vector<int32_t>* chosen_;
};

class UIMenuTest : public testing::Test {
protected:
    void SetUp() override {
        testing_support::headlessDevice();
        corvane::popAllCatchers();
        corvane::setScreenSize(640, 480);
        // The window has the size of the screen, so a mouse position needs no scaling.
        corvane::setWindowPlacement(0, 0, 640, 480);
        // Wide enough for a view that starts at x 320 and ends at 960.
        corvane::setCameraBounds(2000, 2000);
        corvane::setCameraPosition(0, 0);
        map_ = GameMap::create(40, 40, 2);
    }
    void TearDown() override {
        // The menus hold pointers to cells of map_, so they go while the map still exists; the
        // fixture's members are destroyed only after TearDown().
        corvane::popAllCatchers();
        corvane::setCameraBounds(800, 800);
        corvane::setCameraPosition(0, 0);
    }
    // False means either that the stack is empty or that the top catcher passed the key on; no
    // catcher below it is tried.
    static bool press(int32_t key) {
        corvane::InputCatcher* top = corvane::topCatcher();
        return top && top->handleKey(KeyEvent{key, 1, true});
    }
    // The input stack keeps the menu, so the pointer is good only until the menu closes.
    SampleMenu* openAt(int x, int y) { return &openMenu<SampleMenu>(map_->cellAt(x, y), &chosen_); }

    std::unique_ptr<GameMap> map_;
    std::vector<int32_t> chosen_;
};

TEST_F(UIMenuTest, LaysOutTheBoxBesideTheAnchorCell) {
    SampleMenu* menu = openAt(2, 3);  // pixel position (64, 96)
    EXPECT_EQ(corvane::topCatcher(), menu);
    EXPECT_EQ(menu->itemCount(), 3);
    // Cells are 32 pixels wide and the box starts half a cell in: 2 * 32 + 16 = 80 across, 3 * 32
    // + 16 = 112 down. It is 100 wide, and three rows of 20 make it 60 high.
    EXPECT_EQ(menu->left(), 80);
    EXPECT_EQ(menu->top(), 112);
    EXPECT_EQ(menu->right(), 180);
    EXPECT_EQ(menu->bottom(), 172);
    // The pointer takes the 20 pixels left of the box.
    EXPECT_FLOAT_EQ(menu->cursorSprite().position.x, 60);
    EXPECT_FLOAT_EQ(menu->cursorSprite().position.y, 112);
    EXPECT_FLOAT_EQ(menu->backgroundSprite().scaleX, 100);
    EXPECT_FLOAT_EQ(menu->backgroundSprite().scaleY, 60);
}

TEST_F(UIMenuTest, ShiftsLeftAndUpByWhatWouldStickOutOfTheView) {
    SampleMenu* right = openAt(19, 2);  // box from 624 to 724
    // 724 is 84 past the view's edge at 640, so the whole box moves left by 84, from 624 to 540,
    // and keeps its width.
    EXPECT_EQ(right->right(), 640);
    EXPECT_EQ(right->left(), 540);
    SampleMenu* bottom = openAt(2, 14);  // box from 464 to 524
    EXPECT_EQ(bottom->bottom(), 480);
    EXPECT_EQ(bottom->top(), 420);
    corvane::setCameraPosition(320, 0);
    SampleMenu* scrolled = openAt(29, 0);  // 944 to 1044 against a view ending at 960
    EXPECT_EQ(scrolled->right(), 960);
    SampleMenu* topLeft = openAt(0, 0);
    // The unshifted box would start at 16, left of a view that begins at 320. It stops at 340,
    // leaving 20 pixels for the pointer.
    EXPECT_EQ(topLeft->left(), 320 + 20) << "kept in the view with its pointer, on the left too";
}

TEST_F(UIMenuTest, SelectionWrapsAround) {
    SampleMenu* menu = openAt(2, 3);
    press(vk::Up);
    EXPECT_EQ(menu->selectedIndex(), 2);
    EXPECT_FLOAT_EQ(menu->cursorSprite().position.y, 112 + 40);
    press(vk::Down);
    EXPECT_EQ(menu->selectedIndex(), 0);
}

TEST_F(UIMenuTest, KeysTheMenuTakesAndPassesOn) {
    openAt(2, 3);
    // Left and Right are taken although the list has one column, so they do not reach whatever
    // lies below the menu.
    const std::pair<int32_t, bool> cases[] = {{vk::Left, true},    {vk::Right, true},  {vk::Up, true},
                                              {vk::Down, true},    {vk::Shift, false}, {vk::Space, false},
                                              {vk::Control, false}};
    for (auto [key, consumed] : cases)
        EXPECT_EQ(press(key), consumed) << key;
}

TEST_F(UIMenuTest, EnterOnAGreyItemIsSwallowed) {
    SampleMenu* menu = openAt(2, 3);
    press(vk::Down);
    // The key counts as taken though nothing is chosen; otherwise it would be passed on.
    EXPECT_TRUE(press(vk::Enter));
    EXPECT_TRUE(chosen_.empty());
    EXPECT_EQ(corvane::topCatcher(), menu);
    press(vk::Up);
    press(vk::Enter);
    EXPECT_EQ(chosen_, std::vector<int32_t>{10});
}

TEST_F(UIMenuTest, ExitAndBackspaceClose) {
    openAt(2, 3);
    // Up from the first item wraps to "Exit", the last.
    press(vk::Up);
    press(vk::Enter);
    EXPECT_EQ(chosen_, std::vector<int32_t>{UIMenu::exitId});
    EXPECT_EQ(corvane::catcherCount(), 0u);
    openAt(2, 3);
    EXPECT_TRUE(press(vk::Backspace));
    EXPECT_EQ(corvane::catcherCount(), 0u);
}

TEST_F(UIMenuTest, ItemsWithOneLabelShowTheirIdsAndEachChoosesItsOwn) {
    auto* menu = &openMenu<ListMenu>(
        map_->cellAt(2, 3),
        ListMenu::Items{{L"Twice", 1}, {L"Once", 3}, {L"Twice", 2}, {L"Same", 4}, {L"Same", 4}, {L"Twice", 5}},
        &chosen_);  // "Same" is one thing twice: nothing to tell apart
    EXPECT_EQ(menu->labels(), (std::vector<std::wstring>{L"Twice (1)", L"Once", L"Twice (2)", L"Same", L"Same",
                                                         L"Twice (5)", L"Exit"}));
    // Choosing an ordinary item leaves the menu open, so one menu serves all six rounds; Down only
    // moves the selection and adds nothing to chosen_.
    for (int32_t expected : {1, 3, 2, 4, 4, 5}) {
        press(vk::Enter);
        press(vk::Down);
        EXPECT_EQ(chosen_.back(), expected);
    }
    // The ids must be put on the plain labels again, not on labels that already carry one.
    menu->onActivate();
    EXPECT_EQ(menu->labels().front(), L"Twice (1)") << "the same after a rebuild";
}

// A hand of 20,000 cards once froze the game for minutes: every label added
// was compared with every other.
TEST_F(UIMenuTest, ManyItemsOfOneLabelAreAddedInTimeInProportionToTheirNumber) {
    ListMenu::Items items;
    // Odd ids give 10,000 items of one label with different ids, even ones 10,000 equal items with
    // id 0. Index and loop id agree, so labels()[19999] is the item with id 19999.
    for (int32_t id = 0; id < 20000; ++id)
        items.emplace_back(id % 2 ? L"Rally" : L"Same", id % 2 ? id : 0);
    const auto start = std::chrono::steady_clock::now();
    auto* menu = &openMenu<ListMenu>(map_->cellAt(2, 3), std::move(items), &chosen_);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(5));
    ASSERT_EQ(menu->labels().size(), 20001u);
    EXPECT_EQ(menu->labels()[1], L"Rally (1)");
    EXPECT_EQ(menu->labels()[19999], L"Rally (19999)");
    EXPECT_EQ(menu->labels()[19998], L"Same") << "one thing many times: nothing to tell apart";
}

TEST_F(UIMenuTest, ALongListScrollsSoThatEveryItemCanBeSeenAndChosen) {
    ListMenu::Items items;
    for (int32_t id = 0; id < 30; ++id)
        items.emplace_back(L"Item " + std::to_wstring(id), id);
    // Opened low on the view, as a palette opened at a cell near the bottom.
    auto* menu = &openMenu<ListMenu>(map_->cellAt(3, 12), items, &chosen_);
    ASSERT_EQ(menu->itemCount(), 31);
    // The cell alone would put the top at 12 * 32 + 16 = 400. The 480 pixels of the view hold 24
    // rows of 20, so the box is moved up to fill it.
    EXPECT_EQ(menu->top(), 0);
    EXPECT_EQ(menu->bottom(), 480) << "as many items as the view holds";
    // Down through the whole list and round to the first item again, then
    // up from the first to the last.
    for (int32_t step = 0; step <= 31; ++step) {
        const int32_t selected = menu->selectedIndex();
        SCOPED_TRACE(testing::Message() << "item " << selected);
        const float pointer = menu->cursorSprite().position.y;
        EXPECT_GE(pointer, static_cast<float>(menu->top()));
        EXPECT_LE(pointer + 20, static_cast<float>(menu->bottom()));
        // The pointer's row in the box plus the first item shown gives the selected index: with 7
        // shown first and the pointer at 460, 7 + 460 / 20 = 30.
        EXPECT_EQ(selected, menu->firstShown() + static_cast<int32_t>(pointer - static_cast<float>(menu->top())) / 20)
            << "the pointer is beside the selected item";
        press(step < 31 ? vk::Down : vk::Up);
    }
    EXPECT_EQ(menu->selectedIndex(), 30);
    // With the last of 31 items at the bottom of 24 rows, the first shown is item 7.
    EXPECT_EQ(menu->firstShown(), 31 - 24);
    // Item 29 is already in view, so the list does not scroll and firstShown() stays 7 for the
    // click below.
    press(vk::Up);
    press(vk::Enter);
    EXPECT_EQ(chosen_, std::vector<int32_t>{29});

    // The pointer takes the item shown under it: the list is scrolled.
    ASSERT_EQ(menu->firstShown(), 7);
    // The box lies in map coordinates and the click in window coordinates, so the camera position
    // is taken off. Five pixels into the third row is item 7 + 2 = 9.
    const corvane::Vec3 camera = corvane::cameraPosition();
    const auto x = static_cast<int32_t>(static_cast<float>(menu->left() + 4) - camera.x);
    const auto y = static_cast<int32_t>(static_cast<float>(menu->top() + 2 * 20 + 5) - camera.y);
    menu->handleMouse(corvane::MouseEvent{corvane::MouseEvent::Kind::LeftClick, x, y});
    EXPECT_EQ(chosen_, (std::vector<int32_t>{29, 9}));
}

TEST_F(UIMenuTest, MenuFollowsItsOwnerAndLeavesWithIt) {
    auto piece = std::make_unique<testing_rules::Piece>();
    // Taken before the move below, which leaves piece empty.
    testing_rules::Piece* owner = piece.get();
    std::unique_ptr<GameObject> object = std::move(piece);
    ASSERT_TRUE(map_->cellAt(2, 3)->place(object));
    auto* menu = &openMenu<SampleMenu>(static_cast<GameObject*>(owner), &chosen_);
    press(vk::Down);
    ASSERT_TRUE(map_->cellAt(4, 5)->place(*owner));
    menu->draw();
    // The box follows to 4 * 32 + 16 = 144 and 5 * 32 + 16 = 176, while the selection stays on the
    // second item.
    EXPECT_EQ(menu->left(), 144);
    EXPECT_EQ(menu->top(), 176);
    EXPECT_EQ(menu->selectedIndex(), 1);
    EXPECT_FLOAT_EQ(menu->cursorSprite().position.y, 176 + 20);

    // From here on menu must not be used; only the stack is asked.
    EXPECT_TRUE(map_->removeObject(owner));
    EXPECT_EQ(corvane::catcherCount(), 0u) << "the menu went with its owner";
    // Drawing what is queued must also work after the menu has left the stack.
    corvane::drawQueuedSprites();
}

}  // namespace
}  // namespace varnholt
