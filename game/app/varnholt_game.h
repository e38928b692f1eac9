#pragma once

#include <string>

#include "corvane/game_driver.h"

namespace varnholt {

// Varnholt on the framework: its start-up (the match's screens, the shared
// pictures, "info.xml", the title menu), the match's work in every frame, the
// developer commands behind the console, and the end of the match at exit.
class VarnholtGame : public corvane::GameFrameClient {
public:
    // The program keeps saved games (the autosave, savegame by name) in its
    // save folder; the headless game of the tests does not.
    explicit VarnholtGame(bool keepsSavedGames = false) : keepsSavedGames_(keepsSavedGames) {}

    void runConsoleCommand(const std::string& line) override;
    // The program reads the player's settings here; their frame cap is the
    // loop's unless --fps was given.
    void configure(corvane::ProgramOptions& options) override;

protected:
    void start() override;
    void update() override;
    // F1: the help. Escape: Backspace, to every catcher.
    bool gameKey(corvane::KeyEvent e) override;
    // The full-screen setting follows the window.
    void fullScreenToggled(bool on) override;
    void end() override;

private:
    bool keepsSavedGames_;
    std::string settingsMessage_;  // said on the console once it is up
    bool headless_ = false;
};

}  // namespace varnholt
