#include "game/actions/match_summary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <tinyxml.h>

#include "game/actions/action_layer.h"
#include "game/map/cell_grid.h"
#include "game/map/game_map.h"
#include "game/match/match_observer.h"
#include "game/match/match_state_xml.h"
#include "game/objects/building.h"
#include "game/objects/player.h"

namespace varnholt {

namespace {

int32_t unitsOf(const Player& player) {
    int32_t units = 0;
    for (const PlayerOwned* object : player.ownedObjects())
        units += object->layer() == unitLayer ? 1 : 0;
    return units;
}

// Hears the replayed match and keeps the tally of turns, income and
// captures; units are counted around each action.
class Tally final : public MatchObserver {
public:
    std::map<int32_t, PlayerSummary> players;

    PlayerSummary& of(const Player& player) {
        PlayerSummary& summary = players[player.id()];
        summary.player = player.id();
        return summary;
    }

    void turnStarted(Player& player) override {
        PlayerSummary& summary = of(player);
        ++summary.turns;
        // The income just paid: what each building adds, as it adds it.
        for (const PlayerOwned* object : player.ownedObjects())
            if (const auto* building = dynamic_cast<const Building*>(object))
                summary.gloryEarned += static_cast<int64_t>(std::trunc(building->gloryMod));
    }
    void buildingChangedHands(Building& building, Player*) override {
        if (building.owner()) ++of(*building.owner()).buildingsCaptured;
    }

    void unitStepped(Unit&, Cell&, Cell&) override {}
    void unitAttacked(Unit&, Cell&, const Strike&) override {}
    void objectDestroyed(PlayerOwned&) override {}
    void playerFell(Player&) override {}
    void cardPlayed(Player&, const Card&, Cell&) override {}
    void matchEnding() override {}
    void matchStarted() override {}
    void matchWon(Player&) override {}
    void matchClosed() override {}
    void mapDrawn() override {}
};

// The units of every player of the match in place, by ID.
std::map<int32_t, int32_t> unitCounts() {
    std::map<int32_t, int32_t> counts;
    if (const GameMap* map = currentMap())
        for (int32_t id = 1; id <= map->playerCount(); ++id)
            counts[id] = unitsOf(*map->player(id));
    return counts;
}

bool readStart(const std::string& start, MatchSnapshot& snapshot) {
    TiXmlDocument document;
    document.Parse(start.c_str());
    const TiXmlElement* match = document.FirstChildElement("Match");
    std::string reason;
    if (!match || !readMatchElement(*match, snapshot, reason)) return false;
    snapshot.record.start = start;
    return true;
}

}  // namespace

std::vector<PlayerSummary> summarizeMatch(MatchRecord record) {
    Tally tally;
    std::vector<PlayerSummary> summaries;
    const MatchSetAside aside(&tally);
    MatchSnapshot snapshot;
    if (!readStart(record.start, snapshot)) return summaries;
    resumeMatch(std::move(snapshot));
    for (const Action& action : record.actions) {
        if (!isLegal(action)) break;
        const std::map<int32_t, int32_t> before = unitCounts();
        applyAction(action);
        // Units come from the acting player's production and cards (a card
        // that turns one unit into another makes none); every other unit
        // that went was lost, in a fight or with its fallen player. An edit
        // may have put another match in place: the counts are taken anew.
        const bool makes = action.kind == ActionKind::produce || action.kind == ActionKind::playCard;
        const GameMap* map = currentMap();
        for (const auto& [id, after] : unitCounts()) {
            const auto was = before.find(id);
            if (was == before.end() || !map) continue;
            PlayerSummary& summary = tally.of(*map->player(id));
            if (makes && id == action.player)
                summary.unitsMade += std::max(after - was->second, 0);
            else
                summary.unitsLost += std::max(was->second - after, 0);
        }
    }
    if (const GameMap* map = currentMap())
        for (int32_t id = 1; id <= map->playerCount(); ++id)
            summaries.push_back(tally.of(*map->player(id)));
    return summaries;
}

}  // namespace varnholt
