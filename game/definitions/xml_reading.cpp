#include "game/definitions/xml_reading.h"

#include <cstdint>
#include <limits>

namespace varnholt {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

int32_t readIntText(const char* text) {
    if (!text) return 0;
    while (isSpace(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = (*text++ == '-');
    int64_t value = 0;
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > limit) value = limit;  // keep reading digits, but never overflow
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

std::string childText(const TiXmlElement& parent, const char* name) {
    const TiXmlElement* child = parent.FirstChildElement(name);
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
