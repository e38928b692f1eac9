#pragma once

#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "game/match/match.h"

// The "Match" element of a save file, written from the match being played
// and read into a snapshot, and the "Record" element.

namespace varnholt {

// The match being played; the caller owns the element.
TiXmlElement* writeMatchElement();
// A snapshot read from a save, written as it would be once put in place.
TiXmlElement* writeMatchElement(const MatchSnapshot& snapshot);
// A whole new state from the element, or false with the reason (and
// nothing made). The record is not read here.
bool readMatchElement(const TiXmlElement& match, MatchSnapshot& snapshot, std::string& reason);

TiXmlElement* writeRecordElement(const MatchRecord& record);
bool readRecordElement(const TiXmlElement& record, MatchRecord& out, std::string& reason);

// 16 hexadecimal digits, as the save writes its big numbers.
std::string hex16(uint64_t value);

// Compact text of an element, as the record keeps its start.
std::string elementText(const TiXmlElement& element);

}  // namespace varnholt
