/*
 * Turns a match and its record into XML elements and back. Writing goes through one function for
 * the live match and for a snapshot, taking players by id and cells column by column, so the text
 * follows from the state alone. Reading builds a fresh map in a temporary snapshot and hands it
 * over only when the whole element was accepted. Objects are placed first; ambushes and vision
 * wait in lists until all of them stand. Lists inside attributes are positional, so a writer and
 * its reader must change together.
 */
#include "game/match/match_state_xml.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "game/cards/card.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/save_numbers.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {

// Lists of numbers are written as one attribute of numbers between spaces.
std::string numberList(const std::vector<int32_t>& numbers) { return numberText(numbers); }

// Callers pass an attribute straight in and count on a missing one reading as an empty list. On
// failure the output may hold part of the numbers, so it must not be used then.
bool readNumberList(const char* text, std::vector<int32_t>& numbers) {
    std::vector<int64_t> read;
    if (!readNumbers(text, read, std::numeric_limits<size_t>::max())) return false;
    numbers.clear();
    for (const int64_t value : read) {
        // Refused rather than wrapped: 2147483648 would otherwise come back as a negative number.
        if (value < INT32_MIN || value > INT32_MAX) return false;
        numbers.push_back(static_cast<int32_t>(value));
    }
    return true;
}

// Flattens cells to x y pairs: the cells (3,4) and (3,5) become 3 4 3 5. readCellList undoes it.
std::vector<int32_t> cellList(const std::vector<Cell*>& cells) {
    std::vector<int32_t> numbers;
    for (const Cell* cell : cells) {
        numbers.push_back(cell->x());
        numbers.push_back(cell->y());
    }
    return numbers;
}

// An odd count cannot be pairs and is refused, as is a place where the map has no cell, so on
// success the list holds no null pointer.
bool readCellList(const GameMap& map, const char* text, std::vector<Cell*>& cells) {
    std::vector<int32_t> numbers;
    if (!readNumberList(text, numbers) || numbers.size() % 2 != 0) return false;
    cells.clear();
    for (size_t i = 0; i < numbers.size(); i += 2) {
        Cell* cell = map.cellAt(numbers[i], numbers[i + 1]);
        if (!cell) return false;
        cells.push_back(cell);
    }
    return true;
}

// The value is written only on success, so a default set by the caller survives a missing or
// non-numeric attribute.
bool readInt(const TiXmlElement& element, const char* name, int32_t& value) {
    int read = 0;
    if (element.QueryIntAttribute(name, &read) != TIXML_SUCCESS) return false;
    value = read;
    return true;
}

// Kinds in pile order; readPile hands the cards back in this same order.
std::vector<int32_t> cardIds(const Player::Pile& pile) {
    std::vector<int32_t> ids;
    for (const auto& card : pile)
        ids.push_back(card->id);
    return ids;
}

// The origin is stored apart from the object's own cell. Without an origin there is no attribute,
// which readVision takes as a null origin with reach 0.
void writeVision(TiXmlElement& entry, const PlayerOwned& object) {
    if (const Cell* origin = object.visionOrigin())
        entry.SetAttribute("vision", numberList({origin->x(), origin->y(), object.visionReach()}));
    // The reader tests only whether this attribute is there, not its value, so it must be left out
    // while vision is enabled.
    if (!object.visionEnabled) entry.SetAttribute("visionoff", 1);
}

// The object must stand on a cell. The id is the kind from which createUnit or createBuilding
// makes the object again, not a number of its own. An object without an owner is written as owner
// 0 and so comes back belonging to player 0.
void writeOwned(TiXmlElement& entry, const PlayerOwned& object) {
    entry.SetAttribute("x", object.cell()->x());
    entry.SetAttribute("y", object.cell()->y());
    entry.SetAttribute("id", object.id);
    entry.SetAttribute("owner", object.owner() ? object.owner()->id() : 0);
    entry.SetAttribute("health", object.health);
    entry.SetAttribute("max", object.maxHealth);
    entry.SetAttribute("defense", object.defense);
    entry.SetAttribute("sight", object.sight);
    entry.SetAttribute("cost", object.cost);
    writeVision(entry, object);
}

