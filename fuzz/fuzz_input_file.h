#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The loaders read files: each fuzz input is written to one first.
inline std::string writeFuzzInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/varnholt_fuzz_" + std::to_string(getpid()) + ".xml";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}
