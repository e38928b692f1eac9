#pragma once

#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "corvane/text_utils.h"

// Reading helpers shared by the game's XML files (definitions, maps).

namespace varnholt {

using corvane::readIntText;

// An integer attribute of `element`; `fallback` when there is no element, no
// such attribute, or its text does not start with a number.
int32_t intAttribute(const TiXmlElement* element, const char* name, int32_t fallback);

// The text of the first child element called `name`; empty when there is none.
std::string childText(const TiXmlElement& parent, const char* name);
// The same text read as a number with readIntText.
int32_t childInt(const TiXmlElement& parent, const char* name);

// The first entry of a section. A section's first child node must be its
// first entry: when it is a comment or text, the section reads as empty.
// Later entries are the following sibling elements, skipping anything else.
const TiXmlElement* firstEntry(const TiXmlElement* section);

}  // namespace varnholt
