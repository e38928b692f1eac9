#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Numbers as save files write them: lists of whole numbers in one attribute,
// between spaces, and big numbers in 16 hexadecimal digits.

namespace varnholt {

class GameMap;

std::string numberText(const std::vector<int64_t>& numbers);
std::string numberText(const std::vector<int32_t>& numbers);
// False for anything but whole numbers between spaces; `most` bounds how
// many are taken, so that a hostile file cannot ask for any amount of memory.
// No text is an empty list.
bool readNumbers(const char* text, std::vector<int64_t>& numbers, size_t most);

// Cells as pairs of numbers (x, y).
using Place = std::pair<int32_t, int32_t>;
std::string placeText(const std::vector<Place>& places);
// False unless every pair names a cell of the map.
bool readPlaces(const char* text, const GameMap& map, std::vector<Place>& places);

bool readHexNumber(const char* text, uint64_t& value);

}  // namespace varnholt