// The nine stats and four turn values are told apart only by their position; readUnits checks the
// counts and reads them in the same order. Flags are written as 0 or 1.
TiXmlElement* unitEntry(const Unit& unit) {
    auto* entry = new TiXmlElement("U");
    writeOwned(*entry, unit);
    entry->SetAttribute(
        "stats", numberList({unit.attack, unit.minRange, unit.maxRange, unit.movement, unit.movementType, unit.kills,
                             unit.canBombard, unit.canAmbush, unit.canCapture}));
    const Unit::TurnState turn = unit.turnState();
    entry->SetAttribute("turn", numberList({turn.pathIndex, turn.turnOver, turn.ambushing, turn.hasAttacked}));
    // Empty lists get no attribute, and a missing attribute reads back as an empty list, so
    // nothing is lost.
    if (!turn.path.empty()) entry->SetAttribute("path", numberList(cellList(turn.path)));
    if (!turn.ambushCells.empty()) entry->SetAttribute("ambush", numberList(cellList(turn.ambushCells)));
    return entry;
}

// Shares the common attributes with units and adds the income, which readBuildings turns back into
// a float.
TiXmlElement* buildingEntry(const Building& building) {
    auto* entry = new TiXmlElement("B");
    writeOwned(*entry, building);
    // The income is a real number that cards change by whole steps.
    entry->SetDoubleAttribute("income", static_cast<double>(building.gloryMod));
    return entry;
}

// The headquarters is named by the cell it stands on, since a pointer means nothing in a file.
// That is why buildings must be on the map before players are read. A headquarters that stands on
// no cell is left out.
TiXmlElement* playerEntry(const Player& player) {
    auto* entry = new TiXmlElement("P");
    entry->SetAttribute("id", player.id());
    entry->SetAttribute("glory", player.glory);
    entry->SetAttribute("alive", player.alive() ? 1 : 0);
    // Human seats write nothing, so that saves of all-human matches (and
    // their hashes) are what they always were.
    if (player.seat.computer) entry->SetAttribute("computer", computerLevelName(player.seat.level));
    if (const PlayerOwned* hq = player.headquarters(); hq && hq->cell())
        entry->SetAttribute("hq", numberList({hq->cell()->x(), hq->cell()->y()}));
    entry->SetAttribute("deck", numberList(cardIds(player.deck())));
    entry->SetAttribute("hand", numberList(cardIds(player.hand())));
    entry->SetAttribute("discard", numberList(cardIds(player.discardPile())));
    return entry;
}

// The order in which overlapping ambushes strike: for every cell that two
// or more units watch, the cells of the watching units in the order the cell
// tells them (the order they lay in wait). Without it a loaded match would
// tell them in the order the save lists the units. None when no cell is
// watched twice, so that other saves (and their hashes) are as they were.
TiXmlElement* ambushOrderElement(const GameMap& map) {
    std::vector<Cell*> watched;
    // Ids run from 0 to the player count inclusive, because player 0, the neutral one, exists
    // besides the counted players.
    for (int32_t id = 0; id <= map.playerCount(); ++id)
        for (const PlayerOwned* object : map.player(id)->ownedObjects())
            if (const auto* unit = dynamic_cast<const Unit*>(object))
                watched.insert(watched.end(), unit->ambushCells().begin(), unit->ambushCells().end());
    // Sorting by coordinates and not by pointer keeps the text the same from one run to the next;
    // addresses would make equal states hash differently.
    const auto byPlace = [](const Cell* a, const Cell* b) {
        return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
    };
    std::sort(watched.begin(), watched.end(), byPlace);
    // After the sort, repeats of a cell lie side by side, which std::unique needs to drop them.
    watched.erase(std::unique(watched.begin(), watched.end()), watched.end());
    TiXmlElement* order = nullptr;
    std::vector<Cell*> watchers;
    for (const Cell* cell : watched) {
        const std::span<CellEventListener* const> listeners = cell->listeners();
        // A single listener has no order to keep.
        if (listeners.size() < 2) continue;
        watchers.clear();
        // Watchers are named by the cells they stand on; the reader finds them again on the unit
        // layer there.
        for (CellEventListener* listener : listeners)
            if (const auto* unit = dynamic_cast<const Unit*>(listener); unit && unit->cell())
                watchers.push_back(unit->cell());
        if (watchers.size() != listeners.size()) continue;  // a listener no save can name
        if (!order) order = new TiXmlElement("AmbushOrder");
        auto* entry = new TiXmlElement("W");
        entry->SetAttribute("at", numberList({cell->x(), cell->y()}));
        entry->SetAttribute("by", numberList(cellList(watchers)));
        order->LinkEndChild(entry);
    }
    return order;
}

