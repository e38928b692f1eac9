#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/math.h"
#include "corvane/platform/render_device.h"
#include "corvane/platform/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace corvane::platform {

struct TextRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// How a text sits in its rectangle. Text is never clipped.
enum TextFormat : unsigned {
    TextLeft = 0,
    TextCenter = 1,
    TextRight = 2,
    TextTop = 0,
    TextVCenter = 4,
    TextBottom = 8,
};

// A font of one face whose lines are exactly `height` pixels apart. Text is
// Latin-1 (wide characters above 255 show as "?"); the glyphs live in one
// atlas texture made when the font is created, so drawing makes no textures.
class Font {
public:
    // Finds the face through fontconfig; common Windows faces resolve to their
    // metric-compatible free faces. Null when no face can be opened. An
    // outlined font's glyphs carry a black rim a pixel wide, baked into the
    // atlas, so that a text on any ground takes one draw to stay readable.
    static std::unique_ptr<Font> create(int height, const std::wstring& face, bool outlined = false);
    // A font that measures like an N-pixel font and draws nothing.
    static std::unique_ptr<Font> createEmpty(int height);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int lineHeight() const { return lineHeight_; }
    int averageCharWidth() const { return averageCharWidth_; }
    const std::string& fileName() const { return fileName_; }

    // Draws the text with its top-left corner at (x, y); returns the height it took.
    int draw(std::wstring_view text, int x, int y, const Color& color);
    int draw(std::string_view text, int x, int y, const Color& color);
    // Draws the text placed in `rect` by `format`; returns the height it took.
    int draw(std::wstring_view text, const TextRect& rect, unsigned format, const Color& color);
    int draw(std::string_view text, const TextRect& rect, unsigned format, const Color& color);

    // Width of the widest line and height of all lines.
    void measure(std::wstring_view text, int& width, int& height) const;
    void measure(std::string_view text, int& width, int& height) const;

    // Where a glyph sits in the atlas and how far it advances the pen.
    struct GlyphBox {
        int x = 0, y = 0;  // top-left in the atlas
        int width = 0, height = 0, advance = 0;
    };

private:
    using Glyph = GlyphBox;
    Font() = default;
    bool buildAtlas(TTF_Font* font, bool outlined);
    template <class Text>
    int drawText(Text text, const TextRect& rect, unsigned format, const Color& color);
    template <class Text>
    void measureText(Text text, int& width, int& height) const;

    std::string fileName_;
    int lineHeight_ = 0;
    int averageCharWidth_ = 0;
    std::array<Glyph, 256> glyphs_{};
    Texture atlas_;
    std::vector<TexturedQuad> quads_;  // reused by every draw
};

// The font file fontconfig chooses for a face name, or empty.
std::string findFontFile(const std::string& face);
// The face fontconfig is asked for when it has no `face` of its own
// ("Liberation Sans" for "Arial"), or "sans-serif".
std::string fontStandIn(const std::string& face);

}  // namespace corvane::platform
