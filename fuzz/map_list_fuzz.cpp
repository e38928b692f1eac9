// The list of maps the map selection screen offers.
#include "fuzz/fuzz_input_file.h"
#include "game/content/map_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    varnholt::readMapList(writeFuzzInput(data, size));
    return 0;
}
