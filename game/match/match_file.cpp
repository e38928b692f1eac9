/*
 * Writes the match in place to an XML save and reads one back, with an autosave that can check
 * itself. Saving builds one document holding the match, its record, the order of owned objects
 * and, where there are any, the computer players' memories. Loading checks the document's root
 * first, then reads those parts into a snapshot that replaces the running match once all of them
 * have been read. A hash of the loaded definitions ties a save to the rules it was made under. The
 * save folder must be set before relative names or the autosave lead anywhere.
 */
#include "game/match/match_file.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "corvane/console.h"
#include "corvane/user_folders.h"
#include "corvane/xml_file.h"
#include "game/ai/computer_seats_xml.h"
#include "game/definitions/definition_tables.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/match/match_state_xml.h"
#include "game/match/owned_order_xml.h"

namespace varnholt {

namespace {

// Empty until setSaveFolder is called, which means there is no save folder: relative names then
// resolve to an empty path, and nothing is autosaved to disk.
std::string folder;

constexpr const char* autosaveName = "autosave.xml";

// FNV-1a: small, fast and the same everywhere.
class Fnv {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            // The exclusive or comes before the multiplication, which makes this the 1a variant.
            // The product wraps at 64 bits, as unsigned arithmetic does. Changing either step
            // changes the identity that existing saves carry.
            hash_ ^= bytes[i];
            hash_ *= 0x100000001B3ull;
        }
    }
    void add(const std::string& text) {
        add(text.data(), text.size());
        add(int64_t{-1});  // ends the text: "ab"+"c" is not "a"+"bc"
    }
    // Feeds a fixed eight bytes, lowest first, so the result doesn't depend on the machine's byte
    // order, and neighbouring numbers can't run together. 258 goes in as 2, 1 and six zeros. The
    // cast to unsigned gives negative values a plain bit pattern to shift: -1 becomes eight bytes
    // of 255.
    void add(int64_t value) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i));
        add(bytes, sizeof bytes);
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Needs a match in place, since it dereferences currentMap(); callers check that first.
// LinkEndChild hands each new element to the document, which frees them all, so nothing is deleted
// here.
void buildSave(TiXmlDocument& document) {
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    auto* root = new TiXmlElement("VarnholtSave");
    document.LinkEndChild(root);
    root->SetAttribute("version", saveFileVersion);
    root->SetAttribute("definitions", hex16(definitionsIdentity()));
    root->LinkEndChild(writeMatchElement());
    root->LinkEndChild(writeRecordElement(matchRecord()));
    root->LinkEndChild(writeOwnedOrderElement(*currentMap()));
    if (TiXmlElement* computers = writeComputersElement()) root->LinkEndChild(computers);
}

// What a save holds beside the match and its record, taken up for the loaded
// map before it is put in place: the order of the players' lists, and the
// computer players' memories. Saves made before either was kept have none.
bool readBesideMatch(const SaveParts& parts, MatchSnapshot& snapshot, RecalledSeats& seats, std::string& reason) {
    // The match element must still belong to its parsed document, because its siblings are found
    // through the parent. The snapshot must already hold the map, the current player and the
    // record: the calls below use all three, so this comes after the match and record have been
    // read.
    const TiXmlNode& root = *parts.match->Parent();
    if (const TiXmlElement* owned = root.FirstChildElement("Owned");
        owned && !readOwnedOrderElement(*owned, *snapshot.map, reason))
        return false;
    const TiXmlElement* computers = root.FirstChildElement("Computers");
    return !computers || readComputersElement(*computers, *snapshot.map, snapshot.currentPlayerId,
                                              snapshot.record.actions.size(), seats, reason);
}

}  // namespace

// Folds the definitions into one number in a fixed order of tables and fields. Adding, removing or
// reordering a field here gives another number for the same definitions, and findSaveParts then
// refuses the saves made before.
uint64_t definitionsIdentity() {
    Fnv fnv;
    for (const auto& [id, unit] : unitDefinitions()) {
        fnv.add(id);
        fnv.add(unit.name);
        for (int32_t value : {unit.attack, unit.defense, unit.minRange, unit.maxRange, unit.health, unit.movement,
                              unit.movementType, unit.cost, unit.sight, unit.ambushes, unit.captures, unit.bombards})
            fnv.add(value);
    }
    for (const auto& [id, terrain] : terrainDefinitions()) {
        fnv.add(id);
        fnv.add(terrain.name);
        fnv.add(terrain.defense);
        fnv.add(terrain.grantsCover);
        for (int32_t cost : terrain.movementCosts)
            fnv.add(cost);
    }
    for (const auto& [id, building] : buildingDefinitions()) {
        fnv.add(id);
        fnv.add(building.name);
        for (int32_t value : {building.defense, building.gloryMod, building.health})
            fnv.add(value);
        for (int32_t unit : building.production)
            fnv.add(unit);
    }
    for (const auto& [id, card] : cardDefinitions()) {
        fnv.add(id);
        fnv.add(card.name);
        fnv.add(card.purchaseCost);
        fnv.add(card.playCost);
        fnv.add(static_cast<int64_t>(card.effects.size()));
    }
    return fnv.value();
}

