/*
 * Writes the match being played as XML text and hashes that text, so whatever the XML writer emits
 * or leaves out decides the hash; no map gives empty text.
 */
#include "game/match/match_state.h"

#include <memory>

#include "corvane/fnv_hash.h"
#include "game/match/match.h"
#include "game/match/match_state_xml.h"

namespace varnholt {

std::string matchStateText() {
    if (!currentMap()) return {};
    std::unique_ptr<TiXmlElement> match(writeMatchElement());
    return elementText(*match);
}

uint64_t matchStateHash() {
    corvane::FnvHash fnv;
    fnv.add(matchStateText());
    return fnv.value();
}

std::string stateHashLine() { return "State hash: " + hex16(matchStateHash()); }

}  // namespace varnholt
