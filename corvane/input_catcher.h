#pragma once

#include <string>
#include <vector>

#include "corvane/key_event.h"
#include "corvane/mouse_event.h"

namespace corvane {

// What a catcher offers the player, as the help screen lists it: the keys
// (and mouse actions) it takes and what they do there.
struct KeyHelp {
    struct Line {
        std::wstring keys;  // "Enter, left click"
        std::wstring does;  // "choose"
    };
    std::vector<Line> lines;
    // Whether the keys it leaves go on to the catchers below, whose lines
    // then count too; false for a catcher that takes every key.
    bool passesOtherKeys = true;
};

// Anything that takes the player's keys: cursors, menus, screens, animations.
// Catchers live on the input stack, which owns them once pushed.
class InputCatcher {
public:
    virtual ~InputCatcher() = default;
    // True when the key was consumed; otherwise it goes to the catcher below.
    virtual bool handleKey(KeyEvent e) = 0;
    // Per-frame work before drawing (a timer, a choice, items brought up to
    // date); only the top catcher is updated, as only it draws, so one
    // pushed above it (an animation, a dialog) holds its work back.
    virtual void update() {}
    // Per-frame drawing, which only queues pictures; only the top catcher
    // draws.
    virtual void draw() = 0;
    // The catcher has just become the top of the stack.
    virtual void onActivate() = 0;
    // The mouse is a second way to do what the keys do. Unless a catcher
    // knows better, a left click is Enter and a right click is Backspace;
    // pointer moves and the wheel mean nothing and go to the catcher below.
    // Like handleKey, it may pop the catcher, which must then not touch its
    // own state.
    virtual bool handleMouse(const MouseEvent& e) {
        switch (e.kind) {
            case MouseEvent::Kind::LeftClick: return handleKey(KeyEvent{vk::Enter, 1, true});
            case MouseEvent::Kind::RightClick: return handleKey(KeyEvent{vk::Backspace, 1, true});
            default: return false;
        }
    }
    // Whether it leaves the stack when a turn ends: true for a catcher that
    // serves one player's turn, which must not stay for the next player; false
    // for one that outlives turns (an animation that finishes by itself, the
    // end of the game, a recording being played back).
    virtual bool closesAtTurnEnd() const { return true; }
    // What it offers, for the help screen. A catcher that says nothing adds
    // no lines and lets the keys it leaves reach the catchers below.
    virtual KeyHelp keyHelp() const { return {}; }
};

}  // namespace corvane
