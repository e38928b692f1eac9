/*
 * Lays the rules pages out as sheets once, in the constructor, then moves an index through them
 * and paints the sheet it points to. The constructor takes the pages' text, has picturesOf place
 * their sprites, and starts a further sheet wherever the wrapped rows run out of room. draw works
 * out the rows' positions again from the same constants and line height, so the two have to change
 * together. Sheet breaks and picture positions keep the screen size found at construction, while
 * the panel and the footer use the size at drawing.
 */
#include "game/ui/how_to_play_view.h"

#include <algorithm>

#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "game/cards/card_kind.h"
#include "game/definitions/definition_tables.h"
#include "game/ui/overlay_sprites.h"
#include "game/ui/text_wrap.h"

namespace varnholt {

using namespace corvane;

namespace {
const Color white{1, 1, 1, 1};
const Color gold{1.0f, 0.85f, 0.45f, 1};
constexpr int32_t margin = 16;
constexpr int32_t titleTop = 6;
constexpr int32_t picturesTop = 54;
constexpr float tile = 32;
constexpr float pictureScale = 2;
constexpr float pictureGap = 12;
// 32 * 2 = 64 pixels.
constexpr int32_t pictureHeight = static_cast<int32_t>(tile * pictureScale);
// Under the lines: the keys, then "< Back", the sheet's place and "Next >".
constexpr int32_t footerRows = 2;
constexpr float overlayDepth = -21;

const BuildingInfo* buildingInfo(int32_t id) {
    const auto found = buildingDefinitions().find(id);
    return found == buildingDefinitions().end() ? nullptr : &found->second;
}

int32_t lineHeight() {
    int width = 0, height = 0;
    mediumFont().measure(std::string_view("Ag"), width, height);
    // The constructor divides by this height, so it is never below 1.
    return std::max(height, 1);
}
}  // namespace

HowToPlayView::HowToPlayView() {
    loadSprite(panel_, L"consolebg.png");
    panel_.position = {0, 0, overlayDepth};
    const Size picture = screenSize();
    const Font& font = mediumFont();
    const int32_t step = lineHeight();
    const std::vector<HowToPlayPage> pages = howToPlayPages();
    for (const HowToPlayPage& page : pages) {
        const std::vector<GameSprite> pictures = picturesOf(page);
        // The lines start at 54 + 64 + 8 = 126 under pictures and at 54 without them; draw makes
        // the same choice.
        const int32_t linesTop = pictures.empty() ? picturesTop : picturesTop + pictureHeight + margin / 2;
        // What is left above the two footer rows and half a margin: with a height of 600, rows of
        // 20 and pictures, 600 - 40 - 8 - 126 = 426, which holds 21 rows.
        const int32_t room = picture.height - footerRows * step - margin / 2 - linesTop;
        // At least one row: a negative room would turn into a huge count in the cast to size_t.
        const size_t perSheet = static_cast<size_t>(std::max(room / step, 1));
        // A line wrapped over several rows stays on one sheet, unless it
        // alone is longer than a sheet.
        sheets_.push_back(Sheet{page.title, {}, pictures, {}});
        for (const std::string& line : page.lines) {
            const std::vector<std::string> rows = wrapLines({line}, font, picture.width - 2 * margin);
            const size_t used = sheets_.back().lines.size();
            // With 21 rows to a sheet and 19 used, a line of 3 rows moves on whole. The test for
            // used > 0 keeps a line longer than a sheet from leaving an empty sheet behind.
            if (used > 0 && used + rows.size() > perSheet) sheets_.push_back(Sheet{page.title, {}, pictures, {}});
            for (const std::string& row : rows) {
                // Reached only by a line that is longer than a sheet by itself; the check above
                // has made room for the others.
                if (sheets_.back().lines.size() >= perSheet) sheets_.push_back(Sheet{page.title, {}, pictures, {}});
                sheets_.back().lines.push_back(row);
            }
        }
    }
    // Numbered last, since the total is known only after the last page is split.
    for (size_t i = 0; i < sheets_.size(); ++i)
        sheets_[i].position = std::to_string(i + 1) + " / " + std::to_string(sheets_.size());
}

std::vector<GameSprite> HowToPlayView::picturesOf(const HowToPlayPage& page) const {
    // In a row across the middle, one slot each; a card is a blank card with
    // its kind's picture in the middle, two sprites in one slot.
    const float slot = tile * pictureScale;
    const auto slots = static_cast<float>(page.pictures.size());
    // Half of the width the row leaves free: three pictures take 3 * 64 + 2 * 12 = 216, so on a
    // width of 800 the row starts at 292.
    float left = (static_cast<float>(screenSize().width) - slots * slot - std::max(slots - 1, 0.0f) * pictureGap) / 2;
    std::vector<GameSprite> pictures;
    GameSprite cardBack, kinds;
    for (const PagePicture& wanted : page.pictures) {
        GameSprite sprite;
        sprite.size = {tile, tile};
        switch (wanted.sheet) {
            case PagePicture::Sheet::unit:
                // An ID without a definition leaves the sprite as it was made, and it still takes
                // its slot in the row.
                if (const auto found = unitDefinitions().find(wanted.id); found != unitDefinitions().end())
                    sprite = found->second.sprite;
                break;
            case PagePicture::Sheet::building:
                if (const BuildingInfo* info = buildingInfo(wanted.id)) sprite = info->sprite;
                break;
            case PagePicture::Sheet::terrain:
                if (const auto found = terrainDefinitions().find(wanted.id); found != terrainDefinitions().end())
                    sprite = found->second.sprite;
                // The first frame of its row, still.
                sprite.animated = false;
                break;
            case PagePicture::Sheet::card:
                // Loaded at the page's first card and copied for the further ones.
                if (!kinds.hasTexture()) {
                    loadSprite(cardBack, L"card.png");
                    loadSprite(kinds, L"cardkinds.png");
                    showOneFrame(kinds, tile, tile);
                }
                cardBack.size = {slot, slot};
                cardBack.position = {left, static_cast<float>(picturesTop), overlayDepth};
                pictures.push_back(cardBack);
                sprite = kinds;
                // The offset is a fraction of the picture's width: with 8 kinds, kind 2 would
                // start at 0.25. The cast keeps the division from dropping the fraction.
                sprite.texOffset = {static_cast<float>(wanted.id) / cardKindCount, 0};
                sprite.size = {tile, tile};
                // (64 - 32) / 2 = 16 pixels in from the card's edges. It goes into the list after
                // the card, because both have the same depth and draw follows the list's order.
                sprite.position = {left + (slot - tile) / 2, picturesTop + (slot - tile) / 2, overlayDepth};
                pictures.push_back(sprite);
                left += slot + pictureGap;
                // Skips the common placing below, which would add a third sprite and move `left`
                // on twice.
                continue;
        }
        sprite.size = {tile, tile};
        sprite.scaleX = sprite.scaleY = pictureScale;
        sprite.color = white;
        sprite.position = {left, static_cast<float>(picturesTop), overlayDepth};
        pictures.push_back(sprite);
        left += slot + pictureGap;
    }
    return pictures;
}

// Needs at least one sheet, which any page gives, even one without lines.
const std::string& HowToPlayView::title() const { return sheets_[index_].title; }
const std::vector<std::string>& HowToPlayView::lines() const { return sheets_[index_].lines; }

bool HowToPlayView::next() {
    // Adding to the index instead of taking 1 from the size keeps this right for an empty list,
    // where size() - 1 would wrap round.
    if (index_ + 1 >= sheets_.size()) return false;
    ++index_;
    return true;
}

bool HowToPlayView::back() {
    if (index_ == 0) return false;
    --index_;
    return true;
}

void HowToPlayView::click(int32_t x) {
    // The middle belongs to the right half: on a width of 800, x = 400 goes on and 399 goes back.
    if (x >= screenSize().width / 2)
        next();
    else
        back();
}

void HowToPlayView::draw(const std::wstring& footer) const {
    const Size picture = screenSize();
    // A copy, since draw is const and fits the panel to the screen each time. With a size of 1 by
    // 1 the scale is the size in pixels.
    GameSprite panel = panel_;
    panel.size = {1, 1};
    panel.scaleX = static_cast<float>(picture.width);
    panel.scaleY = static_cast<float>(picture.height);
    // Three times: dark enough to read on whatever is beneath.
    for (int i = 0; i < 3; ++i)
        drawOverlaySprite(panel);
    // Checked before the index is used; without sheets the dark panel alone is drawn.
    if (sheets_.empty()) return;
    const Sheet& sheet = sheets_[index_];
    largeFont().draw(std::string_view(sheet.title), platform::TextRect{0, titleTop, picture.width, picture.height},
                     platform::TextCenter, gold);
    for (const GameSprite& sprite : sheet.pictures)
        drawOverlaySprite(sprite);
    Font& font = mediumFont();
    const int32_t step = lineHeight();
    int32_t y = sheet.pictures.empty() ? picturesTop : picturesTop + pictureHeight + margin / 2;
    for (const std::string& line : sheet.lines) {
        font.draw(std::string_view(line), margin, y, white);
        y += step;
    }
    // The top of the lowest row, with the keys one row above it: at a height of 600 and rows of 20
    // they stand at 572 and 552. The constructor's room for lines ends at 552 as well.
    const int32_t bottom = picture.height - margin / 2 - step;
    font.draw(footer, platform::TextRect{0, bottom - step, picture.width, picture.height}, platform::TextCenter, white);
    // The two marks appear just where back() and next() would turn the sheet.
    if (index_ > 0) font.draw(std::string_view("< Back"), margin, bottom, gold);
    if (index_ + 1 < sheets_.size())
        font.draw(std::string_view("Next >"), platform::TextRect{0, bottom, picture.width - margin, picture.height},
                  platform::TextRight, gold);
    font.draw(std::string_view(sheet.position), platform::TextRect{0, bottom, picture.width, picture.height},
              platform::TextCenter, gold);
}

}  // namespace varnholt
