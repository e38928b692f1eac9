#include "game/ui/seat_setup_menu.h"

#include "corvane/draw_state.h"
#include "corvane/text_utils.h"
#include "game/match/match.h"
#include "game/objects/player.h"

namespace varnholt {

using namespace corvane;

SeatSetupMenu::SeatSetupMenu(std::unique_ptr<GameMap> map) : FullScreenMenu(L"Players"), map_(std::move(map)) {}

bool SeatSetupMenu::isComputer(int32_t playerId) const {
    const Player* player = map_ ? map_->player(playerId) : nullptr;
    return player && player->seat.computer;
}

void SeatSetupMenu::addItems() {
    const int32_t players = map_ ? map_->playerCount() : 0;
    for (int32_t id = 1; id <= players; ++id) {
        std::string label = "Player ";
        appendInt(label, id);
        addItem(widen(label + (isComputer(id) ? ": Computer" : ": Human")), id);
    }
    addItem(L"Start", startId);
    UIMenu::addItems();
    // The first time only: "Start", so that Enter alone starts the match.
    if (!built_) selectedIndex_ = players;
    built_ = true;
}

void SeatSetupMenu::toggle(int32_t playerId) {
    Player* player = map_ ? map_->player(playerId) : nullptr;
    if (!player) return;
    player->seat.computer = !player->seat.computer;
    player->seat.level = ComputerLevel::normal;
    clearItems();
    addItems();
}

KeyHelp SeatSetupMenu::keyHelp() const {
    KeyHelp help = FullScreenMenu::keyHelp();
    help.lines.insert(help.lines.begin(), {L"Left, Right", L"the seat: human or computer"});
    return help;
}

bool SeatSetupMenu::handleKey(KeyEvent e) {
    if (e.key == vk::Left || e.key == vk::Right) {
        if (const MenuItem* selected = selectedItem()) toggle(selected->id);
        return true;
    }
    return FullScreenMenu::handleKey(e);
}

void SeatSetupMenu::choose(int32_t id) {
    if (id == startId) {
        // Starting the match closes every catcher, this menu included.
        startMatch(std::move(map_));
        return;
    }
    if (id > 0) {
        toggle(id);
        return;
    }
    UIMenu::choose(id);
}

Color SeatSetupMenu::labelColour(size_t index) const {
    const int32_t id = static_cast<int32_t>(index) + 1;
    if (!map_ || id > map_->playerCount()) return FullScreenMenu::labelColour(index);
    // The players' soft colours, darkened to read on the light panel.
    Color colour = map_->player(id)->colour();
    colour.r *= 0.6f;
    colour.g *= 0.6f;
    colour.b *= 0.6f;
    return colour;
}

}  // namespace varnholt