std::string matchStateText() {
    if (!currentMap()) return {};
    // The element is linked to no document, so it is owned and freed here.
    std::unique_ptr<TiXmlElement> match(writeMatchElement());
    return elementText(*match);
}

// Without a match this hashes the empty text, which still gives a fixed number rather than an
// error.
uint64_t matchStateHash() {
    Fnv fnv;
    fnv.add(matchStateText());
    return fnv.value();
}

std::string stateHashLine() { return "State hash: " + hex16(matchStateHash()); }

void setSaveFolder(const std::string& saves) { folder = saves; }
const std::string& saveFolder() { return folder; }

std::string defaultSaveFolder(const std::string& saveDirOption) {
    if (!saveDirOption.empty()) return saveDirOption;
    // The player's own folder, the one "savemap" uses for maps when the game
    // is installed; saves go there whether or not --data names the data.
    return corvane::xdgUserFoldersFromEnvironment("varnholt").saves.string();
}

// Gives an empty path when a relative name has no folder to go to; saveMatch and openSaveFile both
// treat that as failure. Otherwise it also creates the folder, even when the caller means to load.
std::string savePath(const std::string& name) {
    if (std::filesystem::path(name).is_absolute()) return name;
    // No save folder (a test, a tool): relative names go nowhere rather than
    // into the working folder, which is the data folder.
    if (folder.empty()) return {};
    // A folder that cannot be made shows when the file cannot be written.
    std::string error;
    corvane::makePrivateFolder(folder, error);
    return (std::filesystem::path(folder) / name).string();
}

bool saveMatch(const std::string& path) {
    // A save is stamped with the identity of the definitions loaded now. After a replacement that
    // stamp would not match the objects in play, so nothing is written.
    if (!currentMap() || path.empty() || definitionsReplacedDuringMatch()) return false;
    TiXmlDocument document;
    buildSave(document);
    return corvane::writeXmlFileReplacing(document, path) == corvane::XmlWriteResult::written;
}

namespace {

// The parts of a parsed save, once it is known to be one this game can read.
bool findSaveParts(const TiXmlDocument& document, SaveParts& parts, std::string& reason) {
    const TiXmlElement& root = *document.FirstChildElement();
    int version = 0;
    if (std::string(root.Value()) != "VarnholtSave" || root.QueryIntAttribute("version", &version) != TIXML_SUCCESS) {
        reason = "it is no save file";
        return false;
    }
    // Older versions pass, so the readers have to cope with parts those saves lack. Checking this
    // before the definitions gives a newer save the more useful reason.
    if (version > saveFileVersion) {
        reason = "it was made by a newer version of the game";
        return false;
    }
    const char* definitions = root.Attribute("definitions");
    if (!definitions || definitions != hex16(definitionsIdentity())) {
        reason = "it was made with other definitions";
        return false;
    }
    parts.match = root.FirstChildElement("Match");
    parts.record = root.FirstChildElement("Record");
    if (!parts.match || !parts.record) {
        reason = "it is no complete save file";
        return false;
    }
    return true;
}

bool checkingSaves =
#ifdef VARNHOLT_CHECK_SAVES
    true;
#else
    false;
#endif
// Holds the first fault found until takeSaveCheckFault empties it; later faults are neither stored
// nor printed meanwhile.
std::string saveCheckFault;

// Reads the save back, from the file or else from the text it would hold,
// as loading would, and compares what it holds with the match.
std::string readBackFault(const std::string& path) {
    TiXmlDocument document;
    if (!path.empty()) {
        if (!corvane::loadXmlFile(path, document)) return "the autosave cannot be read";
    } else {
        TiXmlDocument written;
        buildSave(written);
        TiXmlPrinter printer;
        written.Accept(&printer);
        if (printer.Size() > corvane::maxXmlFileBytes) return "the save is too large to be read";
        document.Parse(printer.CStr(), nullptr, TIXML_ENCODING_LEGACY);
        if (document.Error()) return "the save cannot be parsed";
    }
    SaveParts parts;
    MatchSnapshot snapshot;
    RecalledSeats seats;
    std::string reason;
    // The order matters: each reader runs only if the one before succeeded, and readBesideMatch
    // uses the map and the actions the earlier two filled in.
    if (!findSaveParts(document, parts, reason) || !readMatchElement(*parts.match, snapshot, reason) ||
        !readRecordElement(*parts.record, snapshot.record, reason) || !readBesideMatch(parts, snapshot, seats, reason))
        return "the save does not load: " + reason;
    // Writes the loaded snapshot out again and compares the two texts, so a value lost or altered
    // on the way shows up without comparing objects one by one. The computers' memories are read
    // but not compared.
    const std::unique_ptr<TiXmlElement> loaded(writeMatchElement(snapshot));
    if (elementText(*loaded) != matchStateText()) return "the save loads as another state";
    if (snapshot.record.start != matchRecord().start || snapshot.record.actions != matchRecord().actions)
        return "the save loads with another record";
    return {};
}

}  // namespace

