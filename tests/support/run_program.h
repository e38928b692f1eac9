#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs a program with the given arguments and collects its output; started
// in `folder` when one is given, else in the test's own.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder = "");

// Writes `text` to a new file in the test's temporary folder and returns its path.
std::string writeTempFile(const std::string& name, const std::string& text);

// A new, empty folder named `name` and the process ID (so that test runs side
// by side keep apart), under the test's temporary folder.
std::string newTempFolder(const std::string& name);

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB
    uint32_t rgb(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};
bool readPicture(const std::string& path, Picture& picture);
// The pixels of the rectangle [left, right) x [top, bottom) whose colour
// (0xRRGGBB) is wanted.
size_t countPixels(const Picture& picture, int left, int top, int right, int bottom,
                   const std::function<bool(uint32_t)>& wanted);

}  // namespace testing_support