// Whose turn it is, from the match being played or from a snapshot.
struct TurnFields {
    // Both writeMatchElement overloads fill these by position, so their order matters. The index
    // is the place in the turn order and current is the id of the player acting;
    // checkTurnAgainstPlayers lets them differ only when current is 0.
    int32_t index, current, left, turn;
    bool fog;
};

// The caller owns the returned element. Linked children belong to their parent, so deleting the
// root frees the whole tree.
TiXmlElement* matchElement(const GameMap& map, const TurnFields& turn) {
    auto* match = new TiXmlElement("Match");
    match->SetAttribute("width", map.width());
    match->SetAttribute("height", map.height());
    match->SetAttribute("playercount", map.playerCount());
    match->SetAttribute("index", turn.index);
    match->SetAttribute("current", turn.current);
    match->SetAttribute("left", turn.left);
    match->SetAttribute("turn", turn.turn);
    match->SetAttribute("fog", turn.fog ? 1 : 0);
    // The generator's state has 64 bits, more than an integer attribute holds, so it goes as
    // hexadecimal text.
    match->SetAttribute("random", hex16(map.random().state()));

    auto* players = new TiXmlElement("Players");
    match->LinkEndChild(players);
    // readPlayers insists on exactly this sequence of ids, starting with 0.
    for (int32_t id = 0; id <= map.playerCount(); ++id)
        players->LinkEndChild(playerEntry(*map.player(id)));

    auto* tiles = new TiXmlElement("Tiles");
    auto* buildings = new TiXmlElement("Buildings");
    auto* units = new TiXmlElement("Units");
    // The sections are linked while still empty. Linking keeps the pointer itself and makes no
    // copy, so what the loop below adds to them still ends up in the match.
    match->LinkEndChild(tiles);
    match->LinkEndChild(buildings);
    match->LinkEndChild(units);
    // One entry per column: the terrain kinds (-1 for none) and, where the
    // fog was lifted, the reveal masks, top to bottom.
    std::vector<int32_t> kinds, reveals;
    for (int32_t x = 0; x < map.width(); ++x) {
        kinds.clear();
        reveals.clear();
        bool revealed = false;
        for (int32_t y = 0; y < map.height(); ++y) {
            const Cell& cell = *map.cellAt(x, y);
            const GameObject* terrain = cell.objectAt(terrainLayer);
            // A column of three cells with kinds 5, none and 7 is written as 5 -1 7.
            kinds.push_back(terrain ? terrain->id : -1);
            // The mask is stored as a signed number: one with the top bit set comes out negative,
            // and readTiles casts it back to the same bits.
            reveals.push_back(static_cast<int32_t>(cell.revealMask()));
            revealed = revealed || cell.revealMask() != 0;
            // Buildings and units are listed by column and then by row, so their order in the text
            // depends on where they stand and not on when they were made.
            if (const auto* building = dynamic_cast<const Building*>(cell.objectAt(buildingLayer)))
                buildings->LinkEndChild(buildingEntry(*building));
            if (const auto* unit = dynamic_cast<const Unit*>(cell.objectAt(unitLayer)))
                units->LinkEndChild(unitEntry(*unit));
        }
        auto* column = new TiXmlElement("C");
        column->SetAttribute("x", x);
        column->SetAttribute("kinds", numberList(kinds));
        // One lifted cell is enough to write the whole column: masks 0, 2 and 0 give 0 2 0. A
        // column without any gets no attribute, and its cells then keep the mask of a new map.
        if (revealed) column->SetAttribute("reveal", numberList(reveals));
        tiles->LinkEndChild(column);
    }
    if (TiXmlElement* ambushOrder = ambushOrderElement(map)) match->LinkEndChild(ambushOrder);
    return match;
}

}  // namespace

// Needs a match in play, since the map is used unchecked; matchStateText tests for one first.
// Without a current player, 0 is written. The caller owns the element.
TiXmlElement* writeMatchElement() {
    return matchElement(*currentMap(), {currentPlayerIndex(), currentPlayer() ? currentPlayer()->id() : 0,
                                        playersLeft(), turnNumber(), fogLifted()});
}

