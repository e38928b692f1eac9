#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The battle log: every line the message line told during the match, with
// the turn it came in and who could read it, for the log window (L) to show
// long after the message line let it go.

namespace varnholt {

class BattleLog {
public:
    struct Line {
        int32_t turn = 0;    // turnNumber() when told
        int32_t player = 0;  // whose turn it was
        // The person at the screen who saw it (see screenViewer); 0 when
        // everybody there may read it.
        int32_t viewer = 0;
        std::string text;
        bool operator==(const Line&) const = default;
    };
    // One row of the log as shown: a line, or the heading "Turn N: Player K"
    // that comes before the lines of each turn.
    struct Row {
        std::string text;
        bool heading = false;
        bool operator==(const Row&) const = default;
    };

    // A line of the turn going on, seen by the person at the screen now, or
    // by `everybody` there. An empty line (nothing was seen) is not kept.
    void tell(const std::string& text, bool everybody = false);
    const std::vector<Line>& lines() const { return lines_; }
    // What `viewer` may read (0: everything), each turn under its heading;
    // turns with nothing to read have none.
    std::vector<Row> rowsFor(int32_t viewer) const;

    bool operator==(const BattleLog&) const = default;

private:
    std::vector<Line> lines_;
};

// The person at the screen as the log names them: the viewing player when
// that is a human seat, else 0 (nobody in particular: computers watched
// play, and everything shown is for everybody).
int32_t screenViewer();

}  // namespace varnholt
