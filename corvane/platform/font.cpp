#include "corvane/platform/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <tuple>

#include "corvane/platform/render_device.h"
#include "corvane/text_utils.h"

namespace corvane::platform {

// Faces the programs ask for that have no metric alias in fontconfig.
std::string fontStandIn(const std::string& face) {
    const std::string l = toLower(face);
    if (l == "consolas" || l == "courier new" || l == "lucida console") return "Liberation Mono";
    if (l == "arial") return "Liberation Sans";
    if (l == "times new roman") return "Liberation Serif";
    return "sans-serif";
}

namespace {

std::string matchFamily(const std::string& family, std::string& matchedFamily) {
    std::string path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return path;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
            matchedFamily = reinterpret_cast<char*>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

}  // namespace

std::string findFontFile(const std::string& face) {
    std::string family;
    std::string path = matchFamily(face, family);
    const std::string fallback = fontStandIn(face);
    // fontconfig answers every request with something; when it is not the face
    // asked for and we know a better stand-in, use that.
    if (path.empty() || (toLower(family) != toLower(face) && fallback != "sans-serif")) {
        std::string second = matchFamily(fallback, family);
        if (!second.empty()) path = second;
    }
    return path;
}

namespace {
// Fonts of one face and height share their glyphs: rendering an atlas is the
// slow part of making a font, and the game asks for the same few fonts again
// (every screen between turns makes its own).
struct SharedGlyphs {
    std::string fileName;
    int averageCharWidth = 0;
    Texture atlas;
    std::array<Font::GlyphBox, 256> glyphs{};
};

std::map<std::tuple<uint64_t, std::string, int, bool>, SharedGlyphs>& glyphCache() {
    static std::map<std::tuple<uint64_t, std::string, int, bool>, SharedGlyphs> cache;
    return cache;
}

// The whole font file, read once. FreeType reads a font in many small pieces,
// each a seek and a read when it comes from the file: from memory, making the
// start-up fonts takes a fraction of the time. Kept for the program's life,
// since a font made from memory reads it for as long as it is open; empty when
// the file cannot be read.
const std::string& fontFileBytes(const std::string& path) {
    static std::map<std::string, std::string> files;
    auto [entry, added] = files.try_emplace(path);
    if (added) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // A font file larger than an int can count is no font SDL can open.
        if (in.is_open() && bytes.str().size() < static_cast<size_t>(std::numeric_limits<int>::max()))
            entry->second = std::move(bytes).str();
    }
    return entry->second;
}
}  // namespace

std::unique_ptr<Font> Font::create(int height, const std::wstring& face, bool outlined) {
    if (height <= 0) return nullptr;
    std::string narrowFace;
    for (wchar_t c : face.substr(0, 31))
        narrowFace.push_back(static_cast<char>(c & 0xFF));
    RenderDevice* device = RenderDevice::current();
    const auto key = std::make_tuple(device ? device->serial() : 0, toLower(narrowFace), height, outlined);
    if (auto found = glyphCache().find(key); found != glyphCache().end() && found->second.atlas.valid()) {
        std::unique_ptr<Font> font(new Font());
        font->fileName_ = found->second.fileName;
        font->lineHeight_ = height;
        font->averageCharWidth_ = found->second.averageCharWidth;
        font->atlas_ = found->second.atlas;
        font->glyphs_ = found->second.glyphs;
        return font;
    }
    const std::string path = findFontFile(narrowFace);
    if (path.empty()) return nullptr;
    const std::string& bytes = fontFileBytes(path);
    if (bytes.empty()) return nullptr;
    TTF_Font* ttf = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, height);
    if (!ttf) return nullptr;
    // Light hinting: crisp enough at these sizes, and much quicker to render
    // than the fonts' own hinting programs.
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    // Choose the largest point size whose line spacing fits the asked height,
    // so that lines of an N-pixel font are N pixels apart.
    int low = 1, high = height * 2, best = 1;
    while (low <= high) {
        int mid = (low + high) / 2;
        TTF_SetFontSize(ttf, mid);
        if (TTF_FontLineSkip(ttf) <= height) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    TTF_SetFontSize(ttf, best);
    std::unique_ptr<Font> font(new Font());
    font->fileName_ = path;
    font->lineHeight_ = height;
    int advance = 0;
    if (TTF_GlyphMetrics32(ttf, 'x', nullptr, nullptr, nullptr, nullptr, &advance) == 0)
        font->averageCharWidth_ = advance;
    if (font->buildAtlas(ttf, outlined))
        glyphCache()[key] = SharedGlyphs{path, font->averageCharWidth_, font->atlas_, font->glyphs_};
    TTF_CloseFont(ttf);
    return font;
}

std::unique_ptr<Font> Font::createEmpty(int height) {
    std::unique_ptr<Font> font(new Font());
    font->lineHeight_ = height;
    return font;
}

Font::~Font() = default;

namespace {
// The glyph in white over its outline in black, a pixel larger on each side.
SDL_Surface* renderOutlined(TTF_Font* ttf, const Uint16* text) {
    constexpr int rim = 1;
    TTF_SetFontOutline(ttf, rim);
    SDL_Surface* outline = TTF_RenderUNICODE_Blended(ttf, text, SDL_Color{0, 0, 0, 255});
    TTF_SetFontOutline(ttf, 0);
    SDL_Surface* fill = TTF_RenderUNICODE_Blended(ttf, text, SDL_Color{255, 255, 255, 255});
    if (outline && fill) {
        SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
        SDL_Rect at{rim, rim, fill->w, fill->h};
        SDL_BlitSurface(fill, nullptr, outline, &at);
    }
    if (fill) SDL_FreeSurface(fill);
    return outline;
}
}  // namespace

bool Font::buildAtlas(TTF_Font* ttf, bool outlined) {
    const SDL_Color white{255, 255, 255, 255};
    std::array<SDL_Surface*, 256> rendered{};
    int atlasWidth = 512, x = 0, y = 0, rowHeight = 0;
    std::array<SDL_Point, 256> place{};
    for (size_t c = 32; c < 256; ++c) {
        if (c >= 127 && c < 160) continue;
        int adv = 0;
        if (TTF_GlyphMetrics32(ttf, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr, &adv) != 0) continue;
        glyphs_[c].advance = adv;
        Uint16 text[2] = {static_cast<Uint16>(c), 0};
        SDL_Surface* s = outlined ? renderOutlined(ttf, text) : TTF_RenderUNICODE_Blended(ttf, text, white);
        if (!s) continue;
        rendered[c] = s;
        if (x + s->w > atlasWidth) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        place[c] = {x, y};
        x += s->w + 1;
        rowHeight = std::max(rowHeight, s->h);
    }
    const int atlasHeight = y + rowHeight + 1;
    bool ok = false;
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, atlasWidth, atlasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (atlas) {
        SDL_FillRect(atlas, nullptr, 0);
        for (size_t c = 0; c < 256; ++c) {
            SDL_Surface* s = rendered[c];
            if (!s) continue;
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{place[c].x, place[c].y, s->w, s->h};
            SDL_BlitSurface(s, nullptr, atlas, &dst);
            Glyph& g = glyphs_[c];
            g.width = s->w;
            g.height = s->h;
            g.x = dst.x;
            g.y = dst.y;
        }
        if (RenderDevice* device = RenderDevice::current()) atlas_ = device->createTexture(atlas);
        ok = atlas_.valid();
        SDL_FreeSurface(atlas);
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    return ok;
}

namespace {
template <class Text>
unsigned codeAt(Text text, size_t i) {
    auto c = static_cast<std::make_unsigned_t<typename Text::value_type>>(text[i]);
    return c > 255 ? '?' : static_cast<unsigned>(c);
}
}  // namespace

template <class Text>
void Font::measureText(Text text, int& width, int& height) const {
    width = 0;
    int lines = 1, lineWidth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned c = codeAt(text, i);
        if (c == '\n') {
            width = std::max(width, lineWidth);
            lineWidth = 0;
            ++lines;
            continue;
        }
        lineWidth += glyphs_[c].advance;
    }
    width = std::max(width, lineWidth);
    // A final line break ends the last line; it does not start another.
    if (!text.empty() && codeAt(text, text.size() - 1) == '\n') --lines;
    height = text.empty() ? 0 : lines * lineHeight_;
}

template <class Text>
int Font::drawText(Text text, const TextRect& rect, unsigned format, const Color& color) {
    int totalWidth = 0, totalHeight = 0;
    measureText(text, totalWidth, totalHeight);
    if (!atlas_.valid() || text.empty()) return totalHeight;
    int y = rect.top;
    if (format & TextVCenter) y = rect.top + (rect.bottom - rect.top - totalHeight) / 2;
    if (format & TextBottom) y = rect.bottom - totalHeight;

    quads_.clear();
    const uint8_t r = unitToByte(color.r), g = unitToByte(color.g), b = unitToByte(color.b), a = unitToByte(color.a);

    size_t lineStart = 0;
    while (lineStart <= text.size()) {
        size_t lineEnd = lineStart;
        int lineWidth = 0;
        while (lineEnd < text.size() && codeAt(text, lineEnd) != '\n')
            lineWidth += glyphs_[codeAt(text, lineEnd++)].advance;
        int x = rect.left;
        if (format & TextCenter) x = rect.left + (rect.right - rect.left - lineWidth) / 2;
        if (format & TextRight) x = rect.right - lineWidth;
        for (size_t i = lineStart; i < lineEnd; ++i) {
            const Glyph& glyph = glyphs_[codeAt(text, i)];
            if (glyph.width > 0 && glyph.height > 0)
                quads_.push_back(
                    {x, y, glyph.width, glyph.height, glyph.x, glyph.y, glyph.width, glyph.height, r, g, b, a});
            x += glyph.advance;
        }
        y += lineHeight_;
        if (lineEnd >= text.size()) break;
        lineStart = lineEnd + 1;
    }
    if (RenderDevice* device = RenderDevice::current())
        device->drawQuads(atlas_, quads_.data(), static_cast<int>(quads_.size()));
    return totalHeight;
}

int Font::draw(std::wstring_view text, int x, int y, const Color& color) {
    return drawText(text, TextRect{x, y, x, y}, TextLeft, color);
}
int Font::draw(std::string_view text, int x, int y, const Color& color) {
    return drawText(text, TextRect{x, y, x, y}, TextLeft, color);
}
int Font::draw(std::wstring_view text, const TextRect& rect, unsigned format, const Color& color) {
    return drawText(text, rect, format, color);
}
int Font::draw(std::string_view text, const TextRect& rect, unsigned format, const Color& color) {
    return drawText(text, rect, format, color);
}
void Font::measure(std::wstring_view text, int& width, int& height) const { measureText(text, width, height); }
void Font::measure(std::string_view text, int& width, int& height) const { measureText(text, width, height); }

}  // namespace corvane::platform
