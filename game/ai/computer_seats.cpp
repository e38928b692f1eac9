/*
 * Keeps a ComputerPlayer for each computer seat of the match being played and asks the current
 * player's one for its next action. Each is made at its first action, seeded from the match's seed
 * and its id, unless a save supplied it. Saved memories are recalled into a separate map, which
 * replaces the kept players only on adoption, so a failed recall leaves them untouched.
 */
#include "game/ai/computer_seats.h"

#include <optional>

#include <tinyxml.h>

#include "game/actions/action_layer.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/match/save_numbers.h"
#include "game/objects/player.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

namespace {

struct Seats {
    uint64_t generation = 0;
    std::map<int32_t, ComputerPlayer> players;
    std::optional<uint64_t> matchSeed;
};

Seats seats;

// Those of the match being played: another match has other players.
Seats& currentSeats() {
    if (seats.generation != matchGeneration()) {
        // The whole struct is replaced, so the cached seed goes with the players it served.
        seats = Seats();
        seats.generation = matchGeneration();
    }
    return seats;
}

// The seed the match began with: its generator's state at the start of its
// record (0 for a match without one).
uint64_t matchSeed(Seats& current) {
    if (!current.matchSeed) {
        // A missing or unreadable seed is cached as 0 too, so the record is parsed once per match.
        uint64_t seed = 0;
        TiXmlDocument start;
        start.Parse(matchRecord().start.c_str());
        if (const TiXmlElement* match = start.FirstChildElement("Match"))
            if (!readHexNumber(match->Attribute("random"), seed)) seed = 0;
        current.matchSeed = seed;
    }
    return *current.matchSeed;
}

}  // namespace

uint64_t computerSeatSeed(uint64_t matchSeed, int32_t playerId) {
    // Unsigned arithmetic, so large seeds wrap. Seed 5 gives player 1 5000015 and player 2
    // 5000016.
    return matchSeed * 1000003u + static_cast<uint64_t>(playerId - 1);
}

Action nextComputerAction() {
    Player* player = currentPlayer();
    if (!player || !currentMap()) return endTurnAction();
    Seats& current = currentSeats();
    auto found = current.players.find(player->id());
    if (found == current.players.end())
        found = current.players.try_emplace(player->id(), computerSeatSeed(matchSeed(current), player->id())).first;
    return found->second.nextAction(player->seat.level);
}

const std::map<int32_t, ComputerPlayer>& computerSeats() { return currentSeats().players; }

bool recallComputerSeat(RecalledSeats& recalled, int32_t playerId, const ComputerMemory& memory, GameMap& map,
                        int32_t currentPlayerId, size_t recordSize, std::string& reason) {
    // Ids start at 1. A repeated one is refused here because emplace below would silently keep the
    // first.
    if (playerId < 1 || playerId > map.playerCount() || recalled.contains(playerId)) {
        reason = "a computer player's seat is no player of the map";
        return false;
    }
    // Only the player whose turn it is can be part way through one.
    if (memory.turn && playerId != currentPlayerId) {
        reason = "a computer player remembers a turn nobody plays";
        return false;
    }
    ComputerPlayer computer;
    if (!computer.recall(memory, map, map.player(currentPlayerId), recordSize, reason)) return false;
    recalled.emplace(playerId, std::move(computer));
    return true;
}

void adoptComputerSeats(RecalledSeats recalled) {
    // The loaded match must already be in place: a later change of generation would discard the
    // adopted players.
    Seats& current = currentSeats();
    current.players = std::move(recalled);
    for (auto& [id, computer] : current.players)
        computer.matchResumed();
}

void forgetComputerSeats() { seats = Seats(); }

}  // namespace varnholt