bool openSaveFile(const std::string& path, TiXmlDocument& document, SaveParts& parts, std::string& reason) {
    if (path.empty() || !corvane::loadXmlFile(path, document)) {
        // The error code overload keeps a failed lookup from throwing. An empty path counts as a
        // file that does not exist.
        std::error_code error;
        reason = std::filesystem::exists(path, error) ? "it is no readable save file" : "there is no such file";
        return false;
    }
    return findSaveParts(document, parts, reason);
}

bool loadMatch(const std::string& path, std::string& reason) {
    TiXmlDocument document;
    SaveParts parts;
    if (!openSaveFile(path, document, parts, reason)) return false;
    MatchSnapshot snapshot;
    RecalledSeats seats;
    if (!readMatchElement(*parts.match, snapshot, reason) ||
        !readRecordElement(*parts.record, snapshot.record, reason) || !readBesideMatch(parts, snapshot, seats, reason))
        return false;
    // Every failure has returned by now, so a bad save leaves the running match as it was. The
    // seats were read against the snapshot's map and are handed over once that map is in place.
    resumeMatch(std::move(snapshot));
    adoptComputerSeats(std::move(seats));
    return true;
}

void saveGameCommand(const std::string& name) {
    // The name is tested first because an empty one would resolve to the folder itself.
    if (name.empty() || !currentMap() || !saveMatch(savePath(name))) {
        corvane::consolePrint("Failed to save game " + name + ".");
        return;
    }
    corvane::consolePrint("Saved game " + name + ".");
}

void loadGameCommand(const std::string& name) {
    std::string reason;
    if (!loadMatch(savePath(name), reason)) {
        corvane::consolePrint("Failed to load game " + name + ": " + reason + ".");
        return;
    }
    corvane::consolePrint("Loaded game " + name + ".");
}

std::string autosavePath() { return folder.empty() ? std::string() : savePath(autosaveName); }

void autosaveMatch() {
    if (!currentMap()) return;
    if (definitionsReplacedDuringMatch()) {
        if (!folder.empty()) corvane::consolePrint("Not saved: the definitions were replaced during the match.");
        return;
    }
    // Stays false without a save folder, which is no failure: no message is printed, and with
    // checks on an empty path makes readBackFault test the save in memory instead.
    const bool written = !folder.empty() && saveMatch(autosavePath());
    if (!folder.empty() && !written) corvane::consolePrint("Failed to save game autosave.xml.");
    // Only what was written is checked (or, without a save folder, what would be).
    if (!checkingSaves || (!folder.empty() && !written)) return;
    // Every save the game writes must load again as the same match.
    const std::string fault = readBackFault(written ? autosavePath() : std::string());
    if (fault.empty() || !saveCheckFault.empty()) return;
    saveCheckFault = "Turn " + std::to_string(turnNumber()) + ": " + fault + ".";
    corvane::consolePrint("Save check failed: " + saveCheckFault);
}

// Returns the previous setting, so a caller can put it back afterwards.
bool setSaveChecks(bool on) { return std::exchange(checkingSaves, on); }

std::string takeSaveCheckFault() { return std::exchange(saveCheckFault, std::string()); }

void removeAutosave() {
    if (folder.empty()) return;
    std::error_code error;
    // Builds the path directly instead of through savePath, which would create the folder. A
    // missing file is no error, and other failures are ignored.
    std::filesystem::remove(std::filesystem::path(folder) / autosaveName, error);
}

bool autosaveExists() {
    if (folder.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(folder) / autosaveName, error);
}

}  // namespace varnholt
