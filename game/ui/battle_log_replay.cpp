#include "game/ui/battle_log_replay.h"

#include <string>
#include <utility>

#include "game/actions/action_layer.h"
#include "game/actions/replay.h"
#include "game/match/match.h"
#include "game/match/match_keeper.h"
#include "game/ui/seen_events.h"

namespace varnholt {

namespace {

// Hears the replayed match: its events become the log's lines, nothing else
// is done. Only the end of the match that was in place goes on to the
// interface, whose menus and cursors must let go of its objects.
class LogCollector final : public MatchObserver {
public:
    explicit LogCollector(MatchObserver* shown) : shown_(shown) {}

    void matchEnding() override {
        if (shown_) shown_->matchEnding();
    }
    void matchStarted() override {}
    void turnStarted(Player&) override {}
    void matchWon(Player&) override {}
    void matchClosed() override {}
    void mapDrawn() override {}
    void unitStepped(Unit&, Cell&, Cell&) override {}
    void unitAttacked(Unit& attacker, Cell& target, const Strike& strike) override {
        log.tell(seenStrikeLine(attacker, target, strike));
    }
    void objectDestroyed(PlayerOwned& object) override { log.tell(seenDestroyedLine(object)); }
    void buildingChangedHands(Building& building, Player*) override { log.tell(seenCaptureLine(building)); }
    void playerFell(Player& player) override { log.tell(fallLine(player), true); }
    void cardPlayed(Player& player, const Card& card, Cell& cell) override {
        log.tell(seenCardLine(player, card, cell));
    }

    BattleLog log;

private:
    MatchObserver* shown_;
};

}  // namespace

BattleLog replayBattleLog(const MatchRecord& record) {
    MatchObserver* shown = matchObserver();
    MatchKeeper* keeper = matchKeeper();
    LogCollector collector(shown);
    setMatchObserver(&collector);
    setMatchKeeper(nullptr);
    std::string reason;
    if (resumeRecordStart(record.start, reason))
        for (const Action& action : record.actions)
            if (!applyAction(action).applied) break;
    setMatchObserver(shown);
    setMatchKeeper(keeper);
    return std::move(collector.log);
}

}  // namespace varnholt
