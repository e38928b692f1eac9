#pragma once

#include <string>

namespace varnholt {

// The console's "savegame NAME" and "loadgame NAME", with their messages.
void saveGameCommand(const std::string& name);
void loadGameCommand(const std::string& name);

}  // namespace varnholt
