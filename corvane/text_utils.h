#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small string helpers shared by the console, the commands and the game texts.
// Game data strings are narrow; console and menu text is wide, one wide
// character per byte.

namespace corvane {

std::wstring widen(const std::string& text);
// Keeps the low 8 bits of each wide character.
std::string narrow(const std::wstring& text);
// Lower-cases "A" to "Z" only; every other byte stays.
std::string toLower(const std::string& text);
char toLower(char c);
// Code points of UTF-8 text. A malformed sequence gives what its bits say and
// decoding goes on after it; nothing is refused.
std::u32string decodeUtf8(std::string_view text);
// Reads a number the way the C function atoi does: leading white space, an
// optional sign and decimal digits; anything after the digits is ignored, and
// a text without digits (or no text at all) gives 0. Values beyond the 32-bit
// range stop at its ends.
int32_t readIntText(const char* text);
// Runs of separators count as one; a leading separator gives an empty first
// token; trailing ones give no empty token; an empty text gives one empty token.
std::vector<std::string> split(const std::string& text, char separator);
void appendInt(std::string& text, int64_t n);
void appendInt(std::wstring& text, int64_t n);

}  // namespace corvane