// Goes through the same matchElement as the live match, so a snapshot of equal state gives equal
// text. The snapshot's map must be set.
TiXmlElement* writeMatchElement(const MatchSnapshot& snapshot) {
    return matchElement(*snapshot.map, {snapshot.playerIndex, snapshot.currentPlayerId, snapshot.playersLeft,
                                        snapshot.turn, snapshot.fogLifted});
}

namespace {

// Reads one element of the map, refusing with a reason. Everything is
// placed on the new map only; nothing of the match being played is touched.
class MatchReader {
public:
    // Keeps references to both, so they must outlive the reader. The snapshot is filled step by
    // step and is only half done after a failure.
    MatchReader(MatchSnapshot& snapshot, std::string& reason) : snapshot_(snapshot), reason_(reason) {}

    bool read(const TiXmlElement& match);

private:
    // Returns false so that a check can refuse and give its reason in one statement. The callers
    // stop at once, so the reason that remains is that of the first fault.
    bool fail(const std::string& why) {
        reason_ = why;
        return false;
    }
    bool readTiles(const TiXmlElement* tiles);
    bool readOwned(const TiXmlElement& entry, PlayerOwned& object, Cell*& cell, Player*& owner);
    bool readVision(const TiXmlElement& entry, PlayerOwned& object);
    bool readBuildings(const TiXmlElement* buildings);
    bool readUnits(const TiXmlElement* units);
    bool readPlayers(const TiXmlElement* players);
    bool readPile(Player& player, const char* text, Player::PileName pile);
    bool readAmbushOrder(const TiXmlElement* order);
    bool checkTurnAgainstPlayers();

