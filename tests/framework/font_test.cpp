#include "corvane/platform/font.h"

#include <gtest/gtest.h>

#include "corvane/draw_state.h"
#include "tests/support/headless_device.h"

namespace corvane {
namespace {

TEST(Font, LinesAreExactlyTheRequestedHeightApart) {
    testing_support::headlessDevice();
    for (int height : {10, 20, 32, 40}) {
        std::unique_ptr<Font> font = createFont(height, L"Arial");
        int w = 0, h = 0;
        font->measure(std::wstring_view(L"one\ntwo\nthree"), w, h);
        EXPECT_EQ(font->lineHeight(), height);
        EXPECT_EQ(h, 3 * height);
        EXPECT_GT(w, 0);
    }
}

TEST(Font, CommonWindowsFacesResolveToFreeFaces) {
    EXPECT_NE(platform::findFontFile("Arial").find("LiberationSans"), std::string::npos);
    EXPECT_NE(platform::findFontFile("Times New Roman").find("LiberationSerif"), std::string::npos);
    EXPECT_NE(platform::findFontFile("Consolas").find("Mono"), std::string::npos);
}

TEST(Font, DrawingReturnsTheHeightTakenAndMarksPixels) {
    platform::RenderDevice& device = testing_support::headlessDevice();
    device.clear({0, 0, 0, 1});
    std::unique_ptr<Font> font = createFont(20, L"Consolas");
    EXPECT_EQ(font->draw(std::string_view("_"), 0, 0, {1, 1, 1, 1}), 20);
    EXPECT_EQ(font->draw(std::wstring_view(L""), 0, 0, {1, 1, 1, 1}), 0);
    EXPECT_EQ(font->draw(std::string_view("a\nb\n"), 0, 100, {1, 1, 1, 1}), 40);
    int lit = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            lit += (device.readPixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 3) << "the underscore is visible";
}

TEST(Font, MonospaceAverageWidthMatchesTheAdvance) {
    std::unique_ptr<Font> font = createFont(20, L"Consolas");
    int w = 0, h = 0;
    font->measure(std::string_view("abcdefghij"), w, h);
    EXPECT_EQ(w, 10 * font->averageCharWidth());
}

TEST(Font, RightAlignedTextEndsAtTheRectangleEdge) {
    platform::RenderDevice& device = testing_support::headlessDevice();
    device.clear({0, 0, 0, 1});
    std::unique_ptr<Font> font = createFont(20, L"Consolas");
    font->draw(std::string_view("MMMM"), platform::TextRect{0, 0, 640, 480}, platform::TextRight, {1, 1, 1, 1});
    int rightmost = -1;
    for (int x = 0; x < 640; ++x)
        for (int y = 0; y < 20; ++y)
            if (device.readPixel(x, y) & 0xFFFFFF) rightmost = x;
    EXPECT_GT(rightmost, 620);
}

}  // namespace
}  // namespace corvane
