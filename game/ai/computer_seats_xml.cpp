/*
 * Turns what the computer players remember into XML elements and back again. Writing goes down a
 * tree: writeComputersElement hands each seat to seatEntry, which calls turnEntry, which calls
 * fieldEntry, and lists of numbers are packed flat into single attributes. Reading follows the
 * same tree through MemoryReader, which checks ranges and list lengths before it narrows numbers
 * to the memory's own types. The two sides must change together, since names, group sizes and the
 * order within a group are fixed only by the code on each side.
 */
#include "game/ai/computer_seats_xml.h"

#include <limits>

#include "game/map/game_map.h"
#include "game/match/match_state_xml.h"
#include "game/match/save_numbers.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

namespace {

using Place = ComputerMemory::Place;

// An empty list writes no attribute at all, so on reading a list's name may be missing without the
// element being damaged.
void setList(TiXmlElement& element, const char* name, const std::vector<int64_t>& numbers) {
    if (!numbers.empty()) element.SetAttribute(name, numberText(numbers));
}

// Copies a list of narrower numbers, such as card indices or one-byte flags, into the 64-bit list
// that setList takes.
template <class Number>
std::vector<int64_t> widened(const std::vector<Number>& numbers) {
    return std::vector<int64_t>(numbers.begin(), numbers.end());
}

// Each goal becomes three numbers in a row, so goals (3, 4, 0) and (5, 1, 2) give 3, 4, 0, 5, 1,
// 2. MemoryReader::field cuts the list up again by threes, so the order here is part of the
// format. The new element belongs to the caller until it is linked under a parent, which then owns
// it.
TiXmlElement* fieldEntry(const GoalFields::MadeField& field) {
    auto* entry = new TiXmlElement("Field");
    entry->SetAttribute("group", field.group);
    entry->SetAttribute("swept", field.swept ? 1 : 0);
    entry->SetAttribute("type", field.movementType);
    entry->SetAttribute("captures", field.captures ? 1 : 0);
    std::vector<int64_t> goals;
    for (const GoalFields::Goal& goal : field.goals)
        goals.insert(goals.end(), {goal.x, goal.y, goal.headStart});
    setList(*entry, "goals", goals);
    return entry;
}

// Writes the plain counters always, but the view only if one was made. The fields are linked in
// list order and read back in document order, so their order survives a save.
TiXmlElement* turnEntry(const ComputerMemory::Turn& turn) {
    auto* entry = new TiXmlElement("Turn");
    entry->SetAttribute("actions", turn.actions);
    entry->SetAttribute("drawn", turn.cardsDrawn ? 1 : 0);
    // A 64-bit count, written as text because TinyXML's whole-number attributes take only an int.
    entry->SetAttribute("seen", std::to_string(turn.actionsSeen));
    setList(*entry, "tried", widened(turn.triedCards));
    entry->SetAttribute("suspects", placeText(turn.suspects));
    entry->SetAttribute("done", placeText(turn.doneUnits));
    std::vector<int64_t> unitActions;
    for (const auto& [place, count] : turn.unitActions)
        unitActions.insert(unitActions.end(), {place.first, place.second, count});
    setList(*entry, "unitactions", unitActions);
    // The presence of the View element is itself the flag: MemoryReader::view sets viewMade as
    // soon as it is called for one.
    if (turn.viewMade) {
        auto* view = new TiXmlElement("View");
        view->SetAttribute("own", placeText(turn.viewOwnCells));
        view->SetAttribute("ownchanged", turn.ownChanged ? 1 : 0);
        view->SetAttribute("otherschanged", turn.othersChanged ? 1 : 0);
        // The done marks and the first undone index mean something only beside an order. The
        // reader likewise stops before "firstundone" when the order it read is empty.
        if (!turn.order.empty()) {
            view->SetAttribute("order", placeText(turn.order));
            setList(*view, "orderdone", widened(turn.orderDone));
            view->SetAttribute("firstundone", turn.firstUndone);
        }
        entry->LinkEndChild(view);
    }
    for (const GoalFields::MadeField& field : turn.fields)
        entry->LinkEndChild(fieldEntry(field));
    return entry;
}

TiXmlElement* seatEntry(int32_t id, const ComputerMemory& memory) {
    auto* entry = new TiXmlElement("Seat");
    entry->SetAttribute("player", id);
    // The generator's 64 bits are written as hexadecimal text, as an int attribute could not hold
    // them. Losing a bit would make the loaded player choose differently from the saved one.
    entry->SetAttribute("random", hex16(memory.random));
    // Saved by name, so the number behind a kind may change without breaking a save, but a name
    // may not: reading refuses one that actionKindFromName does not know.
    entry->SetAttribute("last", actionKindName(memory.lastKind));
    for (const auto& [player, places] : memory.coverSeen) {
        auto* cover = new TiXmlElement("Cover");
        cover->SetAttribute("player", player);
        cover->SetAttribute("cells", placeText(places));
        entry->LinkEndChild(cover);
    }
    if (!memory.sightings.empty()) {
        // Six numbers an enemy: x, y, kind, owner, health, turn.
        std::vector<int64_t> numbers;
        for (const Sighting& s : memory.sightings)
            numbers.insert(numbers.end(), {s.x, s.y, s.kind, s.owner, s.health, s.turn});
        auto* seen = new TiXmlElement("Seen");
        setList(*seen, "enemies", numbers);
        entry->LinkEndChild(seen);
    }
    // Without a turn under way no element is written, and on reading its absence leaves
    // memory.turn empty.
    if (memory.turn) entry->LinkEndChild(turnEntry(*memory.turn));
    return entry;
}

// Reads the parts of a memory, each refusing with the reason.
class MemoryReader {
public:
    // Both sides are widened before they are multiplied, so the product is worked out in size_t.
    // The count then limits how long the lists in a save may be. The map and the reason are kept
    // by reference and must outlive the reader.
    MemoryReader(const GameMap& map, std::string& reason)
        : map_(map), cells_(static_cast<size_t>(map.width()) * static_cast<size_t>(map.height())), reason_(reason) {}

