#include "game/saves/save_file.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "corvane/console.h"
#include "corvane/user_folders.h"
#include "corvane/xml_file.h"
#include "game/ai/computer_seats_xml.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/match/match_keeper.h"
#include "game/match/match_state.h"
#include "game/match/match_state_xml.h"
#include "game/match/owned_order_xml.h"
#include "game/match/save_document.h"
#include "game/saves/save_folder.h"

namespace varnholt {

namespace {

constexpr const char* autosaveName = "autosave.xml";

void buildSave(TiXmlDocument& document) {
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    TiXmlElement* root = newSaveRoot();
    document.LinkEndChild(root);
    root->LinkEndChild(writeMatchElement());
    root->LinkEndChild(writeRecordElement(matchRecord()));
    root->LinkEndChild(writeOwnedOrderElement(*currentMap()));
    if (TiXmlElement* computers = writeComputersElement()) root->LinkEndChild(computers);
}

// What a save holds beside the match and its record, taken up for the loaded
// map before it is put in place: the order of the players' lists, and the
// computer players' memories. Saves made before either was kept have none.
bool readBesideMatch(const SaveParts& parts, MatchSnapshot& snapshot, RecalledSeats& seats, std::string& reason) {
    const TiXmlNode& root = *parts.match->Parent();
    if (const TiXmlElement* owned = root.FirstChildElement("Owned");
        owned && !readOwnedOrderElement(*owned, *snapshot.map, reason))
        return false;
    const TiXmlElement* computers = root.FirstChildElement("Computers");
    return !computers || readComputersElement(*computers, *snapshot.map, snapshot.currentPlayerId,
                                              snapshot.record.actions.size(), seats, reason);
}

bool checkingSaves =
#ifdef VARNHOLT_CHECK_SAVES
    true;
#else
    false;
#endif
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
    if (!findSaveParts(document, parts, reason) || !readMatchElement(*parts.match, snapshot, reason) ||
        !readRecordElement(*parts.record, snapshot.record, reason) || !readBesideMatch(parts, snapshot, seats, reason))
        return "the save does not load: " + reason;
    const std::unique_ptr<TiXmlElement> loaded(writeMatchElement(snapshot));
    if (elementText(*loaded) != matchStateText()) return "the save loads as another state";
    if (snapshot.record.start != matchRecord().start || snapshot.record.actions != matchRecord().actions)
        return "the save loads with another record";
    return {};
}

// The autosave follows the match: written at every turn start and when the
// match is left, removed once it is won.
class AutosaveKeeper final : public MatchKeeper {
public:
    void turnBeginning() override { autosaveMatch(); }
    void matchWon() override { removeAutosave(); }
    void matchLeaving() override { autosaveMatch(); }
};

AutosaveKeeper keeper;
LoadedRecordReader recordReader = nullptr;

}  // namespace

MatchKeeper& autosaveKeeper() { return keeper; }

bool saveMatch(const std::string& path) {
    if (!currentMap() || path.empty() || definitionsReplacedDuringMatch()) return false;
    TiXmlDocument document;
    buildSave(document);
    return corvane::writeXmlFileReplacing(document, path) == corvane::XmlWriteResult::written;
}

void setLoadedRecordReader(LoadedRecordReader reader) { recordReader = reader; }

namespace {
// A save's match put in place, from its opened document.
bool loadSaveParts(const SaveParts& parts, std::string& reason) {
    MatchSnapshot snapshot;
    RecalledSeats seats;
    if (!readMatchElement(*parts.match, snapshot, reason) ||
        !readRecordElement(*parts.record, snapshot.record, reason) || !readBesideMatch(parts, snapshot, seats, reason))
        return false;
    if (recordReader) recordReader(snapshot.record);
    resumeMatch(std::move(snapshot));
    adoptComputerSeats(std::move(seats));
    return true;
}
}  // namespace

bool loadMatch(const std::string& path, std::string& reason) {
    TiXmlDocument document;
    SaveParts parts;
    return openSaveFile(path, document, parts, reason) && loadSaveParts(parts, reason);
}

std::string matchSaveText() {
    if (!currentMap() || definitionsReplacedDuringMatch()) return {};
    TiXmlDocument document;
    buildSave(document);
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

bool loadMatchText(std::string text, std::string& reason) {
    TiXmlDocument document;
    SaveParts parts;
    if (!corvane::parseXmlText(std::move(text), document)) {
        reason = "it is no readable save file";
        return false;
    }
    return findSaveParts(document, parts, reason) && loadSaveParts(parts, reason);
}

std::string autosavePath() { return savePath(autosaveName); }

void autosaveMatch() {
    if (!currentMap()) return;
    const bool hasFolder = hasSaveFolder();
    if (definitionsReplacedDuringMatch()) {
        if (hasFolder) corvane::consolePrint("Not saved: the definitions were replaced during the match.");
        return;
    }
    const bool written = hasFolder && saveMatch(autosavePath());
    if (hasFolder && !written) corvane::consolePrint("Failed to save game autosave.xml.");
    // Only what was written is checked (or, without a save folder, what would be).
    if (!checkingSaves || (hasFolder && !written)) return;
    // Every save the game writes must load again as the same match.
    const std::string fault = readBackFault(written ? autosavePath() : std::string());
    if (fault.empty() || !saveCheckFault.empty()) return;
    saveCheckFault = "Turn " + std::to_string(turnNumber()) + ": " + fault + ".";
    corvane::consolePrint("Save check failed: " + saveCheckFault);
}

bool setSaveChecks(bool on) { return std::exchange(checkingSaves, on); }

std::string takeSaveCheckFault() { return std::exchange(saveCheckFault, std::string()); }

void removeAutosave() {
    if (!hasSaveFolder()) return;
    std::error_code error;
    std::filesystem::remove(corvane::userFilePath(corvane::UserFolder::Saves, autosaveName), error);
}

bool autosaveExists() {
    if (!hasSaveFolder()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(corvane::userFilePath(corvane::UserFolder::Saves, autosaveName), error);
}

}  // namespace varnholt
