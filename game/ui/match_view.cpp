#include "game/ui/match_view.h"

#include "corvane/application.h"
#include "corvane/console.h"
#include "corvane/input_stack.h"
#include "corvane/platform/music.h"
#include "corvane/sound_effects.h"
#include "corvane/user_folders.h"
#include "game/actions/action_layer.h"
#include "game/actions/replay.h"
#include "game/cards/card.h"
#include "game/cursors/map_cursor.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/cell_lerp_animation.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"
#include "game/saves/save_file.h"
#include "game/settings/game_settings.h"
#include "game/ui/battle_log.h"
#include "game/ui/battle_log_replay.h"
#include "game/ui/capture_bars.h"
#include "game/ui/combat_flash.h"
#include "game/ui/computer_turn.h"
#include "game/ui/help_overlay.h"
#include "game/ui/info_tab.h"
#include "game/ui/message_line.h"
#include "game/ui/replay_playback.h"
#include "game/ui/seen_events.h"
#include "game/ui/sound_cues.h"
#include "game/ui/title_menu.h"
#include "game/ui/turn_screens.h"
#include "game/ui/turn_strip.h"
#include "game/ui/tutorial.h"
#include "game/ui/units_left_to_act.h"

namespace varnholt {

namespace {

// The menus and cursors above the map cursor serve the player whose turn
// ended: none may stay for the next player, who could order the other
// player's units with them. What outlives a turn says so itself.
void closeTurnCatchers() {
    MapCursor* main = mainMapCursor();
    if (!main || !corvane::isOnStack(main)) return;
    for (size_t i = corvane::catcherCount(); i-- > 0;) {
        corvane::InputCatcher* catcher = corvane::catcherAt(i);
        if (catcher == main) break;
        if (catcher->closesAtTurnEnd()) corvane::removeCatcher(catcher);
    }
}

// The interface's side of the match: what each event opens, closes, shows
// or plays.
class MatchView final : public MatchObserver {
public:
    void matchEnding() override {
        // The old match's menus and cursors refer to its objects.
        corvane::popAllCatchers();
        tutorialMatchEnding();
        endHelpHint();
        messages_.reset();
        strip_.reset();
        flash_.reset();
        log_.reset();
        captureBars_.reset();
    }
    void matchStarted() override {
        // Before the first turn, the screen is shown when more than one
        // person plays.
        int32_t humans = 0;
        if (GameMap* map = currentMap())
            for (int32_t id = 1; id <= map->playerCount(); ++id)
                humans += map->player(id)->seat.computer ? 0 : 1;
        humanPlayedLast_ = humans > 1;
        messages_ = std::make_unique<MessageLine>();
        // A loaded match brings the log made again from its record.
        log_ = rebuiltLog_ ? std::move(rebuiltLog_) : std::make_unique<BattleLog>();
        strip_ = std::make_unique<TurnStrip>();
        flash_ = std::make_unique<CombatFlash>();
        captureBars_ = std::make_unique<CaptureBars>();
        corvane::openCatcher<InfoTab>();
        setMainMapCursor(&corvane::openCatcher<MapCursor>());
        corvane::platform::stopMusic();
        corvane::platform::playMusic("Rumble_Army.mp3");
        if (takeHelpHint()) startHelpHint();
    }
    void turnStarted(Player& player) override {
        closeTurnCatchers();
        // The tab described the cell as the last player saw it: the player
        // whose turn begins may see less.
        MapCursor* cursor = mainMapCursor();
        if (InfoTab* tab = activeInfoTab()) tab->showCell(cursor ? cursor->cell() : nullptr);
        if (messages_) messages_->keepForTurnOf(player.seat.computer ? player.id() : 0);
        if (!player.seat.computer) corvane::playSound("turn");
        if (player.seat.computer) {
            humanPlayedLast_ = false;
            corvane::openCatcher<ComputerTurn>();
            return;
        }
        // The black screen keeps one person's map from the next; after the
        // computer's turn there is nobody to hide it from, and what the
        // computer just did stays in the message line.
        if (humanPlayedLast_) {
            if (messages_) messages_->clear();
            if (flash_) flash_->clear();
            corvane::openCatcher<AdvanceScreen>();
        } else {
            setMapDrawing(true);
        }
        humanPlayedLast_ = true;
    }
    void matchWon(Player& winner) override {
        corvane::playSound(winner.seat.computer ? "defeat" : "victory");
        corvane::openCatcher<WinScreen>();
    }
    void matchClosed() override { openTitleMenu(); }
    void mapDrawn() override {
        doneMarks_.refresh();
        if (flash_) flash_->draw();
        // Under the tab: an expanded tab covers everything.
        tutorialFrame();
        if (captureBars_) captureBars_->draw();
        InfoTab* tab = activeInfoTab();
        if (tab) tab->draw();
        if (tab && strip_) strip_->draw(*tab);
        if (messages_) messages_->draw();
        drawHelpHint();
    }

