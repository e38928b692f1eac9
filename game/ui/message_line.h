#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/ui/text_box.h"

namespace varnholt {

// The line at the top of the map that says what just happened, the newest
// lowest, at most three at a time. Each line stays for a few seconds, and in
// any case until a person at the screen acts again (the next action of one
// of theirs on the match's record; with no human seat, of anybody's), so
// that nobody's move takes away what they had no time to read. What happens
// in a computer's turn stays until that turn ends, and its few seconds and
// the wait for an action count from then, whatever the computer's speed.
// Every line also goes to the console, whether the line is shown or not.
class MessageLine {
public:
    static constexpr int32_t showMillis = 4000;
    static constexpr size_t mostLines = 3;
    // Where the first line starts: below the strips at the top edge.
    static constexpr int top = 28;

    void post(const std::string& line);
    // The turn of computer player `playerId` begins (0: a human's): the
    // lines posted from now are kept until the next call, which lets the
    // kept ones go, each shown for its time from then.
    void keepForTurnOf(int32_t playerId);
    // Nothing on show any more (a match ends, another person takes over).
    void clear();
    void draw();
    // The lines on show now, oldest first.
    std::vector<std::string> lines() const;

private:
    struct Entry {
        std::string text;
        int32_t postedAt = 0;
        // The length of the match's record when posted: an action recorded
        // beyond it came after the line.
        size_t recordAt = 0;
        int width = 0;
        bool kept = false;  // posted in the computer's turn going on
    };
    bool shownAt(const Entry& entry, int32_t now) const {
        return entry.kept || now - entry.postedAt < showMillis || actionsByPeople() <= entry.recordAt;
    }
    void expire();
    // How far into the record the last action of a person at the screen is
    // (0: none yet). Looked for again only when the record's length changed.
    size_t actionsByPeople() const;

    std::deque<Entry> entries_;
    int32_t keeper_ = 0;
    TextBox box_;
    mutable size_t scannedRecord_ = 0;
    mutable size_t actionsByPeople_ = 0;
};

// The player's switch for the message line (on by default). Switched off,
// events still go to the console.
void setMessageLineShown(bool shown);
bool messageLineShown();

}  // namespace varnholt
