/*
 * Breaks lines too wide for a font into pieces by greedy filling: words join the current piece as
 * long as the measured whole still fits, and the first that does not opens the next piece. Lines
 * that fit pass through untouched.
 */
#include "game/ui/text_wrap.h"

#include <string_view>

namespace varnholt {

namespace {
int widthOf(const corvane::platform::Font& font, std::string_view text) {
    int width = 0, height = 0;
    font.measure(text, width, height);
    return width;
}
}  // namespace

std::vector<std::string> wrapLines(const std::vector<std::string>& lines, const corvane::platform::Font& font,
                                   int width) {
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        if (widthOf(font, line) <= width) {
            wrapped.push_back(line);
            continue;
        }
        // A line of nothing but spaces gives npos here: the word loop never runs and the line is
        // pushed whole.
        const size_t textStart = line.find_first_not_of(' ');
        // Further pieces hang two spaces in, to read as one entry.
        const std::string indent = line.substr(0, textStart) + "  ";
        std::string piece = line.substr(0, textStart);
        bool pieceHasWords = false;
        size_t at = textStart;
        while (at != std::string::npos && at < line.size()) {
            const size_t end = line.find(' ', at);
            const std::string_view word =
                std::string_view(line).substr(at, end == std::string::npos ? std::string::npos : end - at);
            // Two spaces in a row give an empty word, so a run of them between words becomes one
            // space in a broken line.
            if (!word.empty()) {
                std::string longer = piece;
                if (pieceHasWords) longer += ' ';
                longer += word;
                // The first word of a piece is taken whatever its width, so an over-wide word
                // never leaves a piece of bare indent before it.
                if (pieceHasWords && widthOf(font, longer) > width) {
                    wrapped.push_back(piece);
                    piece = indent;
                    piece += word;
                } else {
                    piece = std::move(longer);
                }
                pieceHasWords = true;
            }
            at = end == std::string::npos ? end : end + 1;
        }
        if (!piece.empty()) wrapped.push_back(piece);
    }
    return wrapped;
}

}  // namespace varnholt
