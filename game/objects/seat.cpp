#include "game/objects/seat.h"

namespace varnholt {

const char* computerLevelName(ComputerLevel level) { return level == ComputerLevel::random ? "random" : "normal"; }

bool computerLevelFromName(const std::string& name, ComputerLevel& level) {
    if (name == "random") {
        level = ComputerLevel::random;
    } else if (name == "normal") {
        level = ComputerLevel::normal;
    } else {
        return false;
    }
    return true;
}

}  // namespace varnholt
