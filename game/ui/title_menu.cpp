#include "game/ui/title_menu.h"

#include <memory>
#include <string>

#include "corvane/application.h"
#include "corvane/console.h"
#include "game/content/map_file.h"
#include "game/match/match.h"
#include "game/saves/save_file.h"
#include "game/ui/computer_level_menu.h"
#include "game/ui/how_to_play_screen.h"
#include "game/ui/map_selection_menu.h"
#include "game/ui/settings_menu.h"
#include "game/ui/tutorial.h"

namespace varnholt {

using namespace corvane;

namespace {
constexpr int32_t playNowId = 0;
constexpr int32_t chooseMapId = 1;
constexpr int32_t continueId = 2;
constexpr int32_t versusComputerId = 3;
constexpr int32_t settingsId = 4;
constexpr int32_t tutorialId = 6;
constexpr int32_t howToPlayId = 7;
}  // namespace

TitleMenu::TitleMenu() : FullScreenMenu(L"Varnholt") {}

TitleMenu& openTitleMenu() { return openMenu<TitleMenu>(); }

void TitleMenu::addItems() {
    // The match the last session left unfinished, saved at its last turn start.
    if (autosaveExists()) addItem(L"Continue", continueId);
    addItem(L"Play Now!", playNowId);
    addItem(L"Versus Computer!", versusComputerId);
    addItem(L"Choose Map!", chooseMapId);
    addItem(L"Tutorial", tutorialId);
    addItem(L"How to Play", howToPlayId);
    addItem(L"Settings", settingsId);
    addItem(L"Exit", exitId);
}

void TitleMenu::choose(int32_t id) {
    switch (id) {
        case exitId: requestQuit(); break;
        case playNowId: startMatch(loadMap("peaisland.xml")); break;
        case versusComputerId: openMenu<ComputerLevelMenu>(); break;
        case continueId: {
            // A match that loads closes this menu with everything else.
            std::string reason;
            if (!loadMatch(autosavePath(), reason)) consolePrint("Failed to load game autosave.xml: " + reason + ".");
            break;
        }
        case chooseMapId: openMenu<MapSelectionMenu>(); break;
        // A tutorial that cannot start says why at the console; the title stays.
        case tutorialId: startTutorial(); break;
        case howToPlayId: openCatcher<HowToPlayScreen>(); break;
        case settingsId: openMenu<SettingsMenu>(); break;
        default: break;
    }
}

}  // namespace varnholt
