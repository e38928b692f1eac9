/*
 * Turns a sprite list file into name and path pairs. A failure before the first entry gives an
 * empty list, so a caller can loop over the result unchecked.
 */
#include "demo/sprite_list.h"

#include <tinyxml.h>

#include "corvane/xml_file.h"

namespace corvane_demo {

namespace {
constexpr size_t maxTextLength = 99;
}

std::vector<SpriteDefinition> readSpriteList(const std::string& fileName) {
    std::vector<SpriteDefinition> sprites;
    TiXmlDocument document;
    if (!corvane::loadXmlFile(fileName, document)) return sprites;
    TiXmlElement* root = document.RootElement();
    TiXmlElement* list = root ? root->FirstChildElement("Sprites") : nullptr;
    if (!list) return sprites;
    // The list must start with an element; anything else means no sprites.
    const TiXmlNode* first = list->FirstChild();
    if (!first || !first->ToElement()) return sprites;
    for (const TiXmlElement* entry = first->ToElement(); entry; entry = entry->NextSiblingElement()) {
        const char* path = entry->GetText();
        // An element without text is skipped; those after it still count.
        if (!path) continue;
        // Longer strings are cut, not refused: a path of 120 characters loses its last 21.
        sprites.push_back(
            {std::string(entry->Value()).substr(0, maxTextLength), std::string(path).substr(0, maxTextLength)});
    }
    return sprites;
}

}  // namespace corvane_demo
