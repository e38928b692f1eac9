/*
 * Turns one card entry of the definitions file into a CardInfo. Identity and texts come from child
 * elements, costs and effect numbers from attributes. readCardInfo makes one pass over the entry
 * per effect type, and readEffects appends what each pass finds, so the order of the passes
 * becomes the order of the effects.
 */
#include "game/content/card_reader.h"

#include "game/cards/card_effect.h"
#include "game/definitions/xml_reading.h"

namespace varnholt {

namespace {
// An attribute that is absent reads as 0 without a message, so a misspelled name shows up only as
// a zero in the effect.
int32_t attribute(const TiXmlElement& element, const char* name) { return intAttribute(&element, name, 0); }

// Takes the children of "Legal" whatever their tag and keeps their order. Without that element the
// list is empty.
std::vector<int32_t> legalList(const TiXmlElement& effect) {
    std::vector<int32_t> legal;
    if (const TiXmlElement* list = effect.FirstChildElement("Legal"))
        for (const TiXmlElement* item = list->FirstChildElement(); item; item = item->NextSiblingElement())
            legal.push_back(readIntText(item->GetText()));
    return legal;
}

// A template because each maker returns a pointer to a different effect class; the shared list
// stores them all.
template <class Make>
void readEffects(const TiXmlElement& entry, const char* name, CardInfo& info, Make make) {
    for (const TiXmlElement* e = entry.FirstChildElement(name); e; e = e->NextSiblingElement(name))
        info.effects.push_back(make(*e));
}
}  // namespace

CardInfo readCardInfo(const TiXmlElement& entry) {
    CardInfo info;
    info.id = childInt(entry, "ID");
    info.name = childText(entry, "Name");
    info.description = childText(entry, "Description");
    info.purchaseCost = attribute(entry, "purchasecost");
    info.playCost = attribute(entry, "playcost");
    // Moving a pass changes which effect comes first, and cardTarget and cardKind decide by the
    // first that tells.
    readEffects(entry, "StatChanger", info, [](const TiXmlElement& e) {
        return std::make_shared<StatChanger>(attribute(e, "stat"), attribute(e, "modifier"), attribute(e, "layer"),
                                             legalList(e));
    });
    readEffects(entry, "UnitPromoter", info, [](const TiXmlElement& e) {
        return std::make_shared<UnitPromoter>(attribute(e, "exp"), attribute(e, "newID"), legalList(e));
    });
    readEffects(entry, "GloryRemover", info,
                [](const TiXmlElement& e) { return std::make_shared<GloryRemover>(attribute(e, "modifier")); });
    readEffects(entry, "CardDiscarder", info,
                [](const TiXmlElement& e) { return std::make_shared<CardDiscarder>(attribute(e, "cards")); });
    readEffects(entry, "ObjectProducer", info, [](const TiXmlElement& e) {
        return std::make_shared<ObjectProducer>(attribute(e, "layer"), attribute(e, "id"));
    });
    readEffects(entry, "SpecialAttack", info, [](const TiXmlElement& e) {
        // The constructors take several integers in a row, so swapped arguments would still
        // compile; the order has to be kept by hand.
        return std::make_shared<SpecialAttack>(attribute(e, "minRange"), attribute(e, "maxRange"),
                                               attribute(e, "damage"), attribute(e, "heal"), legalList(e));
    });
    readEffects(entry, "BurstAttack", info, [](const TiXmlElement& e) {
        return std::make_shared<BurstAttack>(attribute(e, "minRange"), attribute(e, "maxRange"), attribute(e, "damage"),
                                             attribute(e, "heal"), attribute(e, "burst"), legalList(e));
    });
    readEffects(entry, "LineAttack", info, [](const TiXmlElement& e) {
        return std::make_shared<LineAttack>(attribute(e, "minRange"), attribute(e, "maxRange"), attribute(e, "damage"),
                                            attribute(e, "heal"), attribute(e, "maxTargets"), legalList(e));
    });
    return info;
}

}  // namespace varnholt
