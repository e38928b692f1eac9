#pragma once

// What keeps a match beyond the program (the autosave): told of the match's
// turn starts, its victory and its leaving before the interface is, so that
// what it keeps is the state the interface then shows. The match knows no
// file; the program's start-up installs the keeper.

namespace varnholt {

class MatchKeeper {
public:
    // A turn has begun (income paid), before the interface shows it; not
    // when a loaded match resumes.
    virtual void turnBeginning() = 0;
    // One player is left.
    virtual void matchWon() = 0;
    // The match, not won, is left for the title or the program's end.
    virtual void matchLeaving() = 0;

protected:
    ~MatchKeeper() = default;
};

// None (the default): nothing is kept. The keeper must outlive its setting.
void setMatchKeeper(MatchKeeper* keeper);
MatchKeeper* matchKeeper();

}  // namespace varnholt
