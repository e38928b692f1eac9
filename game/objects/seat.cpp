/*
 * Translates computer levels to words and back through one table, so that both directions agree.
 */
#include "game/objects/seat.h"

#include <array>
#include <utility>

namespace varnholt {

namespace {

constexpr std::array<std::pair<ComputerLevel, const char*>, 4> levelNames{{
    {ComputerLevel::random, "random"},
    {ComputerLevel::easy, "easy"},
    {ComputerLevel::normal, "normal"},
    {ComputerLevel::passive, "passive"},
}};

}  // namespace

const char* computerLevelName(ComputerLevel level) {
    for (const auto& [known, name] : levelNames)
        if (known == level) return name;
    // Reached only by a value that is not in the table, such as a number cast to the enum.
    return "normal";
}

bool computerLevelFromName(const std::string& name, ComputerLevel& level) {
    for (const auto& [known, word] : levelNames)
        if (name == word) {
            level = known;
            return true;
        }
    // The match is exact, capitals included, and on failure `level` keeps the caller's value.
    return false;
}

}  // namespace varnholt
