#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/ui/text_box.h"

namespace varnholt {

// The line at the top of the map that says what just happened: each event
// for a few seconds, the newest lowest, at most three at a time. Every line
// also goes to the console, whether the line is shown or not.
class MessageLine {
public:
    static constexpr int32_t showMillis = 4000;
    static constexpr size_t mostLines = 3;
    // Where the first line starts: below the strips at the top edge.
    static constexpr int top = 28;

    void post(const std::string& line);
    // Nothing on show any more (a match ends, another person takes over).
    void clear();
    void draw();
    // The lines on show now, oldest first.
    std::vector<std::string> lines() const;

private:
    struct Entry {
        std::string text;
        int32_t postedAt = 0;
        int width = 0;
    };
    void expire();

    std::deque<Entry> entries_;
    TextBox box_;
};

// The player's switch for the message line (on by default). Switched off,
// events still go to the console.
void setMessageLineShown(bool shown);
bool messageLineShown();

}  // namespace varnholt