    MatchSnapshot& snapshot_;
    std::string& reason_;
    // Points into the snapshot, which owns the map; read sets it before any of the helpers run.
    GameMap* map_ = nullptr;
    // Vision is put in place once every object stands where it stood.
    struct Vision {
        // The object belongs to the map by then. A null origin with reach 0 stands for an object
        // saved without vision.
        PlayerOwned* object;
        Cell* origin;
        int32_t reach;
    };
    std::vector<Vision> visions_;
    // Ambushes listen once every unit stands: placing one must spring none.
    std::vector<std::pair<Unit*, Unit::TurnState>> turns_;
};

// A missing section counts as an empty one and succeeds. Children are visited whatever their tag
// is called, and the first refusal ends the walk.
template <class Each>
bool forEachEntry(const TiXmlElement* section, Each each) {
    if (!section) return true;
    for (const TiXmlElement* entry = section->FirstChildElement(); entry; entry = entry->NextSiblingElement())
        if (!each(*entry)) return false;
    return true;
}

// The order of steps matters. Players look up their headquarters among the buildings, the turn
// check needs to know who is alive, the ambush order needs the ambushes in place, and vision comes
// last.
bool MatchReader::read(const TiXmlElement& match) {
    int32_t width = 0, height = 0, players = 0;
    if (!readInt(match, "width", width) || !readInt(match, "height", height) || !readInt(match, "playercount", players))
        return fail("the map has no size");
    // Checked before the map is created, so that a damaged size cannot ask for an enormous one.
    if (width < 0 || height < 0 || width > GameMap::maxSide || height > GameMap::maxSide)
        return fail("the map's size is out of range");
    if (players < 1 || players > GameMap::maxPlayingPlayers) return fail("the player count is out of range");
    snapshot_.map = GameMap::create(width, height, players);
    if (!snapshot_.map) return fail("the map cannot be made");
    map_ = snapshot_.map.get();

    MatchSnapshot& s = snapshot_;
    int32_t fog = 0;
    uint64_t random = 0;
    // These go straight into the snapshot, which is harmless because readMatchElement passes a
    // temporary one.
    if (!readInt(match, "index", s.playerIndex) || !readInt(match, "current", s.currentPlayerId) ||
        !readInt(match, "left", s.playersLeft) || !readInt(match, "turn", s.turn) || !readInt(match, "fog", fog) ||
        !readHexNumber(match.Attribute("random"), random))
        return fail("the turn state is missing");
    // The player count itself is a valid id because ids start at 0: with two players 0, 1 and 2
    // pass and 3 is refused. Later lookups by the current id rely on this range.
    if (s.playerIndex < 0 || s.playerIndex > players || s.currentPlayerId < 0 || s.currentPlayerId > players ||
        s.playersLeft < 0 || s.playersLeft > players || s.turn < 0)
        return fail("the turn state is out of range");
    s.fogLifted = fog != 0;
    map_->random().setState(random);

    if (!readTiles(match.FirstChildElement("Tiles"))) return false;
    if (!readBuildings(match.FirstChildElement("Buildings"))) return false;
    if (!readUnits(match.FirstChildElement("Units"))) return false;
    if (!readPlayers(match.FirstChildElement("Players"))) return false;
    if (!checkTurnAgainstPlayers()) return false;
    // Runs only after all units are placed and the players checked. The states are moved out, so
    // the list is spent afterwards.
    for (auto& [unit, turn] : turns_)
        unit->restoreTurnState(std::move(turn));
    if (!readAmbushOrder(match.FirstChildElement("AmbushOrder"))) return false;
    // Also called for objects without a saved origin, with null and 0.
    for (const Vision& vision : visions_)
        vision.object->restoreVision(vision.origin, vision.reach);
    return true;
}

// Columns name their own x, so their order in the file does not matter, and a column left out
// leaves its cells without terrain. One that is present must have a kind for each row, and either
// no masks or just as many.
bool MatchReader::readTiles(const TiXmlElement* tiles) {
    std::vector<int32_t> kinds, reveals;
    return forEachEntry(tiles, [&](const TiXmlElement& column) {
        int32_t x = 0;
        if (!readInt(column, "x", x) || x < 0 || x >= map_->width()) return fail("a column of tiles is off the map");
        if (!readNumberList(column.Attribute("kinds"), kinds) || !readNumberList(column.Attribute("reveal"), reveals) ||
            kinds.size() != static_cast<size_t>(map_->height()) || (!reveals.empty() && reveals.size() != kinds.size()))
            return fail("a column of tiles does not fit the map");
        for (int32_t y = 0; y < map_->height(); ++y) {
            Cell& cell = *map_->cellAt(x, y);
            if (!reveals.empty()) cell.setRevealMask(static_cast<uint32_t>(reveals[static_cast<size_t>(y)]));
            const int32_t kind = kinds[static_cast<size_t>(y)];
            // Any negative kind counts as no terrain, not just the -1 that is written. The mask
            // was already set above, so a cell without terrain keeps it too.
            if (kind < 0) continue;
            // A column given twice shows up here, as a cell that already has its terrain.
            if (cell.objectAt(terrainLayer)) return fail("two columns of tiles at one place");
            if (!map_->placeNewTerrain(kind, x, y)) return fail("a tile of an unknown kind");
        }
        return true;
    });
}

// Fills the object's values and finds its cell and owner but does not place it, because the caller
// still has values to set. Owner 0 is accepted, being a player of the map as well. The kind was
// read before, as it was needed to make the object.
bool MatchReader::readOwned(const TiXmlElement& entry, PlayerOwned& object, Cell*& cell, Player*& owner) {
    int32_t x = 0, y = 0, ownerId = 0;
    if (!readInt(entry, "x", x) || !readInt(entry, "y", y) || !readInt(entry, "owner", ownerId) ||
        !readInt(entry, "health", object.health) || !readInt(entry, "max", object.maxHealth) ||
        !readInt(entry, "defense", object.defense) || !readInt(entry, "sight", object.sight) ||
        !readInt(entry, "cost", object.cost))
        return fail("an object lacks its values");
    cell = map_->cellAt(x, y);
    if (!cell) return fail("an object is on a missing cell");
    owner = map_->player(ownerId);
    if (!owner) return fail("an object's owner is no player of the map");
    return true;
}

// Must come after the object was placed, because its address is kept until the end of read.
bool MatchReader::readVision(const TiXmlElement& entry, PlayerOwned& object) {
    object.visionEnabled = !entry.Attribute("visionoff");
    std::vector<int32_t> vision;
    if (!readNumberList(entry.Attribute("vision"), vision)) return fail("an object's vision is unreadable");
    if (vision.empty()) {
        // Queued even without an origin, so that restoreVision is called for this object as well.
        visions_.push_back({&object, nullptr, 0});
        return true;
    }
    // With any count but 3 the origin stays null, and the test below then stops before it touches
    // the third number.
    Cell* origin = vision.size() == 3 ? map_->cellAt(vision[0], vision[1]) : nullptr;
    if (!origin || vision[2] < 0) return fail("an object's vision is unreadable");
    visions_.push_back({&object, origin, vision[2]});
    return true;
}

// A building gets all its values while the reader still owns it; on a refusal before placing it is
// simply destroyed.
bool MatchReader::readBuildings(const TiXmlElement* buildings) {
    return forEachEntry(buildings, [&](const TiXmlElement& entry) {
        int32_t id = 0;
        if (!readInt(entry, "id", id)) return fail("a building lacks its kind");
        std::unique_ptr<Building> building = createBuilding(id);
        if (!building) return fail("a building of an unknown kind");
        Cell* cell = nullptr;
        Player* owner = nullptr;
        double income = 0;
        if (!readOwned(entry, *building, cell, owner)) return false;
        if (entry.QueryDoubleAttribute("income", &income) != TIXML_SUCCESS) return fail("a building lacks its income");
        building->gloryMod = static_cast<float>(income);
        // Taken before the move, which empties the pointer; the building itself keeps its address
        // under its new owner.
        Building& placed = *building;
        if (!map_->placeOwned(std::move(building), owner->id(), cell->x(), cell->y()))
            return fail("two buildings on one cell");
        return readVision(entry, placed);
    });
}

// Works as readBuildings does, but the turn state is only queued here and restored by read.
bool MatchReader::readUnits(const TiXmlElement* units) {
    return forEachEntry(units, [&](const TiXmlElement& entry) {
        int32_t id = 0;
        if (!readInt(entry, "id", id)) return fail("a unit lacks its kind");
        std::unique_ptr<Unit> unit = createUnit(id);
        if (!unit) return fail("a unit of an unknown kind");
        Cell* cell = nullptr;
        Player* owner = nullptr;
        if (!readOwned(entry, *unit, cell, owner)) return false;
        std::vector<int32_t> stats, turn;
        // The exact counts make the fixed indexes below valid.
        if (!readNumberList(entry.Attribute("stats"), stats) || stats.size() != 9 ||
            !readNumberList(entry.Attribute("turn"), turn) || turn.size() != 4)
            return fail("a unit lacks its values");
        unit->attack = stats[0];
        unit->minRange = stats[1];
        unit->maxRange = stats[2];
        unit->movement = stats[3];
        unit->movementType = stats[4];
        unit->kills = stats[5];
        unit->canBombard = stats[6] != 0;
        unit->canAmbush = stats[7] != 0;
        unit->canCapture = stats[8] != 0;
        Unit::TurnState state;
        // Both attributes are missing for a unit that has neither path nor ambush, which gives
        // empty lists and not a fault.
        if (!readCellList(*map_, entry.Attribute("path"), state.path) ||
            !readCellList(*map_, entry.Attribute("ambush"), state.ambushCells))
            return fail("a unit's path or ambush is on missing cells");
        // The index must be at the last cell of the path or beyond. With a path of four cells, 2
        // is refused because 2 + 1 is less than 4, and 3 passes; with an empty path any index from
        // 0 up passes.
        state.pathIndex = turn[0];
        // A stopped unit keeps its place but drops its path; no unit is ever
        // saved half way along one (it would walk on by itself).
        if (state.pathIndex < 0 || static_cast<size_t>(state.pathIndex) + 1 < state.path.size())
            return fail("a unit's place on its path is out of range");
        state.turnOver = turn[1] != 0;
        state.ambushing = turn[2] != 0;
        state.hasAttacked = turn[3] != 0;
        Unit& placed = *unit;
        if (!map_->placeOwned(std::move(unit), owner->id(), cell->x(), cell->y())) return fail("two units on one cell");
        turns_.push_back({&placed, std::move(state)});
        return readVision(entry, placed);
    });
}

// Cards go to the player one by one in the listed order. An unknown kind stops halfway, with the
// cards already taken left on a map that is then thrown away.
bool MatchReader::readPile(Player& player, const char* text, Player::PileName pile) {
    std::vector<int32_t> ids;
    if (!readNumberList(text, ids)) return fail("a card pile is unreadable");
    // Piles no play could make are refused before a card is made.
    const char* const names[] = {"deck", "hand", "discard pile"};
    // The pile's value is used as an index, so the names must follow the order of PileName.
    const std::string whose = "player " + std::to_string(player.id()) + "'s " + names[static_cast<size_t>(pile)];
    if (pile == Player::PileName::hand && ids.size() > Player::handLimit)
        return fail(whose + " holds more than " + std::to_string(Player::handLimit) + " cards");
    // Counts what earlier piles already gave the player: with 30 cards taken from the deck and 5
    // listed for the hand, 35 is held against the limit.
    if (player.cardCount() + ids.size() > Player::cardLimit)
        return fail(whose + " takes the player's cards over " + std::to_string(Player::cardLimit));
    for (int32_t id : ids) {
        std::unique_ptr<Card> card = createCard(id);
        if (!card) return fail("a card of an unknown kind");
        player.takeCard(std::move(card), pile);
    }
    return true;
}

// The turn state must be one that play can go on from: the count of players
// left is what ends a match, and the player on turn must be able to act.
bool MatchReader::checkTurnAgainstPlayers() {
    const MatchSnapshot& s = snapshot_;
    const int32_t living = livingPlayers(*map_);
    // With three players of whom one is marked defeated, only 2 is accepted here, provided the
    // neutral player is not counted by livingPlayers.
    if (s.playersLeft != living) return fail("the count of players left disagrees with the players");
    // The neutral player may act out of turn (a developer command); anyone
    // else acts only in its own place of the turn order.
    if (s.currentPlayerId != 0 && s.currentPlayerId != s.playerIndex)
        return fail("the player on turn disagrees with the turn order");
    // Once every player is out nobody can act anyway.
    if (living > 0 && !map_->player(s.currentPlayerId)->alive()) return fail("the player on turn is out");
    return true;
}

// Once every ambush listens again (in the order the units were read): the
// saved order of each cell watched twice.
bool MatchReader::readAmbushOrder(const TiXmlElement* order) {
    std::vector<Cell*> at, by;
    std::vector<CellEventListener*> listeners;
    return forEachEntry(order, [&](const TiXmlElement& entry) {
        // The place must be exactly one cell, while the watchers may be any number of cells.
        if (!readCellList(*map_, entry.Attribute("at"), at) || at.size() != 1 ||
            !readCellList(*map_, entry.Attribute("by"), by))
            return fail("the order of the ambushes is unreadable");
        listeners.clear();
        for (const Cell* cell : by) {
            // Placing allows one unit to a cell, so the cell is enough to tell which unit is
            // meant.
            auto* unit = dynamic_cast<Unit*>(cell->objectAt(unitLayer));
            if (!unit) return fail("the order of the ambushes names no unit");
            listeners.push_back(unit);
        }
        // The cell itself judges whether the list fits its listeners; a refusal fails the whole
        // load instead of leaving another order.
        if (!at.front()->orderListeners(listeners))
            return fail("the order of the ambushes disagrees with the ambushes");
        return true;
    });
}

// Entries must carry the ids 0, 1, 2 and so on without gaps or repeats. With a player count of 2
// that makes three entries, and the count is checked again after the loop because a file may end
// too early or lack the section altogether.
bool MatchReader::readPlayers(const TiXmlElement* players) {
    int32_t expected = 0;
    const bool read = forEachEntry(players, [&](const TiXmlElement& entry) {
        int32_t id = 0, alive = 1;
        Player* player = map_->player(expected);
        if (!player || !readInt(entry, "id", id) || id != expected)
            return fail("the players disagree with the map's player count");
        ++expected;
        if (!readInt(entry, "glory", player->glory) || !readInt(entry, "alive", alive))
            return fail("a player lacks its glory");
        if (!alive) player->markDefeated();
        // No attribute means a human seat; an unknown level name is refused and not replaced by a
        // default.
        if (const char* level = entry.Attribute("computer")) {
            player->seat.computer = true;
            if (!computerLevelFromName(level, player->seat.level)) return fail("a player's seat is unreadable");
        }
        std::vector<int32_t> hq;
        if (!readNumberList(entry.Attribute("hq"), hq) || (hq.size() != 0 && hq.size() != 2))
            return fail("a player's headquarters is unreadable");
        if (hq.size() == 2) {
            Cell* cell = map_->cellAt(hq[0], hq[1]);
            // The place must hold an object on the building layer that belongs to this very
            // player, so a wrong cell cannot hand over someone else's building.
            auto* building = cell ? dynamic_cast<PlayerOwned*>(cell->objectAt(buildingLayer)) : nullptr;
            if (!building || building->owner() != player) return fail("a player's headquarters is not its building");
            player->setHeadquarters(building);
        }
        // The first pile that fails stops the others, so its reason is kept.
        return readPile(*player, entry.Attribute("deck"), Player::PileName::deck) &&
               readPile(*player, entry.Attribute("hand"), Player::PileName::hand) &&
               readPile(*player, entry.Attribute("discard"), Player::PileName::discardPile);
    });
    if (!read) return false;
    if (expected != map_->playerCount() + 1) return fail("the players disagree with the map's player count");
    return true;
}

}  // namespace

