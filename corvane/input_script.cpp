/*
 * Turns a text script into a list of commands and plays that list back as window messages. Parsing
 * checks every argument up front and stops at the first bad line, so the player can trust the
 * ranges of what it is given. The player keeps a position in the list and a count of frames left
 * to wait, and each frame goes on from there until a wait, a screenshot or the end of the list.
 * Its effects go through the caller's actions, so it needs no window of its own.
 */
#include "corvane/input_script.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

#include "corvane/key_event.h"
#include "corvane/text_utils.h"

namespace corvane {

namespace {
// The error messages below spell out 640 x 480 and -100 to 100 as text; change them together with
// these.
constexpr int32_t scriptPictureWidth = 640, scriptPictureHeight = 480;
constexpr int32_t largestWheelTurn = 100;

// "X Y" within the picture.
bool parsePicturePoint(const std::string& text, int32_t& x, int32_t& y) {
    const size_t space = text.find(' ');
    if (space == std::string::npos) return false;
    // The whole range must be a number: from_chars skips no blanks and takes no plus sign, so "10
    // 20" with two spaces fails on its second half. x and y may already be written when the point
    // is refused.
    auto whole = [](const char* from, const char* to, int32_t& value) {
        auto [end, error] = std::from_chars(from, to, value);
        return from != to && error == std::errc() && end == to;
    };
    const char* begin = text.data();
    return whole(begin, begin + space, x) && whole(begin + space + 1, begin + text.size(), y) && x >= 0 && y >= 0 &&
           x < scriptPictureWidth && y < scriptPictureHeight;
}
}  // namespace

// The order of the tests decides what digits mean: "5" is the digit key, while "65" and even "05"
// are taken as key codes. A number outside 1 to 255 gives 0 at once. Names are compared in lower
// case.
int32_t scriptKeyCode(const std::string& name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return vk::Digit0 + (name[0] - '0');
    int32_t number = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (!name.empty() && error == std::errc() && end == name.data() + name.size())
        return number > 0 && number < 256 ? number : 0;
    const std::string n = toLower(name);
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return vk::LetterA + (n[0] - 'a');
    // "f5" gives F1 + 4. A lone "f" has already been returned as the letter, and "f13" falls
    // through to the table, matches nothing and ends as 0.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
        int f = 0;
        auto [fend, ferr] = std::from_chars(n.data() + 1, n.data() + n.size(), f);
        if (ferr == std::errc() && fend == n.data() + n.size() && f >= 1 && f <= 12) return vk::F1 + f - 1;
    }
    static const struct {
        const char* name;
        int32_t code;
    } named[] = {{"backspace", vk::Backspace}, {"tab", vk::Tab},         {"enter", vk::Enter},
                 {"shift", vk::Shift},         {"control", vk::Control}, {"escape", vk::Escape},
                 {"space", vk::Space},         {"left", vk::Left},       {"up", vk::Up},
                 {"right", vk::Right},         {"down", vk::Down},       {"delete", vk::Delete},
                 {"tilde", vk::Tilde}};
    for (const auto& entry : named)
        if (n == entry.name) return entry.code;
    return 0;
}

// Appends to commands without clearing it, and on failure the commands of the lines before the bad
// one stay there. error is written on failure alone.
bool parseInputScriptText(const std::string& text, const std::string& name, std::vector<ScriptCommand>& commands,
                          std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // Returns false so that a bad line can be reported and left in one statement.
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // getline splits at the line feed, so a script with CRLF endings would otherwise end in
        // words such as "quit\r", which match no command.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        // A space ends the word but a tab does not. What follows that one space is kept exactly:
        // "text  hi" types a leading blank, and "key Enter " with a trailing blank is an unknown
        // key.
        const size_t wordEnd = line.find(' ', first);
        const std::string word = line.substr(first, wordEnd == std::string::npos ? std::string::npos : wordEnd - first);
        // Everything after the single space that follows the word.
        const std::string rest = wordEnd == std::string::npos ? std::string() : line.substr(wordEnd + 1);
        ScriptCommand command;
        command.line = lineNumber;
        if (word == "key") {
            command.kind = ScriptCommand::Kind::Key;
            command.key = scriptKeyCode(rest);
            if (command.key == 0) return fail("unknown key \"" + rest + "\"");
        } else if (word == "text") {
            command.kind = ScriptCommand::Kind::Text;
            command.text = decodeUtf8(rest);
        } else if (word == "wait") {
            command.kind = ScriptCommand::Kind::Wait;
            // Comparing end with the end of the text refuses "5x", which from_chars alone would
            // read as 5. Zero frames is allowed.
            auto [end, err] = std::from_chars(rest.data(), rest.data() + rest.size(), command.frames);
            if (rest.empty() || err != std::errc() || end != rest.data() + rest.size() || command.frames < 0)
                return fail("bad number of frames \"" + rest + "\"");
        } else if (word == "screenshot") {
            command.kind = ScriptCommand::Kind::Screenshot;
            command.file = rest;
            if (rest.empty()) return fail("screenshot needs a file name");
        } else if (word == "quit") {
            command.kind = ScriptCommand::Kind::Quit;
        } else if (word == "move" || word == "click" || word == "rclick") {
            command.kind = word == "move"    ? ScriptCommand::Kind::Move
                           : word == "click" ? ScriptCommand::Kind::Click
                                             : ScriptCommand::Kind::RightClick;
            if (!parsePicturePoint(rest, command.x, command.y))
                return fail(word + " needs X Y inside the 640 x 480 picture, not \"" + rest + "\"");
        } else if (word == "wheel") {
            command.kind = ScriptCommand::Kind::Wheel;
            auto [end, err] = std::from_chars(rest.data(), rest.data() + rest.size(), command.wheel);
            if (rest.empty() || err != std::errc() || end != rest.data() + rest.size() || command.wheel == 0 ||
                command.wheel > largestWheelTurn || command.wheel < -largestWheelTurn)
                return fail("wheel needs a number of notches from -100 to 100 other than 0, not \"" + rest + "\"");
        } else {
            return fail("unknown command \"" + word + "\"");
        }
        commands.push_back(std::move(command));
    }
    return true;
}