    bool seat(const TiXmlElement& entry, int32_t& id, ComputerMemory& memory);

private:
    // Returns false so that a check can set the reason and refuse in one expression. Calling it
    // twice on the way out does no harm, since the text is the same.
    bool fail() {
        reason_ = "a computer player's memory is unreadable";
        return false;
    }
    bool integer(const TiXmlElement& entry, const char* name, int64_t low, int64_t high, int64_t& value);
    bool flag(const TiXmlElement& entry, const char* name, bool& value);
    bool places(const TiXmlElement& entry, const char* name, std::vector<Place>& out);
    bool numbers(const TiXmlElement& entry, const char* name, size_t group, size_t most, int64_t low, int64_t high,
                 std::vector<int64_t>& out);
    bool turn(const TiXmlElement& entry, ComputerMemory::Turn& turn);
    bool view(const TiXmlElement& entry, ComputerMemory::Turn& turn);
    bool field(const TiXmlElement& entry, GoalFields::MadeField& field);

    const GameMap& map_;
    size_t cells_;
    std::string& reason_;
};

// Reads exactly one number within low and high, both included. A missing attribute, an empty one
// or a second number is refused, and value is written only on success, so a caller's default
// stands after a failure.
bool MemoryReader::integer(const TiXmlElement& entry, const char* name, int64_t low, int64_t high, int64_t& value) {
    std::vector<int64_t> read;
    if (!entry.Attribute(name) || !readNumbers(entry.Attribute(name), read, 1) || read.size() != 1 || read[0] < low ||
        read[0] > high)
        return fail();
    value = read[0];
    return true;
}

bool MemoryReader::flag(const TiXmlElement& entry, const char* name, bool& value) {
    int64_t read = 0;
    if (!integer(entry, name, 0, 1, read)) return false;
    value = read != 0;
    return true;
}

bool MemoryReader::places(const TiXmlElement& entry, const char* name, std::vector<Place>& out) {
    return readPlaces(entry.Attribute(name), map_, out) || fail();
}

// Here `most` counts groups, not numbers: six numbers a sighting on a map of 100 cells allows 600.
// A length that is not a whole number of groups is refused, so the loops that step by the group
// size cannot run past the end. The bounds apply alike to each number, whatever its place in the
// group.
bool MemoryReader::numbers(const TiXmlElement& entry, const char* name, size_t group, size_t most, int64_t low,
                           int64_t high, std::vector<int64_t>& out) {
    if (!readNumbers(entry.Attribute(name), out, most * group) || out.size() % group != 0) return fail();
    for (const int64_t n : out)
        if (n < low || n > high) return fail();
    return true;
}

// Expects a fresh memory, because covers and sightings are appended to what is there. After a
// false return the memory may be half filled and must be dropped.
bool MemoryReader::seat(const TiXmlElement& entry, int32_t& id, ComputerMemory& memory) {
    int64_t player = 0;
    const char* last = entry.Attribute("last");
    if (!integer(entry, "player", 0, map_.playerCount(), player) ||
        !readHexNumber(entry.Attribute("random"), memory.random) || !last || !actionKindFromName(last, memory.lastKind))
        return fail();
    id = static_cast<int32_t>(player);
    for (const TiXmlElement* cover = entry.FirstChildElement("Cover"); cover;
         cover = cover->NextSiblingElement("Cover")) {
        int64_t coverPlayer = 0;
        std::vector<Place> cells;
        if (!integer(*cover, "player", 0, map_.playerCount(), coverPlayer) || !places(*cover, "cells", cells))
            return false;
        // A second Cover for the same player is refused, so each player has one list at most.
        for (const auto& [earlier, unused] : memory.coverSeen)
            if (earlier == coverPlayer) return fail();
        memory.coverSeen.emplace_back(static_cast<int32_t>(coverPlayer), std::move(cells));
    }
    if (const TiXmlElement* seen = entry.FirstChildElement("Seen")) {
        std::vector<int64_t> read;
        // The upper bound is what makes the casts to int32_t below lossless.
        constexpr int64_t most = std::numeric_limits<int32_t>::max();
        if (!numbers(*seen, "enemies", 6, cells_, 0, most, read)) return false;
        for (size_t i = 0; i < read.size(); i += 6) {
            Sighting s{static_cast<int32_t>(read[i]),     static_cast<int32_t>(read[i + 1]),
                       static_cast<int32_t>(read[i + 2]), static_cast<int32_t>(read[i + 3]),
                       static_cast<int32_t>(read[i + 4]), static_cast<int32_t>(read[i + 5])};
            // The general bounds only kept the numbers from being negative or too large; the cell
            // must also lie on this map and the owner be one of its players or 0.
            if (!map_.cellAt(s.x, s.y) || s.owner > map_.playerCount()) return fail();
            memory.sightings.push_back(s);
        }
    }
    const TiXmlElement* turnElement = entry.FirstChildElement("Turn");
    if (!turnElement) return true;
    // The turn is made before it is read, so it exists even if reading it fails; the false result
    // is what tells the caller.
    return turn(*turnElement, memory.turn.emplace());
}

bool MemoryReader::turn(const TiXmlElement& entry, ComputerMemory::Turn& turn) {
    int64_t actions = 0;
    std::vector<int64_t> tried, unitActions;
    // One more than actionsPerTurn is still accepted. The narrower lists are read into 64-bit ones
    // first and copied over only when the whole condition has held.
    if (!integer(entry, "actions", 0, ComputerPlayer::actionsPerTurn + 1, actions) ||
        !flag(entry, "drawn", turn.cardsDrawn) ||
        !integer(entry, "seen", 0, std::numeric_limits<int64_t>::max(), turn.actionsSeen) ||
        !numbers(entry, "tried", 1, 64, 0, std::numeric_limits<int32_t>::max(), tried) ||
        !places(entry, "suspects", turn.suspects) || !places(entry, "done", turn.doneUnits) ||
        !numbers(entry, "unitactions", 3, cells_, 0, std::numeric_limits<int32_t>::max(), unitActions))
        return false;
    turn.actions = static_cast<int32_t>(actions);
    for (const int64_t index : tried)
        turn.triedCards.push_back(static_cast<int32_t>(index));
    for (size_t i = 0; i < unitActions.size(); i += 3)
        turn.unitActions.push_back({{static_cast<int32_t>(unitActions[i]), static_cast<int32_t>(unitActions[i + 1])},
                                    static_cast<int32_t>(unitActions[i + 2])});
    // A missing View is no error and leaves viewMade as it was; only one that is present and
    // unreadable refuses the turn.
    if (const TiXmlElement* viewElement = entry.FirstChildElement("View"); viewElement && !view(*viewElement, turn))
        return false;
    size_t fields = 0;
    for (const TiXmlElement* fieldElement = entry.FirstChildElement("Field"); fieldElement;
         fieldElement = fieldElement->NextSiblingElement("Field")) {
        // Two per kind of unit: a movement type, and whether it captures.
        if (++fields > 16) return fail();
        if (!field(*fieldElement, turn.fields.emplace_back())) return false;
    }
    return true;
}

bool MemoryReader::view(const TiXmlElement& entry, ComputerMemory::Turn& turn) {
    turn.viewMade = true;
    std::vector<int64_t> orderDone;
    if (!places(entry, "own", turn.viewOwnCells) || !flag(entry, "ownchanged", turn.ownChanged) ||
        !flag(entry, "otherschanged", turn.othersChanged) || !places(entry, "order", turn.order) ||
        !numbers(entry, "orderdone", 1, cells_, 0, 1, orderDone))
        return false;
    for (const int64_t done : orderDone)
        turn.orderDone.push_back(static_cast<uint8_t>(done));
    if (turn.order.empty()) return true;
    int64_t firstUndone = 0;
    // The bound is the order's size, not the last index: with three entries 0 to 3 pass, and 3
    // stands past them all.
    if (!integer(entry, "firstundone", 0, static_cast<int64_t>(turn.order.size()), firstUndone)) return false;
    turn.firstUndone = static_cast<int32_t>(firstUndone);
    return true;
}

// The movement type may be any 32-bit number, negative ones included, while the group and the
// goals' numbers must be 0 or more. On 100 cells up to 400 goals are taken, which is 1200 numbers.
bool MemoryReader::field(const TiXmlElement& entry, GoalFields::MadeField& field) {
    int64_t group = 0, type = 0;
    std::vector<int64_t> goals;
    if (!integer(entry, "group", 0, std::numeric_limits<int32_t>::max(), group) || !flag(entry, "swept", field.swept) ||
        !integer(entry, "type", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), type) ||
        !flag(entry, "captures", field.captures) ||
        // A goal per cell for each thing worth going for that can be there.
        !numbers(entry, "goals", 3, 4 * cells_, 0, std::numeric_limits<int32_t>::max(), goals))
        return false;
    field.group = static_cast<int32_t>(group);
    field.movementType = static_cast<int32_t>(type);
    for (size_t i = 0; i < goals.size(); i += 3)
        field.goals.push_back(
            {static_cast<int32_t>(goals[i]), static_cast<int32_t>(goals[i + 1]), static_cast<int32_t>(goals[i + 2])});
    return true;
}

}  // namespace

TiXmlElement* writeComputersElement() {
    const std::map<int32_t, ComputerPlayer>& seats = computerSeats();
    if (seats.empty()) return nullptr;
    auto* computers = new TiXmlElement("Computers");
    for (const auto& [id, computer] : seats)
        computers->LinkEndChild(seatEntry(id, computer.memory()));
    return computers;
}

bool readComputersElement(const TiXmlElement& computers, GameMap& map, int32_t currentPlayerId, size_t recordSize,
                          RecalledSeats& seats, std::string& reason) {
    MemoryReader reader(map, reason);
    for (const TiXmlElement* entry = computers.FirstChildElement("Seat"); entry;
         entry = entry->NextSiblingElement("Seat")) {
        int32_t id = 0;
        ComputerMemory memory;
        // The order matters: a memory is handed on only once it has been read whole. The first
        // seat that fails ends the reading, with the reason set by whichever call refused.
        if (!reader.seat(*entry, id, memory) ||
            !recallComputerSeat(seats, id, memory, map, currentPlayerId, recordSize, reason))
            return false;
    }
    return true;
}

}  // namespace varnholt
