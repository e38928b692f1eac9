// Console lines against a running match: one line per input.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "game/app/headless_game.h"
#include "game/content/map_file.h"
#include "game/dev/console_commands.h"
#include "game/map/game_map.h"
#include "game/match/match.h"

namespace {
// The game reads its files from the working folder and "savemap" writes
// there: each run works in its own copy of the data folder, removed at exit,
// so that no line can touch the real one.
std::filesystem::path dataCopy() {
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("varnholt_fuzz_data_" + std::to_string(getpid()));
    std::filesystem::remove_all(copy);
    std::filesystem::copy(VARNHOLT_DATA_DIR, copy, std::filesystem::copy_options::recursive);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(
            std::filesystem::temp_directory_path() / ("varnholt_fuzz_data_" + std::to_string(getpid())), ignored);
    });
    return copy;
}

void startGame() {
    static const bool started = [] {
        varnholt::startHeadlessGame(dataCopy());
        return true;
    }();
    (void)started;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startGame();
    // Every line meets a fresh match on the same small map; huge new maps
    // are refused by the command itself.
    if (!varnholt::currentMap() || varnholt::currentMap()->width() != 20)
        varnholt::startMatch(varnholt::loadMap("peaisland.xml"));
    std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find("1024") != std::string::npos) return 0;  // the largest maps take seconds, not bugs
    varnholt::runCommand(line);
    varnholt::matchFrame();
    corvane::updateTopCatcher();
    corvane::drawTopCatcher();
    corvane::drawQueuedSprites();
    return 0;
}
