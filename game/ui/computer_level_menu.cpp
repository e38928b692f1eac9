#include "game/ui/computer_level_menu.h"

#include <memory>
#include <utility>

#include "game/content/map_file.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/objects/seat.h"

namespace varnholt {

namespace {
constexpr int32_t easyId = 0;
constexpr int32_t normalId = 1;

// Pea Island, player 1 at the keyboard and player 2 the computer.
void startVersusComputer(ComputerLevel level) {
    std::unique_ptr<GameMap> map = loadMap("peaisland.xml");
    if (map && map->playerCount() >= 2) map->player(2)->seat = Seat{true, level};
    // Starting the match closes every catcher, this menu included.
    startMatch(std::move(map));
}
}  // namespace

ComputerLevelMenu::ComputerLevelMenu() : FullScreenMenu(L"Versus Computer") { selectedIndex_ = normalId; }

void ComputerLevelMenu::addItems() {
    addItem(L"Easy", easyId);
    addItem(L"Normal", normalId);
    UIMenu::addItems();
}

void ComputerLevelMenu::choose(int32_t id) {
    switch (id) {
        case easyId: startVersusComputer(ComputerLevel::easy); break;
        case normalId: startVersusComputer(ComputerLevel::normal); break;
        default: UIMenu::choose(id); break;
    }
}

}  // namespace varnholt
