/*
 * Converts text between narrow, wide and UTF-32 form, reads and appends numbers, lower-cases and
 * splits. The functions keep no state between calls. Letters and white space are recognised by
 * explicit comparisons, so the locale plays no part in them.
 */
#include "corvane/text_utils.h"

#include <limits>

namespace corvane {

std::wstring widen(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    // Going through unsigned char keeps bytes from 128 up from being sign-extended: 0xE9 stays
    // 0xE9, and narrow gives the same byte back.
    for (char c : text)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

std::string narrow(const std::wstring& text) {
    std::string result;
    result.reserve(text.size());
    for (wchar_t c : text)
        result.push_back(static_cast<char>(static_cast<uint32_t>(c) & 0xFF));
    return result;
}

char toLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string toLower(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        c = toLower(c);
    return result;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes to expect. For C3 A9, extra is 1 and c
        // starts as 3; (3 << 6) | 0x29 then gives 0xE9.
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t c = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
        ++i;
        // Stops early at a byte that is not a continuation, which then starts the next character.
        for (int k = 0; k < extra && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++k, ++i)
            c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
        out.push_back(c);
    }
    return out;
}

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
    // One above the largest int32_t, so that -2147483648 can be reached; a positive value this
    // large is brought down by one at the end.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > limit) value = limit;  // keep reading digits, but never overflow
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> tokens;
    size_t start = 0;
    bool inSeparators = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the first separator of a run closes a token, but each one moves start. With a
        // comma, ",a,,b," gives an empty token, "a" and "b".
        if (text[i] == separator) {
            if (!inSeparators) {
                tokens.push_back(text.substr(start, i - start));
                inSeparators = true;
            }
            start = i + 1;
        } else {
            inSeparators = false;
        }
    }
    if (!inSeparators) tokens.push_back(text.substr(start));
    return tokens;
}

void appendInt(std::string& text, int64_t n) { text += std::to_string(n); }
void appendInt(std::wstring& text, int64_t n) { text += std::to_wstring(n); }

}  // namespace corvane
