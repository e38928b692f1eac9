#pragma once

#include <tinyxml.h>

#include "game/definitions/card_info.h"

namespace varnholt {

// Reads one entry of the "Cards" section: "ID", "Name", "Description", the
// costs as attributes, and the effects type by type in a fixed order
// (StatChanger, UnitPromoter, GloryRemover, CardDiscarder, ObjectProducer,
// SpecialAttack, BurstAttack, LineAttack), each type in document order.
CardInfo readCardInfo(const TiXmlElement& entry);

}  // namespace varnholt
