/*
 * Pins down the small text helpers: splitting on a separator, lower-casing, converting between
 * byte and wide strings, and appending integers. The conversions work on single values without
 * regard to an encoding, so widen followed by narrow gives back the same bytes, while the other
 * way round can lose the upper bits.
 */
#include "corvane/text_utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace corvane {
namespace {

using Tokens = std::vector<std::string>;

// A leading run of separators yields one empty token and a trailing run none: " a  b " becomes "",
// "a", "b". Even an empty text gives one token, so the list has a first entry to read.
TEST(TextUtils, SplitCountsRunsOfSeparatorsAsOne) {
    const struct {
        std::string text;
        Tokens tokens;
    } cases[] = {
        {"", {""}},
        {"load", {"load"}},
        {"load map x.xml", {"load", "map", "x.xml"}},
        {"load  map", {"load", "map"}},
        {"load     map", {"load", "map"}},
        {" load", {"", "load"}},
        {"   load map", {"", "load", "map"}},
        {"load ", {"load"}},
        {"load map   ", {"load", "map"}},
        {" ", {""}},
        {"    ", {""}},
        {" a  b ", {"", "a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split(c.text, ' '), c.tokens) << '"' << c.text << '"';
}

TEST(TextUtils, SplitUsesOnlyTheGivenSeparator) {
    EXPECT_EQ(split("a,b,,c", ','), (Tokens{"a", "b", "c"}));
    EXPECT_EQ(split("a b,c", ','), (Tokens{"a b", "c"}));
    EXPECT_EQ(split(",a", ','), (Tokens{"", "a"}));
}

TEST(TextUtils, ToLowerChangesOnlyCapitalLetters) {
    EXPECT_EQ(toLower("LOAD MAP Maps/Test.xml"), "load map maps/test.xml");
    // The neighbours of A and Z, digits and bytes above 127 stay.
    EXPECT_EQ(toLower("@AZ[`az{09"), "@az[`az{09");
    EXPECT_EQ(toLower("\xC4\xD6\xDC\xC0"), "\xC4\xD6\xDC\xC0");
    EXPECT_EQ(toLower(""), "");
}

TEST(TextUtils, WidenMakesOneCharacterPerByte) {
    EXPECT_EQ(widen("Plains 1"), L"Plains 1");
    // Where char is signed, 0xE9 is -23, which must pass through an unsigned byte to come out as
    // 0xE9.
    const std::wstring high = widen("\xE9\xFF");
    ASSERT_EQ(high.size(), 2u);
    EXPECT_EQ(high[0], static_cast<wchar_t>(0xE9)) << "a byte above 127 keeps its value, not a negative one";
    EXPECT_EQ(high[1], static_cast<wchar_t>(0xFF));
    // The length is given because a string made from the literal alone would end at the NUL.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(widen(withNul).size(), 3u);
}

TEST(TextUtils, NarrowKeepsTheLowEightBits) {
    EXPECT_EQ(narrow(L"help"), "help");
    // 0x141 keeps 0x41, the letter A, and 0x20AC keeps 0xAC.
    const std::wstring wide = {static_cast<wchar_t>(0x141), static_cast<wchar_t>(0x20AC), static_cast<wchar_t>(0xE9)};
    EXPECT_EQ(narrow(wide), std::string("\x41\xAC\xE9"));
    std::string everyByte;
    for (int c = 0; c < 256; ++c)
        everyByte.push_back(static_cast<char>(c));
    EXPECT_EQ(narrow(widen(everyByte)), everyByte);
}

TEST(TextUtils, AppendIntWritesTheDecimalForm) {
    std::string text = "Health: ";
    appendInt(text, 7);
    text += "/";
    appendInt(text, -12);
    EXPECT_EQ(text, "Health: 7/-12");
    std::string extremes;
    appendInt(extremes, 0);
    extremes += " ";
    // The smallest value has no positive counterpart in its type, so its digits cannot be had by
    // simply negating it.
    appendInt(extremes, std::numeric_limits<int32_t>::min());
    extremes += " ";
    appendInt(extremes, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(extremes, "0 -2147483648 -9223372036854775808");
    std::wstring wide = L"Player ";
    appendInt(wide, 31);
    EXPECT_EQ(wide, L"Player 31");
}

}  // namespace
}  // namespace corvane
