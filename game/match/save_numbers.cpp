/*
 * Converts between lists of numbers and the text of one attribute. Places are flattened to x, y
 * pairs and go through the same number functions, after which readPlaces checks each pair against
 * the map. The list readers clear their output first but may leave part of a list behind when they
 * fail, so the result counts only when they return true.
 */
#include "game/match/save_numbers.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "game/map/game_map.h"

namespace varnholt {

namespace {
// An empty list gives an empty text, which readNumbers reads back as an empty list.
template <typename Number>
std::string spacedText(const std::vector<Number>& numbers) {
    std::string text;
    for (const Number n : numbers) {
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    return text;
}
}  // namespace

std::string numberText(const std::vector<int64_t>& numbers) { return spacedText(numbers); }
std::string numberText(const std::vector<int32_t>& numbers) { return spacedText(numbers); }

bool readNumbers(const char* text, std::vector<int64_t>& numbers, size_t most) {
    numbers.clear();
    if (!text) return true;
    for (const char* at = text; *at;) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        // Tested only when another number begins, so exactly `most` numbers pass, even with spaces
        // after them. With a limit of 2, "1 2 " is read and "1 2 3" fails at the 3.
        if (numbers.size() >= most) return false;
        char* end = nullptr;
        // strtoll sets errno on overflow but never clears it, so a value left from before would
        // look like a fault.
        errno = 0;
        const long long value = std::strtoll(at, &end, 10);
        // No progress means no number starts here. In "7x" the 7 is taken, and the next round
        // fails at the x.
        if (end == at || errno == ERANGE) return false;
        numbers.push_back(value);
        at = end;
    }
    return true;
}

std::string placeText(const std::vector<Place>& places) {
    std::vector<int64_t> numbers;
    numbers.reserve(2 * places.size());
    for (const auto& [x, y] : places) {
        numbers.push_back(x);
        numbers.push_back(y);
    }
    return numberText(numbers);
}

bool readPlaces(const char* text, const GameMap& map, std::vector<Place>& places) {
    places.clear();
    std::vector<int64_t> numbers;
    const size_t cells = static_cast<size_t>(map.width()) * static_cast<size_t>(map.height());
    // A map of 4 by 3 takes at most 24 numbers, one pair for each cell. An odd count would leave
    // an x without its y.
    if (!readNumbers(text, numbers, 2 * cells) || numbers.size() % 2 != 0) return false;
    for (size_t i = 0; i < numbers.size(); i += 2) {
        if (numbers[i] < 0 || numbers[i] >= map.width() || numbers[i + 1] < 0 || numbers[i + 1] >= map.height())
            return false;
        places.emplace_back(static_cast<int32_t>(numbers[i]), static_cast<int32_t>(numbers[i + 1]));
    }
    return true;
}

bool readHexNumber(const char* text, uint64_t& value) {
    if (!text || !*text) return false;
    // strtoull alone would also take leading spaces, a sign or a "0x" prefix.
    for (const char* at = text; *at; ++at)
        if (!std::isxdigit(static_cast<unsigned char>(*at))) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 16);
    // More than 64 bits is refused: a 1 followed by 16 zeros no longer fits.
    return *end == '\0' && errno != ERANGE;
}

}  // namespace varnholt
