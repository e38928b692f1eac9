#pragma once

#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "corvane/atomic_write.h"  // the hook of a kill half way, for tests

namespace corvane {

// Every XML file a program reads may come from someone else: maps, map lists
// and definitions files are shared between players, and the demo's sprite
// list is edited by hand. These bounds keep a file from exhausting memory or,
// by nesting, the stack; the shipped files stay far below them (maps nest
// three elements deep, definitions six).
constexpr uintmax_t maxXmlFileBytes = 16 * 1024 * 1024;
constexpr int maxXmlNesting = 32;

// Parses a whole file into `document` (which should be fresh), as TinyXML's
// own file loading would. False, with nothing parsed, when the file is not a
// readable regular file, is larger than maxXmlFileBytes or nests deeper than
// maxXmlNesting; false too when TinyXML finds it malformed or without a root
// element. Everything is checked before TinyXML sees a byte.
bool loadXmlFile(const std::string& fileName, TiXmlDocument& document);
// The same for a file's bytes that came another way (over the network).
bool parseXmlText(std::string text, TiXmlDocument& document);

enum class XmlWriteResult { written, failed, tooLarge };

// Replaces the file with the document through writeFileAtomically: readers
// see the old file or the whole new one, never a part, also when the program
// is killed half way, and a symbolic link's target is what changes. A file
// that loadXmlFile would refuse as too large replaces nothing. A new file
// gets the usual permissions; a replaced file keeps its own.
XmlWriteResult writeXmlFileReplacing(const TiXmlDocument& document, const std::string& fileName);

}  // namespace corvane
