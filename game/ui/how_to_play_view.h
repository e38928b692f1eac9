#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "corvane/sprite.h"
#include "game/ui/how_to_play_pages.h"

namespace varnholt {

// The How to Play pages as they are shown: each page's lines wrapped to the
// picture's width and, where they do not fit under its title and pictures,
// carried on to a further sheet with the same title. Everything is laid out
// when it is made; drawing only draws. The title's screen and the F1 help
// both show it.
class HowToPlayView {
public:
    HowToPlayView();

    size_t sheetCount() const { return sheets_.size(); }
    size_t sheetIndex() const { return index_; }
    const std::string& title() const;
    const std::vector<std::string>& lines() const;
    // False at either end.
    bool next();
    bool back();
    // A click on the picture: its right half goes on, its left half back.
    void click(int32_t x);
    // Over whatever is beneath; `footer` is the line naming the keys.
    void draw(const std::wstring& footer) const;

private:
    struct Sheet {
        std::string title;
        std::vector<std::string> lines;
        std::vector<corvane::GameSprite> pictures;
        std::string position;  // "3 / 14"
    };
    std::vector<corvane::GameSprite> picturesOf(const HowToPlayPage& page) const;

    std::vector<Sheet> sheets_;
    size_t index_ = 0;
    corvane::GameSprite panel_;
};

}  // namespace varnholt
