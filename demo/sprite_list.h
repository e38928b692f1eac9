#pragma once

#include <string>
#include <vector>

namespace corvane_demo {

struct SpriteDefinition {
    std::string name;  // at most 99 characters
    std::string path;  // at most 99 characters
};

// Reads "sprites.xml": the root's "Sprites" element lists one element per
// sprite, named after it, holding the image path as its text. A file that is
// missing, unparsable, or too large or deep to parse safely gives no sprites.
std::vector<SpriteDefinition> readSpriteList(const std::string& fileName);

}  // namespace corvane_demo
