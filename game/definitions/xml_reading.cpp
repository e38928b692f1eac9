/*
 * TinyXML lookups that tolerate missing data. intAttribute and firstEntry accept a null element,
 * so the result of a failed lookup can be passed straight in; the child readers need a real
 * parent.
 */
#include "game/definitions/xml_reading.h"

namespace varnholt {

int32_t intAttribute(const TiXmlElement* element, const char* name, int32_t fallback) {
    int value = 0;
    if (element && element->QueryIntAttribute(name, &value) == TIXML_SUCCESS) return value;
    return fallback;
}

std::string childText(const TiXmlElement& parent, const char* name) {
    const TiXmlElement* child = parent.FirstChildElement(name);
    // GetText also gives null when the element is empty or starts with a comment or a nested
    // element.
    const char* text = child ? child->GetText() : nullptr;
    return text ? std::string(text) : std::string();
}

int32_t childInt(const TiXmlElement& parent, const char* name) {
    const TiXmlElement* child = parent.FirstChildElement(name);
    return readIntText(child ? child->GetText() : nullptr);
}

const TiXmlElement* firstEntry(const TiXmlElement* section) {
    const TiXmlNode* first = section ? section->FirstChild() : nullptr;
    return first ? first->ToElement() : nullptr;
}

}  // namespace varnholt
