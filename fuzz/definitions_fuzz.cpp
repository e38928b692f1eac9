// Definitions files, card sections included.
#include "fuzz/fuzz_input_file.h"
#include "game/content/definitions_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    varnholt::loadDefinitions(writeFuzzInput(data, size));
    return 0;
}
