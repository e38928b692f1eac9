#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/ui/full_screen_menu.h"

namespace varnholt {

// The maps of "maplist.xml", then "Exit"; choosing one opens the seat setup
// for it.
class MapSelectionMenu : public FullScreenMenu {
public:
    MapSelectionMenu();
    void addItems() override;
    void choose(int32_t id) override;

private:
    std::map<int32_t, std::string> mapPaths_;
};

}  // namespace varnholt
