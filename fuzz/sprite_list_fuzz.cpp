// The demo's "sprites.xml".
#include "demo/sprite_list.h"
#include "fuzz/fuzz_input_file.h"

// The list is discarded: the input passes if reading it returns normally.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    corvane_demo::readSpriteList(writeFuzzInput(data, size));
    return 0;
}
