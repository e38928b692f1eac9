#pragma once

#include <cstdint>
#include <string>

#include <tinyxml.h>

// Reading helpers shared by the game's XML files (definitions, maps).

namespace varnholt {

// Reads a number the way the C function atoi does: leading white space, an
// optional sign and decimal digits; anything after the digits is ignored, and
// a text without digits (or no text at all) gives 0. Values beyond the 32-bit
// range stop at its ends.
int32_t readIntText(const char* text);

// The text of the first child element called `name`; empty when there is none.
std::string childText(const TiXmlElement& parent, const char* name);
// The same text read as a number with readIntText.
int32_t childInt(const TiXmlElement& parent, const char* name);

// The first entry of a section. A section's first child node must be its
// first entry: when it is a comment or text, the section reads as empty.
// Later entries are the following sibling elements, skipping anything else.
const TiXmlElement* firstEntry(const TiXmlElement* section);

}  // namespace varnholt
