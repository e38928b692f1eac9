#include "game/dev/console_commands.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/platform/music.h"
#include "corvane/text_utils.h"
#include "corvane/user_folders.h"
#include "game/actions/action_layer.h"
#include "game/cards/card.h"
#include "game/content/definitions_loader.h"
#include "game/content/map_file.h"
#include "game/dev/dev_cursors.h"
#include "game/dev/save_commands.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/match/match_state.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/player_owned.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"
#include "game/ui/computer_turn.h"

namespace varnholt {

using corvane::consolePrint;
using corvane::consolePrintInt;
using Arguments = std::vector<std::string>;

namespace {

// Numbers are read like atoi (text that is no number gives 0), and stop at
// the ends of the 32-bit range rather than wrapping.
int32_t number(const std::string& text) { return corvane::readIntText(text.c_str()); }

Player* player() { return currentPlayer(); }

void listCards(const char* heading, const std::vector<std::unique_ptr<Card>>& pile) {
    consolePrint(heading);
    for (const auto& card : pile)
        consolePrint(card->name);
}

void rangeSearchSelfTest() {
    consolePrint("Test with 20x20, range 5, move 1");
    std::unique_ptr<GameMap> map = GameMap::create(20, 20, 2);
    Cell* start = map->cellAt(10, 10);
    struct OnePerStep {
        int32_t stepCost(const Cell&, const Cell&) const { return 1; }
    };
    consolePrintInt(static_cast<int64_t>(map->findReachable(*start, 5, OnePerStep{}).size()));
}

void loadCommand(const Arguments& args) {
    if (args.size() < 2) {
        consolePrint("Please specify a file type [map/headers]");
        return;
    }
    const std::string& type = args[1];
    if (type == "map") {
        const bool byDefault = args.size() < 3;
        // The player's own maps come before the game's.
        std::unique_ptr<GameMap> map =
            loadMap(corvane::userOrDataFile(corvane::UserFolder::Maps, byDefault ? "map.xml" : args[2]));
        if (!map) return;
        startMatch(std::move(map));
        if (byDefault) consolePrint("Loaded default map.xml map.");
    } else if (type == "headers") {
        if (args.size() < 3) {
            // Only a file that was read is reported as loaded.
            if (loadDefinitions("info.xml")) consolePrint("Loaded default info.xml headers.");
        } else {
            loadDefinitions(args[2]);
        }
    }
}

// Into the player's maps folder, which an installed game makes on first use;
// a game run with --data has none and saves beside its data, saying nothing.
void saveMapForPlayer(const std::string& name, const GameMap& map) {
    if (corvane::userFolder(corvane::UserFolder::Maps).empty()) {
        saveMap(name, map);
        return;
    }
    std::string error;
    if (!corvane::makeUserFolder(corvane::UserFolder::Maps, error)) {
        consolePrint("Cannot make the maps folder: " + error);
        return;
    }
    const std::string path = corvane::userFilePath(corvane::UserFolder::Maps, name).string();
    if (saveMap(path, map)) consolePrint("Saved " + path);
}

void makeUnit(const Arguments& args) {
    if (args.size() < 5) {
        consolePrint("Needs 5 arguments - mkunit +unitId +playerId +x +y");
        return;
    }
    if (GameMap* map = currentMap())
        map->placeNewUnit(number(args[1]), number(args[2]), number(args[3]), number(args[4]));
}

void removeUnit(const Arguments& args) {
    if (args.size() < 3) {
        consolePrint("Needs 2 arguments - rmunit +x +y");
        return;
    }
    GameMap* map = currentMap();
    Cell* cell = map ? map->cellAt(number(args[1]), number(args[2])) : nullptr;
    if (cell && cell->objectAt(unitLayer) && map->removeObject(cell->objectAt(unitLayer)))
        consolePrint("Destroyed unit");
}

// The editor's stamp, written by its cursor so that it goes on the match's
// record like the other edits: "stamp LAYER ID OWNER X Y" puts a new object
// of definition ID in that layer of the cell (0 terrain, 1 building, 2 unit),
// replacing what stood there. A unit or building goes to player OWNER; with
// no such player nothing changes.
void stampObject(const Arguments& args) {
    GameMap* map = currentMap();
    if (args.size() < 6 || !map) return;
    const int32_t layer = number(args[1]), id = number(args[2]), ownerId = number(args[3]);
    const int32_t x = number(args[4]), y = number(args[5]);
    Cell* here = map->cellAt(x, y);
    std::unique_ptr<GameObject> made;
    if (layer == terrainLayer) made = createTerrain(id);
    if (layer == buildingLayer) made = createBuilding(id);
    if (layer == unitLayer) made = createUnit(id);
    auto* owned = dynamic_cast<PlayerOwned*>(made.get());
    if (!here || !made || (owned && !map->player(ownerId))) return;
    if (GameObject* standing = here->objectAt(layer)) map->removeObject(standing);
    // The owner takes the object before it enters the cell: the cell's
    // listeners (an ambush) may destroy it on arrival, and must see whose it is.
    if (owned) {
        made.release();
        map->placeOwned(std::unique_ptr<PlayerOwned>(owned), ownerId, x, y);
    } else {
        map->placeObject(std::move(made), x, y);
    }
}

void newMap(const Arguments& args) {
    if (args.size() < 4) {
        consolePrint("newmap size-x size-y playercount");
        return;
    }
    const int32_t width = number(args[1]), height = number(args[2]), players = number(args[3]);
    // The same limits as a map file: a bad size must not replace the match.
    if (!checkMapLimits(width, height, players)) return;
    startMatch(GameMap::create(width, height, players));
}

void shiftColumns() {
    GameMap* map = currentMap();
    if (!map) return;
    for (int32_t x = map->width() - 1; x >= 0; --x) {
        for (int32_t y = 0; y < map->height(); ++y) {
            Cell* from = map->cellAt(x, y);
            Cell* to = map->neighbour(from, 3);
            if (!to) continue;
            for (int32_t layer = 0; layer < layerCount; ++layer) {
                if (!from->objectAt(layer)) continue;
                // What it replaces leaves the map properly: off its owner's
                // books and its vision off the cells.
                if (GameObject* replaced = to->objectAt(layer)) map->removeObject(replaced);
                // A lost headquarters defeats its owner, whose units then
                // leave the map: look at the slot again.
                if (GameObject* moving = from->objectAt(layer)) to->put(*moving);
            }
        }
    }
}

void playCardCommand(const Arguments& args) {
    Player* p = player();
    GameMap* map = currentMap();
    if (args.size() < 4 || !p || !map) return;
    const uint32_t index = static_cast<uint32_t>(number(args[1]));
    const int32_t x = number(args[2]), y = number(args[3]);
    if (index >= p->hand().size() || x < 0 || x >= map->width() || y < 0 || y >= map->height()) return;
    applyAction(playCardAction(static_cast<int32_t>(index), *map->cellAt(x, y)));
}

// "seat N human|computer [LEVEL]": who plays player N from now on.
void seatCommand(const Arguments& args) {
    GameMap* map = currentMap();
    if (!map) return;
    const bool computer = args.size() >= 3 && args[2] == "computer";
    ComputerLevel level = ComputerLevel::normal;
    if (args.size() < 3 || (!computer && args[2] != "human") || args.size() > 4 ||
        (args.size() == 4 && (!computer || !computerLevelFromName(args[3], level)))) {
        consolePrint("Usage: seat N human|computer [random|easy|normal|passive]");
        return;
    }
    const int32_t id = number(args[1]);
    if (id < 1 || id > map->playerCount()) {
        consolePrint("No player " + args[1] + " on this map.");
        return;
    }
    map->player(id)->seat = Seat{computer, level};
    consolePrint("Player " + std::to_string(id) + (computer ? " is now a computer." : " is now a human."));
    startComputerTurnIfDue();
}

const char* const helpLines[] = {
    "load [map/headers] +fileName   - loads an xml file. Loads default if no file specified",
    "controls                       - display a list of controls",
    "toggledraw                     - Makes a thing of beauty appear",
    "mkunit +unitId +playerId +x +y - Makes a unit",
    "rmunit +x +y                   - Removes a unit",
};

struct Command {
    const char* word;
    std::function<void(const Arguments&)> run;
    bool editsMatch = false;  // changes the match: recorded as an edit
    // The argument at this place is a file name: the rest of the line as
    // typed, spaces and capitals included (both matter to the file system);
    // the words before it are read case-blind. 0: no name. Edits take none.
    size_t nameAt = 0;
};

const std::vector<Command>& commandTable() {
    static const std::vector<Command> table = {
        {"wemble", [](const Arguments&) { rangeSearchSelfTest(); }},
        {"toggledraw", [](const Arguments&) { corvane::setDrawSprites(!corvane::drawSprites()); }},
        {"help",
         [](const Arguments&) {
             corvane::consoleNewLine();
             for (const char* line : helpLines)
                 consolePrint(line);
         }},
        {"halp",
         [](const Arguments&) {
             corvane::consoleNewLine();
             for (const char* line : helpLines)
                 consolePrint(line);
         }},
        {"load", loadCommand, false, 2},
        {"mkunit", makeUnit, true},
        {"rmunit", removeUnit, true},
        {"stamp", stampObject, true},
        {"next", [](const Arguments&) { applyAction(endTurnAction()); }},
        {"neutralplayer", [](const Arguments&) { makeNeutralCurrent(); }, true},
        {"togglefog", [](const Arguments&) { toggleFog(); }, true},
        {"musictest", [](const Arguments&) { corvane::platform::playMusic("Juese.mp3"); }},
        {"stopmusic", [](const Arguments&) { corvane::platform::stopMusic(); }},
        {"savemap",
         [](const Arguments& args) {
             if (args.size() < 2) {
                 consolePrint("Please include a file name.");
                 return;
             }
             if (GameMap* map = currentMap()) saveMapForPlayer(args[1], *map);
         },
         false, 1},
        {"newmap", newMap},
        {"seat", seatCommand, true},
        {"savegame", [](const Arguments& args) { saveGameCommand(args.size() < 2 ? std::string() : args[1]); }, false,
         1},
        {"loadgame",
         [](const Arguments& args) {
             if (args.size() < 2) {
                 consolePrint("Please include a file name.");
                 return;
             }
             loadGameCommand(args[1]);
         },
         false, 1},
        {"statehash",
         [](const Arguments&) {
             if (currentMap()) consolePrint(stateHashLine());
         }},
        {"devcursor",
         [](const Arguments&) {
             if (currentMap()) corvane::openCatcher<DevCursor>();
         }},
        {"shift", [](const Arguments&) { shiftColumns(); }, true},
        {"listdeck",
         [](const Arguments&) {
             if (Player* p = player()) listCards("Current Player's Deck", p->deck());
         }},
        {"listhand",
         [](const Arguments&) {
             if (Player* p = player()) listCards("Current Player's Hand", p->hand());
         }},
        {"playcard", playCardCommand},
        {"discardcard",
         [](const Arguments& args) {
             Player* p = player();
             if (!p) return;
             if (args.size() < 2)
                 p->discardRandomCard();
             else
                 p->discardCard(number(args[1]));
         },
         true},
        {"drawcard",
         [](const Arguments&) {
             if (Player* p = player()) p->drawCard();
         },
         true},
        {"purchasecard",
         [](const Arguments& args) {
             Player* p = player();
             if (p && args.size() >= 2) p->purchaseCard(number(args[1]));
         },
         true},
    };
    return table;
}

// The line from its word at `index` (counted as split counts them) to its
// end, without the spaces that end it: a name may hold spaces.
std::string restOfLine(const std::string& line, size_t index) {
    size_t from = 0;
    for (size_t word = 0; word < index; ++word)
        from = line.find_first_not_of(' ', line.find(' ', from));
    const size_t last = line.find_last_not_of(' ');
    return line.substr(from, last + 1 - from);
}

const Command* findCommand(const std::string& word) {
    const std::string lowered = corvane::toLower(word);
    for (const Command& command : commandTable())
        if (lowered == command.word) return &command;
    return nullptr;
}

}  // namespace

void runCommand(const std::string& line) {
    Arguments tokens = corvane::split(line, ' ');
    const Command* command = findCommand(tokens[0]);
    if (!command) return;
    if (command->editsMatch) {
        // The record holds an edit's line lower-cased, as it always has: a
        // record replays the same whoever typed it how.
        const std::string lowered = corvane::toLower(line);
        // An edit of a match goes on its record; without a match the command
        // does what it does without one (usually nothing).
        if (isLegal(editAction(lowered))) {
            applyAction(editAction(lowered));
            return;
        }
        command->run(corvane::split(lowered, ' '));
        return;
    }
    const size_t words = command->nameAt == 0 ? tokens.size() : std::min(command->nameAt, tokens.size());
    for (size_t i = 0; i < words; ++i)
        tokens[i] = corvane::toLower(tokens[i]);
    if (words < tokens.size()) {
        tokens.resize(words);
        tokens.push_back(restOfLine(line, words));
    }
    command->run(tokens);
}

bool runMatchEdit(const std::string& line, bool run) {
    const Arguments tokens = corvane::split(corvane::toLower(line), ' ');
    const Command* command = findCommand(tokens[0]);
    if (!command || !command->editsMatch) return false;
    if (run) command->run(tokens);
    return true;
}

}  // namespace varnholt
