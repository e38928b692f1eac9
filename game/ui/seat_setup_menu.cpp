#include "game/ui/seat_setup_menu.h"

#include <array>

#include "corvane/draw_state.h"
#include "corvane/text_utils.h"
#include "game/match/match.h"
#include "game/objects/player.h"

namespace varnholt {

using namespace corvane;

namespace {
// The choices in the order Right steps through them: normal before easy, so
// that a seat made a computer's plays at the normal level unless the player
// steps on.
const std::array<Seat, 3> seatChoices = {
    {{false, ComputerLevel::normal}, {true, ComputerLevel::normal}, {true, ComputerLevel::easy}}};

size_t choiceOf(const Seat& seat) {
    for (size_t i = 0; i < seatChoices.size(); ++i)
        if (seatChoices[i].computer == seat.computer && (!seat.computer || seatChoices[i].level == seat.level))
            return i;
    // A level the list does not offer (random or passive, from the console) steps on
    // from the computer's first.
    return 1;
}

const char* seatWords(const Seat& seat) {
    if (!seat.computer) return ": Human";
    switch (seat.level) {
        case ComputerLevel::easy: return ": Computer (easy)";
        case ComputerLevel::normal: return ": Computer (normal)";
        case ComputerLevel::random: return ": Computer (random)";
        case ComputerLevel::passive: return ": Computer (passive)";
    }
    return ": Computer";
}
}  // namespace

SeatSetupMenu::SeatSetupMenu(std::unique_ptr<GameMap> map) : FullScreenMenu(L"Players"), map_(std::move(map)) {}

const Seat* SeatSetupMenu::seat(int32_t playerId) const {
    const Player* player = map_ && playerId > 0 ? map_->player(playerId) : nullptr;
    return player ? &player->seat : nullptr;
}

void SeatSetupMenu::addItems() {
    const int32_t players = map_ ? map_->playerCount() : 0;
    for (int32_t id = 1; id <= players; ++id) {
        std::string label = "Player ";
        appendInt(label, id);
        addItem(widen(label + seatWords(*seat(id))), id);
    }
    addItem(L"Start", startId);
    UIMenu::addItems();
    // The first time only: "Start", so that Enter alone starts the match.
    if (!built_) selectedIndex_ = players;
    built_ = true;
}

void SeatSetupMenu::step(int32_t playerId, int32_t by) {
    Player* player = map_ && playerId > 0 ? map_->player(playerId) : nullptr;
    if (!player) return;
    const auto count = static_cast<int32_t>(seatChoices.size());
    const auto index = static_cast<int32_t>(choiceOf(player->seat));
    player->seat = seatChoices[static_cast<size_t>(((index + by) % count + count) % count)];
    clearItems();
    addItems();
}

KeyHelp SeatSetupMenu::keyHelp() const {
    KeyHelp help = FullScreenMenu::keyHelp();
    help.lines.insert(help.lines.begin(), {L"Left, Right", L"human, computer (normal or easy)"});
    return help;
}

bool SeatSetupMenu::handleKey(KeyEvent e) {
    if (e.key == vk::Left || e.key == vk::Right) {
        if (const MenuItem* selected = selectedItem()) step(selected->id, e.key == vk::Right ? 1 : -1);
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
        step(id, 1);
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
