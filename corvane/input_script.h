#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "corvane/window_message.h"

namespace corvane {

struct ScriptCommand {
    enum class Kind { Key, Text, Wait, Screenshot, Quit, Move, Click, RightClick, Wheel };
    Kind kind = Kind::Quit;
    int32_t key = 0;       // Key
    std::u32string text;   // Text
    int64_t frames = 0;    // Wait
    std::string file;      // Screenshot
    int32_t x = 0, y = 0;  // Move, Click, RightClick: pixels of the 640 x 480 picture
    int32_t wheel = 0;     // Wheel: notches, positive up
    int line = 0;          // where it stands in the script
};

// Reads a script: one command a line; blank lines and lines starting with "#"
// are skipped. On a bad line, `error` names the file and line and false is returned.
bool parseInputScript(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error);
bool parseInputScriptText(const std::string& text, const std::string& name, std::vector<ScriptCommand>& commands,
                          std::string& error);

// The virtual-key code of a script key name ("Enter", "F5", "A", "65"), or 0.
int32_t scriptKeyCode(const std::string& name);

// Plays a script, one frame at a time: commands are read until a wait; key
// text and mouse commands post window messages that the main loop takes one a
// frame, as it takes real input. A screenshot shows what the commands before
// it did: it waits until their messages have all been taken, and ends the
// reading for its frame.
class ScriptPlayer {
public:
    struct Actions {
        std::function<void(const WindowMessage&)> post;
        std::function<void(const std::string&)> screenshot;
        // Posted messages the main loop has not taken yet; none when unset.
        std::function<size_t()> pending = nullptr;
    };

    ScriptPlayer(std::vector<ScriptCommand> commands, Actions actions);
    // Called once at the start of every frame.
    void runFrame();
    bool finished() const { return next_ >= commands_.size() && waitFrames_ == 0; }

private:
    std::vector<ScriptCommand> commands_;
    Actions actions_;
    size_t next_ = 0;
    int64_t waitFrames_ = 0;
};

}  // namespace corvane
