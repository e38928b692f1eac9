/*
 * Keeps a short queue of event lines, oldest at the front, and draws it centred at the top of the
 * window. post() stamps a line with the clock and the record's length, and shownAt() later weighs
 * both stamps. keepForTurnOf() restamps the kept lines once a computer's turn is over.
 */
#include "game/ui/message_line.h"

#include "corvane/clock.h"
#include "corvane/console.h"
#include "corvane/screen_state.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/settings/game_settings.h"

namespace varnholt {

using namespace corvane;

namespace {
bool shownSetting = true;
const Color white{1, 1, 1, 1};
}  // namespace

void setMessageLineShown(bool shown) { shownSetting = shown; }
bool messageLineShown() { return shownSetting; }

void MessageLine::post(const std::string& line) {
    consolePrint(line);
    if (entries_.size() == mostLines) entries_.pop_front();
    entries_.push_back({line, clockMillis(), matchRecord().actions.size(), lineWidth(line), keeper_ != 0});
}

void MessageLine::keepForTurnOf(int32_t playerId) {
    const int32_t now = clockMillis();
    // The released lines get a full showMillis from now, and wait for an action recorded after
    // this point.
    for (Entry& entry : entries_)
        if (entry.kept) {
            entry.kept = false;
            entry.postedAt = now;
            entry.recordAt = matchRecord().actions.size();
        }
    keeper_ = playerId;
}

void MessageLine::clear() { entries_.clear(); }

size_t MessageLine::actionsByPeople() const {
    const std::vector<Action>& actions = matchRecord().actions;
    if (actions.size() == scannedRecord_) return actionsByPeople_;
    scannedRecord_ = actions.size();
    actionsByPeople_ = 0;
    const GameMap* map = currentMap();
    bool someHuman = false;
    if (map)
        for (int32_t id = 1; id <= map->playerCount(); ++id)
            someHuman = someHuman || !map->player(id)->seat.computer;
    // Searched from the end, so the first hit is the latest action that counts. If a person's last
    // action is at index 6, the result is 7: a line posted at length 7 stays, one posted at 6 may
    // go once its time is up.
    for (size_t i = actions.size(); i-- > 0;) {
        const Player* actor = map ? map->player(actions[i].player) : nullptr;
        if (!someHuman || !actor || !actor->seat.computer) {
            actionsByPeople_ = i + 1;
            break;
        }
    }
    return actionsByPeople_;
}

void MessageLine::expire() {
    const int32_t now = clockMillis();
    // Stopping at the first line still shown is enough: the lines behind it have stamps no older,
    // and behind a kept line all are kept.
    while (!entries_.empty() && !shownAt(entries_.front(), now))
        entries_.pop_front();
}

std::vector<std::string> MessageLine::lines() const {
    std::vector<std::string> shown;
    const int32_t now = clockMillis();
    for (const Entry& entry : entries_)
        if (shownAt(entry, now)) shown.push_back(entry.text);
    return shown;
}

void MessageLine::draw() {
    // Done before the switches are read, so hidden lines run out too.
    expire();
    if (!shownSetting || !currentSettings().messageLine) return;
    const int centre = screenSize().width / 2;
    int y = top;
    for (const Entry& entry : entries_)
        y += box_.drawLine(entry.text, entry.width, centre, y, white);
}

}  // namespace varnholt
