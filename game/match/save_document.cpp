#include "game/match/save_document.h"

#include <filesystem>
#include <system_error>

#include "corvane/xml_file.h"
#include "game/definitions/definitions_identity.h"
#include "game/match/match_state_xml.h"

namespace varnholt {

TiXmlElement* newSaveRoot() {
    auto* root = new TiXmlElement("VarnholtSave");
    root->SetAttribute("version", saveFileVersion);
    root->SetAttribute("definitions", hex16(definitionsIdentity()));
    return root;
}

bool findSaveParts(const TiXmlDocument& document, SaveParts& parts, std::string& reason) {
    const TiXmlElement& root = *document.FirstChildElement();
    int version = 0;
    if (std::string(root.Value()) != "VarnholtSave" || root.QueryIntAttribute("version", &version) != TIXML_SUCCESS) {
        reason = "it is no save file";
        return false;
    }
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

bool openSaveFile(const std::string& path, TiXmlDocument& document, SaveParts& parts, std::string& reason) {
    if (path.empty() || !corvane::loadXmlFile(path, document)) {
        std::error_code error;
        reason = std::filesystem::exists(path, error) ? "it is no readable save file" : "there is no such file";
        return false;
    }
    return findSaveParts(document, parts, reason);
}

}  // namespace varnholt
