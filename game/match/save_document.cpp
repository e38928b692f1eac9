/*
 * Opens a save, decides whether it can be read and finds its two parts; it also makes the root
 * that a new save starts from. openSaveFile parses the file and passes the document to
 * findSaveParts, which checks the root's name, the version and the definitions, in that order.
 * Only then is an older save reworded in place, and the pointers handed out lead into that same
 * document.
 */
#include "game/match/save_document.h"

#include <filesystem>
#include <system_error>

#include "corvane/xml_file.h"
#include "game/definitions/definitions_identity.h"
#include "game/match/match_state_xml.h"
#include "game/objects/seat.h"

namespace varnholt {

namespace {
// Version 1 called the first computer player, now the easy level, "normal".
void renameVersionOneSeats(TiXmlElement* match) {
    // A null match is accepted and does nothing, so the caller can pass on a lookup that found
    // nothing.
    TiXmlElement* players = match ? match->FirstChildElement("Players") : nullptr;
    for (TiXmlElement* entry = players ? players->FirstChildElement("P") : nullptr; entry;
         entry = entry->NextSiblingElement("P")) {
        const char* level = entry->Attribute("computer");
        if (level && std::string(level) == "normal")
            entry->SetAttribute("computer", computerLevelName(ComputerLevel::easy));
    }
}

// The match and the state its record starts from, in this version's words.
void upgradeOlderSave(TiXmlElement& root, int version) {
    // From version 2 on, "normal" must stay as it stands, so the renaming depends on the version
    // and not on the word.
    if (version >= 2) return;
    renameVersionOneSeats(root.FirstChildElement("Match"));
    // The record holds a match of its own under "Start". Without renaming there too, a replay
    // would begin with other computer levels than the loaded match.
    TiXmlElement* record = root.FirstChildElement("Record");
    TiXmlElement* start = record ? record->FirstChildElement("Start") : nullptr;
    renameVersionOneSeats(start ? start->FirstChildElement("Match") : nullptr);
}
}  // namespace

TiXmlElement* newSaveRoot() {
    auto* root = new TiXmlElement("VarnholtSave");
    root->SetAttribute("version", saveFileVersion);
    // findSaveParts compares this attribute as text, so both places have to format the identity
    // with hex16.
    root->SetAttribute("definitions", hex16(definitionsIdentity()));
    return root;
}

bool findSaveParts(TiXmlDocument& document, SaveParts& parts, std::string& reason) {
    TiXmlElement& root = *document.FirstChildElement();
    int version = 0;
    if (std::string(root.Value()) != "VarnholtSave" || root.QueryIntAttribute("version", &version) != TIXML_SUCCESS) {
        reason = "it is no save file";
        return false;
    }
    // Tested before the definitions, so that a save from a newer game is refused for its version
    // even when its definitions differ as well.
    if (version > saveFileVersion) {
        reason = "it was made by a newer version of the game";
        return false;
    }
    const char* definitions = root.Attribute("definitions");
    if (!definitions || definitions != hex16(definitionsIdentity())) {
        reason = "it was made with other definitions";
        return false;
    }
    upgradeOlderSave(root, version);
    parts.match = root.FirstChildElement("Match");
    parts.record = root.FirstChildElement("Record");
    if (!parts.match || !parts.record) {
        reason = "it is no complete save file";
        return false;
    }
    return true;
}

bool openSaveFile(const std::string& path, TiXmlDocument& document, SaveParts& parts, std::string& reason) {
    if (path.empty() || !corvane::loadXmlFile(path, document)) {
        // With the error_code, exists() reports a failure as false instead of throwing, so a path
        // that can't be examined counts as no file.
        std::error_code error;
        reason = std::filesystem::exists(path, error) ? "it is no readable save file" : "there is no such file";
        return false;
    }
    return findSaveParts(document, parts, reason);
}

}  // namespace varnholt
