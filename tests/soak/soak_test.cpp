// Random input against the real game, in-process and headless: keys from the
// set the game uses and, with the console open, lines from the whole command
// table with random, edge and hostile arguments. After every step the model's
// bookkeeping must hold; after every run a short recovery must bring back a
// playable match. Seeds are printed; SOAK_SEED=n replays one, SOAK_SEEDS and
// SOAK_STEPS make the run longer.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "corvane/application.h"
#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/key_event.h"
#include "corvane/window_message.h"
#include "game/app/headless_game.h"
#include "game/cursors/map_cursor.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/match/model_invariants.h"
#include "game/objects/player.h"
#include "game/objects/player_owned.h"
#include "game/saves/save_file.h"
#include "game/ui/map_selection_menu.h"
#include "game/ui/seat_setup_menu.h"
#include "game/ui/title_menu.h"
#include "game/ui/turn_screens.h"
#include "game/ui/ui_menu.h"
#include "tests/support/headless_device.h"

namespace varnholt {
namespace {

using corvane::KeyEvent;
using corvane::WindowMessage;
namespace vk = corvane::vk;

int64_t setting(const char* name, int64_t fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoll(value) : fallback;
}

// Fixture files copied to a folder with a lower-case path: console lines are
// lower-cased before they run.
struct Fixtures {
    std::string goodMap, badMap, secondDefinitions, missing, saved;
};

Fixtures prepareFixtures() {
    const std::string folder = "/tmp/varnholt_soak_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    Fixtures f{folder + "/good.xml", folder + "/bad.xml", folder + "/second.xml", folder + "/missing.xml",
               folder + "/saved.xml"};
    std::filesystem::copy_file(testing_support::fixtureFile("soak/good_map.xml"), f.goodMap,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(testing_support::fixtureFile("soak/bad_map.xml"), f.badMap,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(testing_support::fixtureFile("soak/second_info.xml"), f.secondDefinitions,
                               std::filesystem::copy_options::overwrite_existing);
    return f;
}

class Soak {
public:
    Soak(uint32_t seed, const Fixtures& fixtures) : random_(seed), fixtures_(fixtures) {}

    void post(int32_t key) {
        WindowMessage message;
        message.kind = WindowMessage::Kind::KeyDown;
        message.keyEvent = KeyEvent{key, 1, true};
        corvane::postWindowMessage(message);
    }

    // A console line goes in through the window procedure, character by
    // character, as typing would; Enter runs it.
    void type(const std::string& line) {
        for (char c : line) {
            WindowMessage message;
            message.kind = WindowMessage::Kind::Char;
            message.character = static_cast<unsigned char>(c);
            corvane::handleWindowMessage(message);
        }
        post(vk::Enter);
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // A coordinate: usually on the map, sometimes just off it or far away.
    int coordinate(int size) {
        switch (pick(8)) {
            case 0: return -1;
            case 1: return size;
            case 2: return size - 1;
            case 3: return number(-100000, 100000);
            default: return size > 0 ? number(0, size - 1) : 0;
        }
    }

    std::string consoleLine() {
        GameMap* map = currentMap();
        const int w = map ? map->width() : 10, h = map ? map->height() : 10;
        auto n = [](int v) { return std::to_string(v); };
        switch (pick(30)) {
            case 0: return "newmap 0 0 1";
            case 1: return "newmap -3 5 2";
            // The largest map is slow to update in the checked build: rarely.
            case 2: return pick(40) == 0 ? "newmap 1024 1024 31" : "newmap 1025 1024 31";
            case 3: return "newmap " + n(number(1, 40)) + " " + n(number(1, 40)) + " " + n(number(0, 5));
            case 4:
            case 5:
                return "mkunit " + n(number(-1, 12)) + " " + n(number(-1, 4)) + " " + n(coordinate(w)) + " " +
                       n(coordinate(h));
            case 6: return "rmunit " + n(coordinate(w)) + " " + n(coordinate(h));
            case 7: return "load map " + fixtures_.goodMap;
            case 8: return "load map " + fixtures_.badMap;
            case 9: return "load map " + fixtures_.missing;
            case 10: return "load headers " + fixtures_.secondDefinitions;
            case 11: return pick(2) ? "load headers" : "load map";
            case 12: return "devcursor";
            case 13: return "shift";
            case 14: return "playcard " + n(number(-2, 6)) + " " + n(coordinate(w)) + " " + n(coordinate(h));
            case 15: return "purchasecard " + n(number(-2, 20));
            case 16: return pick(2) ? "discardcard" : "discardcard " + n(number(-2, 6));
            case 17: return "drawcard";
            case 18: return "neutralplayer";
            case 19: return "togglefog";
            case 20:
            case 21: return "next";
            case 22: return pick(2) ? "listdeck" : "listhand";
            case 23: return pick(2) ? "help" : "wemble";
            case 24: return "toggledraw";
            case 25: return "savemap " + fixtures_.saved;
            case 26: return pick(2) ? "musictest" : "stopmusic";
            case 27: return "load";
            case 28: return " next";
            default: {
                std::string junk;
                for (int i = number(0, 30); i > 0; --i)
                    junk.push_back(static_cast<char>(number(32, 126)));
                return junk;
            }
        }
    }

    void randomInput() {
        static const int32_t keys[] = {vk::Left,  vk::Up,    vk::Right,   vk::Down,  vk::Enter, vk::Backspace,
                                       vk::Shift, vk::Space, vk::Control, vk::Tilde, vk::F2,    vk::F8};
        if (corvane::consoleCatching() && pick(3) != 0) {
            type(consoleLine());
        } else if (pick(10) == 0) {
            post(vk::LetterA + pick(26));
        } else {
            // The console key now and then, so that lines get typed.
            post(pick(25) == 0 ? vk::Tilde : keys[pick(sizeof keys / sizeof keys[0])]);
        }
    }

    // The model's bookkeeping (owners' lists, cells, viewer counts) holds.
    void checkBookkeeping() {
        GameMap* map = currentMap();
        if (!map) return;
        const int64_t cells = static_cast<int64_t>(map->width()) * map->height();
        if (cells > 20000 && pick(50) != 0) return;  // big maps: now and then
        ASSERT_EQ(modelBreach(*map), "");
    }

    // Every autosave (the state of every turn start) loaded again as it was
    // written: checked by the test build at each one.
    static void checkSaves() { ASSERT_EQ(takeSaveCheckFault(), ""); }

    // Every menu on the input stack that serves an object serves one that
    // still stands on the map.
    void checkCatchers() {
        GameMap* map = currentMap();
        // Big maps are slow to walk in the checked build: only the first check.
        const bool walkMap = map && static_cast<int64_t>(map->width()) * map->height() <= 20000;
        std::unordered_set<const GameObject*> onMap;
        if (walkMap)
            for (int32_t x = 0; x < map->width(); ++x)
                for (int32_t y = 0; y < map->height(); ++y)
                    for (int32_t layer = 0; layer < layerCount; ++layer)
                        if (const GameObject* object = map->cellAt(x, y)->objectAt(layer)) onMap.insert(object);
        for (size_t i = 0; i < corvane::catcherCount(); ++i) {
            auto* menu = dynamic_cast<const UIMenu*>(corvane::catcherAt(i));
            if (!menu) continue;
            ASSERT_FALSE(menu->lostItsOwner()) << "a menu on the stack serves a destroyed object";
            if (walkMap && menu->owner()) {
                ASSERT_TRUE(onMap.contains(menu->owner())) << "a menu on the stack serves an object off the map";
            }
        }
    }

    // Back to a playable match with the keyboard alone; true when the main
    // map cursor is on top and moves.
    bool recover(corvane::ApplicationRun& run) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            corvane::InputCatcher* top = corvane::topCatcher();
            if (!corvane::consoleVisible() && top && top == mainMapCursor()) break;
            if (corvane::consoleVisible())
                post(vk::Tilde);
            else if (dynamic_cast<AdvanceScreen*>(top))
                post(vk::Space);
            else if (dynamic_cast<WinScreen*>(top))
                post(vk::Enter);
            else if (auto* list = dynamic_cast<MapSelectionMenu*>(top)) {
                // Only "Exit", the last item, leaves the list.
                if (list->selectedIndex() != list->itemCount() - 1)
                    post(vk::Up);
                else
                    post(vk::Enter);
            } else if (auto* seats = dynamic_cast<SeatSetupMenu*>(top)) {
                // "Start", below the players.
                const bool onStart = seats->labels()[static_cast<size_t>(seats->selectedIndex())] == L"Start";
                post(onStart ? vk::Enter : vk::Down);
            } else if (auto* title = dynamic_cast<TitleMenu*>(top)) {
                post(title->selectedIndex() == 0 ? vk::Enter : vk::Up);  // "Play Now!"
            } else {
                post(vk::Backspace);
            }
            for (int frame = 0; frame < 8; ++frame)
                run.runFrame();
        }
        GameCursor* cursor = mainMapCursor();
        if (!cursor || corvane::topCatcher() != cursor) return false;
        const int32_t column = cursor->column();
        post(column > 0 ? vk::Left : vk::Right);
        run.runFrame();
        return cursor->column() != column || (currentMap() && currentMap()->width() <= 1);
    }

private:
    std::mt19937 random_;
    const Fixtures& fixtures_;
};

// Each run starts from the program-wide state of a fresh process, so that a
// seed replays alone as it ran among the others.
std::unique_ptr<corvane::ApplicationRun> startGame(VarnholtGame& game, uint32_t seed) {
    resetProgramState();
    corvane::ProgramOptions options;
    options.dataDir = VARNHOLT_DATA_DIR;
    options.headless = true;
    options.fixedStepMillis = 20;
    options.seed = seed;
    int status = 0;
    auto run = corvane::ApplicationRun::start(options, {"varnholt", "soak"}, game, status);
    EXPECT_TRUE(run) << "status " << status;
    return run;
}

// One run per seed; the seeds are spread over a few test cases so that they
// run side by side.
class SoakTest : public testing::TestWithParam<int> {};

TEST_P(SoakTest, RandomInputNeverBreaksTheGame) {
    const Fixtures fixtures = prepareFixtures();
    const int64_t steps = setting("SOAK_STEPS", 3000);
    const int64_t seedCount = setting("SOAK_SEEDS", 20);
    constexpr int shards = 4;
    std::vector<uint32_t> seeds;
    if (const char* one = std::getenv("SOAK_SEED")) {
        if (GetParam() == 0) seeds.push_back(static_cast<uint32_t>(std::atoll(one)));
    } else {
        for (int64_t i = GetParam(); i < seedCount; i += shards)
            seeds.push_back(static_cast<uint32_t>(1000 + i));
    }
    int64_t totalSteps = 0;
    for (uint32_t seed : seeds) {
        std::printf("soak seed %u, %lld steps (replay with SOAK_SEED=%u)\n", seed, static_cast<long long>(steps), seed);
        std::fflush(stdout);
        VarnholtGame game;
        auto run = startGame(game, seed);
        ASSERT_TRUE(run);
        Soak soak(seed, fixtures);
        for (int64_t step = 0; step < steps; ++step) {
            soak.randomInput();
            // Drawing sprites costs the most and tests the least: one frame in
            // twenty draws them, whatever "toggledraw" asked for.
            corvane::setDrawSprites(step % 20 == 0);
            run->runFrame();
            soak.checkBookkeeping();
            soak.checkCatchers();
            Soak::checkSaves();
            if (testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "seed " << seed << " step " << step;
                return;
            }
            // "Exit" on the title menu ends the program, as it should: start again.
            if (corvane::quitRequested()) {
                run.reset();
                run = startGame(game, seed + static_cast<uint32_t>(step));
                ASSERT_TRUE(run);
            }
            ++totalSteps;
        }
        corvane::setDrawSprites(true);
        EXPECT_TRUE(soak.recover(*run)) << "seed " << seed << ": no playable match after the run";
        run.reset();
    }
    std::printf("soak: %lld steps in all\n", static_cast<long long>(totalSteps));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, testing::Range(0, 4));

}  // namespace
}  // namespace varnholt