// Reads into a snapshot of its own, so the caller's stays untouched on failure and only the reason
// changes. The fields are taken over one by one: a new field of MatchSnapshot that the reader
// fills must be added here too.
bool readMatchElement(const TiXmlElement& match, MatchSnapshot& snapshot, std::string& reason) {
    MatchSnapshot made;
    if (!MatchReader(made, reason).read(match)) return false;
    snapshot.map = std::move(made.map);
    snapshot.playerIndex = made.playerIndex;
    snapshot.currentPlayerId = made.currentPlayerId;
    snapshot.playersLeft = made.playersLeft;
    snapshot.turn = made.turn;
    snapshot.fogLifted = made.fogLifted;
    return true;
}

TiXmlElement* writeRecordElement(const MatchRecord& record) {
    auto* element = new TiXmlElement("Record");
    auto* start = new TiXmlElement("Start");
    element->LinkEndChild(start);
    // The start is kept as text; parsing it makes it a proper child element instead of escaped
    // text within an attribute or node.
    TiXmlDocument startDocument;
    startDocument.Parse(record.start.c_str());
    // Inserting copies the element, which is needed because the parsed document dies with this
    // function. If the text holds no element, Start stays empty and readRecordElement refuses the
    // record.
    if (const TiXmlElement* match = startDocument.FirstChildElement()) start->InsertEndChild(*match);
    for (const Action& action : record.actions) {
        auto* entry = new TiXmlElement("A");
        entry->SetAttribute("kind", actionKindName(action.kind));
        entry->SetAttribute("player", action.player);
        // Five numbers in fixed order: the place, the target and the value, as readRecordElement
        // takes them apart.
        entry->SetAttribute("at", numberList({action.x, action.y, action.targetX, action.targetY, action.value}));
        if (!action.text.empty()) entry->SetAttribute("text", action.text);
        element->LinkEndChild(entry);
    }
    return element;
}

