#include "game/app/varnholt_game.h"

#include "corvane/console.h"
#include "corvane/input_stack.h"
#include "corvane/program_options.h"
#include "corvane/sound_effects.h"

#include "game/app/match_services.h"
#include "game/content/definitions_loader.h"
#include "game/dev/console_commands.h"
#include "game/match/match.h"
#include "game/settings/game_settings.h"
#include "game/ui/help_overlay.h"
#include "game/ui/match_view.h"
#include "game/ui/sound_cues.h"

namespace varnholt {

void VarnholtGame::runConsoleCommand(const std::string& line) { runCommand(line); }

void VarnholtGame::configure(corvane::ProgramOptions& options) {
    headless_ = options.headless;
    // The settings go with the saved games: the tests' headless game keeps none.
    if (!keepsSavedGames_) return;
    useSettingsFolder(defaultSettingsFolder(options.configDir));
    settingsMessage_ = loadSettings();
    if (!options.framesPerSecondGiven) options.framesPerSecond = currentSettings().frameCap;
}

void VarnholtGame::start() {
    if (!settingsMessage_.empty()) corvane::consolePrint(settingsMessage_);
    installMatchServices();
    loadSharedSprites();
    // Headless is silent: the names only, for --echo-sounds, which keeps its
    // start-up short (no device, no files).
    corvane::loadSoundEffects(soundCueNames(), !headless_);
    applySettings(currentSettings(), false);
    loadDefinitions("info.xml");
    openFirstScreen(keepsSavedGames_);
}

void VarnholtGame::update() { matchFrame(); }

bool VarnholtGame::gameKey(corvane::KeyEvent e) {
    if (e.key == corvane::vk::F1) {
        toggleHelp();
        return true;
    }
    // Players reach for Escape to get out of something: it closes or cancels
    // wherever Backspace does.
    if (e.key == corvane::vk::Escape) {
        corvane::dispatchKey(corvane::KeyEvent{corvane::vk::Backspace, e.repeatCount, e.firstPress});
        return true;
    }
    return false;
}

void VarnholtGame::fullScreenToggled(bool on) { followFullScreen(on); }

void VarnholtGame::end() {
    // Closing the window in the middle of a match leaves it as Quit Game does.
    keepMatchForContinue();
    endMatchForShutdown();
}

}  // namespace varnholt
