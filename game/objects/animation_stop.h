#pragma once

#include <optional>

#include "corvane/input_catcher.h"
#include "game/objects/object_watch.h"

namespace varnholt {

class GameObject;

// Something about an object that takes time (a unit's step). While it is on
// the input stack it swallows every key and the mouse, so the player waits for it. Its
// object advances it every frame and takes it off the stack when it is done;
// if the object is destroyed first, the animation leaves the stack with it and
// is never advanced again.
class AnimationStop : public corvane::InputCatcher {
public:
    ~AnimationStop() override;

    bool handleKey(corvane::KeyEvent) override { return true; }
    bool handleMouse(const corvane::MouseEvent&) override { return true; }
    void onActivate() override {}
    // Nothing works until it is done.
    corvane::KeyHelp keyHelp() const override { return {{{L"-", L"wait: a unit is on its way"}}, false}; }
    // Its object ends it, whoever's turn it is.
    bool closesAtTurnEnd() const override { return false; }
    virtual bool isDone() const { return done_; }
    // One frame's progress.
    virtual void advance() = 0;

protected:
    void finish() { done_ = true; }

private:
    friend class GameObject;
    void tieTo(GameObject& object) { tie_.emplace(object, *this); }

    bool done_ = false;
    std::optional<CatcherTie> tie_;  // set while it is an object's animation
};

}  // namespace varnholt