// Fills the output as it goes and appends to its actions without clearing them, so it expects an
// empty record, and one that is to be dropped when false comes back.
bool readRecordElement(const TiXmlElement& record, MatchRecord& out, std::string& reason) {
    const TiXmlElement* start = record.FirstChildElement("Start");
    const TiXmlElement* match = start ? start->FirstChildElement("Match") : nullptr;
    if (!match) {
        reason = "the record has no start";
        return false;
    }
    // Printed again by the function that matchStateText uses, so the layout of the file does not
    // enter the start text.
    out.start = elementText(*match);
    for (const TiXmlElement* entry = record.FirstChildElement("A"); entry; entry = entry->NextSiblingElement("A")) {
        Action action;
        std::vector<int32_t> at;
        const char* kind = entry->Attribute("kind");
        if (!kind || !actionKindFromName(kind, action.kind) || !readInt(*entry, "player", action.player) ||
            !readNumberList(entry->Attribute("at"), at) || at.size() != 5) {
            reason = "an action of the record is unreadable";
            return false;
        }
        action.x = at[0];
        action.y = at[1];
        action.targetX = at[2];
        action.targetY = at[3];
        action.value = at[4];
        // A missing text is normal, since empty ones are not written, and leaves the action's text
        // as it was made.
        if (const char* text = entry->Attribute("text")) action.text = text;
        out.actions.push_back(std::move(action));
    }
    return true;
}

// Always 16 digits, padded with zeros, plus the closing null: 255 gives 00000000000000ff.
std::string hex16(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

// Stream printing leaves out indentation and line breaks. The state hash reads this text, so a
// change of print settings would change the hashes.
std::string elementText(const TiXmlElement& element) {
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.CStr();
}

}  // namespace varnholt
