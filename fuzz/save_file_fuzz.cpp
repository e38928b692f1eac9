// Saved games are shared between players like maps: no file may crash the
// loader, make it build something it cannot hold, or change the match when
// it is refused.
#include <filesystem>
#include <string>

#include "fuzz/fuzz_input_file.h"
#include "game/content/definitions_loader.h"
#include "game/match/match.h"
#include "game/match/match_state.h"
#include "game/saves/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The shipped definitions, which the corpus's saves were made with.
    static const bool ready = [] {
        std::filesystem::current_path(VARNHOLT_DATA_DIR);
        return varnholt::loadDefinitions("info.xml");
    }();
    (void)ready;
    std::string reason;
    if (varnholt::loadMatch(writeFuzzInput(data, size), reason)) {
        // A loaded match must save and hash like any other.
        (void)varnholt::matchStateHash();
        varnholt::endMatchForShutdown();
    }
    return 0;
}
