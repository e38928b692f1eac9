#pragma once

#include <cstdint>
#include <string>

namespace varnholt {

// A file with more entries than this in one section is refused whole: every
// definition ends up in the editor's lists and menus, and a stranger's file
// must not make those unusable. The game's own file has a few dozen.
constexpr int32_t maxDefinitionsPerSection = 4096;

// Reads the definitions file into the unit, terrain and building tables
// (which it empties first) and prints the three count lines "Buildings
// Loaded: ", "Units Loaded: " and "Terrain Loaded: ". A file that cannot be
// read leaves those tables empty; the counts are then 0. Files too large or
// too deeply nested to parse safely (see xml_file.h), or with a section of
// more than maxDefinitionsPerSection entries, count as unreadable.
//
// Sections "Units", "Terrain" and "Buildings" under the root, each optional;
// entries in document order; an entry with an ID already seen replaces the
// earlier one. A missing element leaves its field at 0 (or empty); an entry
// without an "ID" element is skipped with a console line, so that it cannot
// silently replace definition 0. True when the file was read.
bool loadDefinitions(const std::string& fileName);

}  // namespace varnholt