    void unitStepped(Unit& unit, Cell& from, Cell&) override { showStep(unit, from); }
    // Menus and cursors that serve a destroyed object close with it (their
    // ties); here the events are told in words and the blows flash. Only
    // what the people at the screen can see is told: during a computer's
    // turn that is the sight of the human who played last (seen_events.h).
    void unitAttacked(Unit& attacker, Cell& target, const Strike& strike) override {
        tutorialHeardStrike(attacker, strike);
        const Cell* from = attacker.cell();
        if (flash_) {
            if (seenByViewer(from)) flash_->flash(from->x(), from->y());
            if (seenByViewer(&target)) flash_->flash(target.x(), target.y());
        }
        if (seenByViewer(from) || seenByViewer(&target)) corvane::playSound(strikeSound(attacker, strike.kind));
        post(seenStrikeLine(attacker, target, strike));
    }
    void objectDestroyed(PlayerOwned& object) override {
        const std::string line = seenDestroyedLine(object);
        post(line);
        if (!line.empty()) corvane::playSound("destroyed");
    }
    void buildingChangedHands(Building& building, Player*) override {
        tutorialHeardCapture(building);
        const std::string line = seenCaptureLine(building);
        post(line);
        if (!line.empty()) corvane::playSound("capture");
    }
    // Told after the capture that caused it.
    void playerFell(Player& player) override {
        post(fallLine(player), true);
        if (!player.seat.computer) corvane::playSound("defeat");
    }
    void cardPlayed(Player& player, const Card& card, Cell& cell) override {
        tutorialHeardCard(player, cell);
        const std::string line = seenCardLine(player, card, cell);
        post(line);
        if (!line.empty()) corvane::playSound(cardSound(card));
    }

    MessageLine* messages() const { return messages_.get(); }
    TurnStrip* strip() const { return strip_.get(); }
    CombatFlash* flash() const { return flash_.get(); }
    BattleLog* log() const { return log_.get(); }
    // The log of the match about to be put in place.
    void takeRebuiltLog(BattleLog log) { rebuiltLog_ = std::make_unique<BattleLog>(std::move(log)); }

private:
    // An empty line tells nothing: nothing of it was seen.
    void post(const std::string& line, bool everybody = false) {
        if (line.empty()) return;
        if (log_) log_->tell(line, everybody);
        if (messages_)
            messages_->post(line);
        else
            corvane::consolePrint(line);
    }

    bool humanPlayedLast_ = true;
    std::unique_ptr<MessageLine> messages_;
    std::unique_ptr<TurnStrip> strip_;
    std::unique_ptr<CombatFlash> flash_;
    std::unique_ptr<BattleLog> log_;
    std::unique_ptr<BattleLog> rebuiltLog_;
    DoneUnitMarks doneMarks_;
    std::unique_ptr<CaptureBars> captureBars_;
};

MatchView matchView;

}  // namespace

MessageLine* activeMessageLine() { return matchView.messages(); }
TurnStrip* activeTurnStrip() { return matchView.strip(); }
CombatFlash* activeCombatFlash() { return matchView.flash(); }
BattleLog* activeBattleLog() { return matchView.log(); }

void installGameInterface() {
    setMatchObserver(&matchView);
    // Only while the interface shows the match: tools and tests that watch
    // matches with an observer of their own load without the replay.
    setLoadedRecordReader([](const MatchRecord& record) {
        if (matchObserver() == &matchView) matchView.takeRebuiltLog(replayBattleLog(record));
    });
    // A walk is heard step by step as it is shown, where it can be seen.
    setStepShownListener([](const Unit& unit, int32_t x, int32_t y) {
        const GameMap* map = currentMap();
        if (map && seenByViewer(map->cellAt(x, y))) corvane::playSound(stepSound(unit.movementType));
    });
}

void openFirstScreen(bool keepsSavedGames) {
    const corvane::ProgramOptions& options = corvane::activeOptions();
    // A replay writes nothing: no save folder, so no autosave.
    if (!keepsSavedGames || !options.replayPath.empty()) corvane::setUserFolder(corvane::UserFolder::Saves, {});
    if (!options.replayPath.empty()) {
        if (options.headless) {
            corvane::setExitStatus(replayAtOnce(options.replayPath));
            corvane::requestQuit();
        } else if (!openReplayPlayback(options.replayPath)) {
            corvane::setExitStatus(1);
            returnToTitle();
        }
        return;
    }
    returnToTitle();
}

}  // namespace varnholt
