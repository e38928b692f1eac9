#pragma once

#include <cstdint>
#include <string>

#include <tinyxml.h>

// Save files: a whole match in XML, enough to continue exactly where it was.
// The root "VarnholtSave" has a "version" and the "definitions" it was made
// with (an identity of the definitions read); it holds the "Match" (the map
// with every object's state, the players with their glory and card piles in
// order, whose turn it is, the fog and the generator) and the "Record" (the
// state the match started from and every action applied since). Here: the
// root and its checks, which replays and loads share.

namespace varnholt {

// The version this game writes; files of a later one are refused, older ones
// are read in this one's words (see findSaveParts). Version 2 names the
// computer levels as they are; version 1 called the player now at the easy
// level "normal".
constexpr int32_t saveFileVersion = 2;

// A save file opened and checked (version, definitions): its two parts, which
// live as long as the document.
struct SaveParts {
    const TiXmlElement* match = nullptr;
    const TiXmlElement* record = nullptr;
};
// The parts of a parsed save, once it is known to be one this game can read.
// A file of an older version is brought up to this one in the document
// first, so that every reader (a load, a replay, the save check) meets the
// words of today.
bool findSaveParts(TiXmlDocument& document, SaveParts& parts, std::string& reason);
bool openSaveFile(const std::string& path, TiXmlDocument& document, SaveParts& parts, std::string& reason);
// The root of a new save, with its version and the definitions' identity.
TiXmlElement* newSaveRoot();

}  // namespace varnholt
