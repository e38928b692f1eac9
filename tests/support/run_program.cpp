#include "tests/support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "corvane/platform/image.h"

namespace testing_support {

namespace {
// Built by appending only: GCC 12 at -O3 warns falsely (-Wrestrict) about
// "text" + std::string temporaries.
std::string quote(const std::string& s) {
    std::string q(1, '\'');
    for (char c : s) {
        if (c == '\'')
            q.append("'\\''");
        else
            q.push_back(c);
    }
    q.push_back('\'');
    return q;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
    static int counter = 0;
    std::string errPath = testing::TempDir();
    errPath.append("stderr_").append(std::to_string(getpid())).append("_").append(std::to_string(++counter));
    errPath.append(".txt");
    // Saved games (the autosave of every turn) and settings go to a folder of
    // the run's own, never into the home folder of whoever runs the tests.
    std::string dataHome = testing::TempDir();
    dataHome.append("xdg_").append(std::to_string(getpid())).append("_").append(std::to_string(counter));
    std::string command;
    if (!folder.empty()) command.append("cd ").append(quote(folder)).append(" && ");
    command.append("XDG_DATA_HOME=").append(quote(dataHome)).append(" ");
    command.append("XDG_CONFIG_HOME=").append(quote(dataHome + "/config")).append(" ").append(quote(program));
    for (const std::string& arg : args)
        command.append(" ").append(quote(arg));
    command.append(" 2>").append(quote(errPath));
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = slurp(errPath);
    std::remove(errPath.c_str());
    std::error_code error;
    std::filesystem::remove_all(dataHome, error);
    return run;
}

std::string writeTempFile(const std::string& name, const std::string& text) {
    // Each test program its own folder: the tests run side by side, and two
    // writing the same name in one folder would read each other's files.
    // The folder goes when the program ends.
    struct Folder {
        std::filesystem::path path =
            std::filesystem::path(testing::TempDir()) / ("varnholt_test_" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    const std::string path = (folder.path / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string newTempFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / (name + "_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

size_t countPixels(const Picture& picture, int left, int top, int right, int bottom,
                   const std::function<bool(uint32_t)>& wanted) {
    size_t count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += wanted(picture.rgb(x, y));
    return count;
}

bool readPicture(const std::string& path, Picture& picture) {
    return corvane::platform::readImagePixels(path, picture.width, picture.height, picture.pixels);
}

}  // namespace testing_support
