#include "game/ui/match_screens.h"

#include "corvane/application.h"
#include "corvane/input_stack.h"
#include "corvane/platform/music.h"
#include "game/actions/rules.h"
#include "game/cursors/game_cursor.h"
#include "game/dev/console_commands.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/match/match_file.h"
#include "game/match/replay.h"
#include "game/objects/animation_stop.h"
#include "game/objects/cell_lerp_animation.h"
#include "game/objects/player.h"
#include "game/settings/game_settings.h"
#include "game/ui/computer_turn.h"
#include "game/ui/help_overlay.h"
#include "game/ui/info_tab.h"
#include "game/ui/replay_playback.h"
#include "game/ui/title_menu.h"
#include "game/ui/turn_screens.h"

namespace varnholt {

namespace {

// The menus and cursors above the map cursor serve the player whose turn
// ended: none may stay for the next player, who could order the other
// player's units with them. A unit's step animation stays (its unit ends it),
// and so do the victory screen and a replay being played back (it ends turns
// itself).
void closeTurnCatchers() {
    GameCursor* main = mainMapCursor();
    if (!main || !corvane::isOnStack(main)) return;
    for (size_t i = corvane::catcherCount(); i-- > 0;) {
        corvane::InputCatcher* catcher = corvane::catcherAt(i);
        if (catcher == main) break;
        if (dynamic_cast<AnimationStop*>(catcher) || dynamic_cast<WinScreen*>(catcher) ||
            dynamic_cast<ReplayPlayback*>(catcher))
            continue;
        corvane::removeCatcher(catcher);
    }
}

// The interface's side of the match: what each event opens, closes, shows
// or plays.
class MatchView final : public MatchObserver {
public:
    void matchEnding() override {
        // The old match's menus and cursors refer to its objects.
        corvane::popAllCatchers();
        endHelpHint();
    }
    void matchStarted() override {
        // Before the first turn, the screen is shown when more than one
        // person plays.
        int32_t humans = 0;
        if (GameMap* map = currentMap())
            for (int32_t id = 1; id <= map->playerCount(); ++id)
                humans += map->player(id)->seat.computer ? 0 : 1;
        humanPlayedLast_ = humans > 1;
        corvane::openCatcher<InfoTab>();
        setMainMapCursor(&corvane::openCatcher<GameCursor>());
        corvane::platform::stopMusic();
        corvane::platform::playMusic("Rumble_Army.mp3");
        if (takeHelpHint()) startHelpHint();
    }
    void turnStarted(Player& player) override {
        closeTurnCatchers();
        // The tab described the cell as the last player saw it: the player
        // whose turn begins may see less.
        GameCursor* cursor = mainMapCursor();
        if (InfoTab* tab = activeInfoTab()) tab->showCell(cursor ? cursor->cell() : nullptr);
        if (player.seat.computer) {
            humanPlayedLast_ = false;
            corvane::openCatcher<ComputerTurn>();
            return;
        }
        // The black screen keeps one person's map from the next; after the
        // computer's turn there is nobody to hide it from.
        if (humanPlayedLast_)
            corvane::openCatcher<AdvanceScreen>();
        else
            setMapDrawing(true);
        humanPlayedLast_ = true;
    }
    void matchWon(Player&) override { corvane::openCatcher<WinScreen>(); }
    void matchClosed() override { openTitleMenu(); }
    void mapDrawn() override {
        if (InfoTab* tab = activeInfoTab()) tab->draw();
        drawHelpHint();
    }

    void unitStepped(Unit& unit, Cell& from, Cell&) override { showStep(unit, from); }
    // Menus and cursors that serve a destroyed object close with it (their
    // ties); attacks and captures show in the health and colours drawn.
    void unitAttacked(Unit&, Cell&) override {}
    void objectDestroyed(PlayerOwned&) override {}
    void buildingChangedHands(Building&, Player*) override {}
    void playerFell(Player&) override {}

private:
    bool humanPlayedLast_ = true;
};

MatchView matchView;

}  // namespace

void installGameInterface() {
    setMatchObserver(&matchView);
    setEditRunner(runMatchEdit);
}

void openFirstScreen(bool keepsSavedGames) {
    const corvane::ProgramOptions& options = corvane::activeOptions();
    if (!options.replayPath.empty()) {
        // A replay writes nothing: no save folder, so no autosave.
        if (options.headless) {
            corvane::setExitStatus(replayAtOnce(options.replayPath));
            corvane::requestQuit();
        } else if (!openReplayPlayback(options.replayPath)) {
            corvane::setExitStatus(1);
            returnToTitle();
        }
        return;
    }
    if (keepsSavedGames) setSaveFolder(defaultSaveFolder(options.saveDir));
    returnToTitle();
}

}  // namespace varnholt
