// Map files come from other players: no file may crash the loader or make it
// build something it cannot hold.
#include "fuzz/fuzz_input_file.h"
#include "game/content/map_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    varnholt::loadMap(writeFuzzInput(data, size));
    return 0;
}
