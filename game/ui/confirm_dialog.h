#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "game/ui/text_box.h"
#include "game/ui/ui_menu.h"

namespace varnholt {

// A yes-or-no question in the middle of the picture: "No" (selected at
// first) and "Yes" below it, and "Show" below those when the question has
// something to show. Enter, a click or "Yes" answers; Backspace or a right
// click is No. It closes before the answer is acted on.
class ConfirmDialog : public UIMenu {
public:
    static constexpr int32_t noId = exitId, yesId = 1, showId = 2;

    ConfirmDialog(std::string question, std::function<void()> onYes, std::function<void()> onShow = {});

    bool handleKey(corvane::KeyEvent e) override;
    void addItems() override;
    void layout() override;
    void draw() override;
    void choose(int32_t id) override;

    const std::string& question() const { return question_; }

private:
    std::string question_;
    int questionWidth_ = 0;
    corvane::Vec3 laidOutAt_;  // the camera when the box was laid out
    std::function<void()> onYes_;
    std::function<void()> onShow_;
    TextBox box_;
};

// "End Turn" as the menus offer it: while the current human player still has
// units that can act, it first asks "3 units can still act. End the turn?"
// ("1 unit can ..."), where "Show" puts the map cursor on the first of them;
// otherwise the turn ends at once.
void endTurnAsked();
// The question endTurnAsked asks when `count` units can still act.
std::string unitsCanStillActQuestion(size_t count);

// "Quit Game": asks whether to leave the match (saying that Continue picks it
// up when it was saved), then goes back to the title.
void quitGameAsked();

}  // namespace varnholt