bool parseInputScript(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return parseInputScriptText(text, path, commands, error);
}

// post and screenshot must be set, since they are called without a test; pending may be left
// empty.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, Actions actions)
    : commands_(std::move(commands)), actions_(std::move(actions)) {}

void ScriptPlayer::runFrame() {
    // "wait 3" read in frame 10 stores 2; frames 11 and 12 count it down and return here, and the
    // next command runs in frame 13.
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    while (next_ < commands_.size()) {
        // The position moves on before the command runs, so a command that has to be tried again
        // must step it back.
        const ScriptCommand& command = commands_[next_++];
        switch (command.kind) {
            case ScriptCommand::Kind::Key: {
                WindowMessage message;
                message.kind = WindowMessage::Kind::KeyDown;
                // Posts the key press and no character, so a script that types into a text field
                // needs a text command.
                message.keyEvent = KeyEvent{command.key, 1, true};
                actions_.post(message);
                break;
            }
            case ScriptCommand::Kind::Text:
                // One message for each code point, all posted in this frame.
                for (char32_t c : command.text) {
                    WindowMessage message;
                    message.kind = WindowMessage::Kind::Char;
                    message.character = static_cast<uint32_t>(c);
                    actions_.post(message);
                }
                break;
            case ScriptCommand::Kind::Wait:
                // A wait of 0 falls through to the next command in the same frame.
                if (command.frames > 0) {
                    // This frame is the first of the wait.
                    waitFrames_ = command.frames - 1;
                    return;
                }
                break;
            case ScriptCommand::Kind::Screenshot:
                if (actions_.pending && actions_.pending() > 0) {
                    // Stepping back also keeps finished() false while the screenshot is still due.
                    --next_;  // again next frame
                    return;
                }
                actions_.screenshot(command.file);
                return;
            // Posting Close does not stop the reading: commands after quit are still carried out
            // in this frame, up to the next wait or screenshot.
            case ScriptCommand::Kind::Quit: {
                WindowMessage message;
                message.kind = WindowMessage::Kind::Close;
                actions_.post(message);
                break;
            }
            case ScriptCommand::Kind::Move:
            case ScriptCommand::Kind::Click:
            case ScriptCommand::Kind::RightClick:
            case ScriptCommand::Kind::Wheel: {
                WindowMessage message;
                message.kind = WindowMessage::Kind::Mouse;
                // The last branch is RightClick, the one kind left of the four cases above. Fields
                // the command does not use keep the parser's zeros: a wheel turn is posted at 0,
                // 0, and a click with no wheel.
                message.mouse.kind = command.kind == ScriptCommand::Kind::Move    ? MouseEvent::Kind::Move
                                     : command.kind == ScriptCommand::Kind::Click ? MouseEvent::Kind::LeftClick
                                     : command.kind == ScriptCommand::Kind::Wheel ? MouseEvent::Kind::Wheel
                                                                                  : MouseEvent::Kind::RightClick;
                message.mouse.x = command.x;
                message.mouse.y = command.y;
                message.mouse.wheel = command.wheel;
                actions_.post(message);
                break;
            }
        }
    }
}

}  // namespace corvane
