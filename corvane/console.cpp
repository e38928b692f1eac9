/*
 * Keeps the console's printed lines, its input line with cursor and history, and its overlay,
 * together in one file-wide `state`. Printed text gathers in the current line until consoleNewLine
 * moves it to the finished ones. Keys and characters come in by separate calls: consoleHandleKey
 * switches the views, moves the cursor, deletes and submits, while consoleHandleChar inserts text.
 * Both edit only while `catching` is on. consoleDraw needs the font made by consoleLayout, which
 * consoleStartup calls, and draws nothing without it.
 */
#include "corvane/console.h"

#include <cstdio>
#include <memory>

#include "corvane/clock.h"
#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "corvane/sprite.h"
#include "corvane/text_utils.h"

namespace corvane {

namespace {
constexpr size_t maxLines = 10;
constexpr size_t drawnLines = 9;
constexpr size_t currentLineLimit = 2048;  // a piece that would reach this is dropped
constexpr size_t inputLimit = 255;
constexpr size_t historyLimit = 10;
const Color white{1, 1, 1, 1};

// Everything consoleReset puts back to its defaults. The echo switch and the command runner are
// kept outside, so they outlive a reset.
struct ConsoleState {
    bool visible = false;
    bool catching = false;
    bool statsShown = false;
    int height = 0;
    GameSprite background;
    std::deque<std::wstring> lines;
    std::wstring currentLine;
    std::wstring inputLine;
    // An index into inputLine from 0 to its size; at the size, typed characters are appended.
    // setCursor keeps it in this range.
    int cursor = 0;
    // Newest first. Once a line has been entered, the front entry is an empty one that stands for
    // a fresh input line.
    std::deque<std::wstring> history;
    int historyIndex = 0;
    std::unique_ptr<Font> font;
    int lineHeight = 0;
    int averageCharWidth = 0;
};

ConsoleState state;
bool echo = false;
ConsoleCommandRunner* commandRunner = nullptr;

void writeUtf8(const std::wstring& line) {
    std::string out;
    out.reserve(line.size() + 1);
    for (wchar_t wc : line) {
        const uint32_t c = static_cast<uint32_t>(wc) & 0xFF;  // console text is one byte per character
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            // From 0x80 on, a character takes two bytes: 0xE9 becomes 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

void setCursor(int p) {
    if (p < 0) p = 0;
    if (p > static_cast<int>(state.inputLine.size())) p = static_cast<int>(state.inputLine.size());
    state.cursor = p;
}

// Wraps at both ends: past the oldest entry comes entry 0, and below 0 comes the oldest. The input
// line is overwritten, so unsent edits are lost; the cursor keeps its place unless the recalled
// line is shorter.
void recallHistory(int i) {
    if (state.history.empty()) return;
    const int count = static_cast<int>(state.history.size());
    if (i >= count) i = 0;
    if (i < 0) i = count - 1;
    state.inputLine = state.history[static_cast<size_t>(i)];
    state.historyIndex = i;
    setCursor(state.cursor);
}

void submitInputLine() {
    if (state.inputLine.empty()) return;
    // The line is kept first: the command may print or even reset the console.
    const std::wstring line = state.inputLine;
    if (commandRunner) commandRunner->runConsoleCommand(narrow(line));
    // Takes off the empty entry of the last submit, so that there is only one: after "a" and then
    // "b" the history is "", "b", "a".
    if (!state.history.empty()) state.history.pop_front();
    state.history.push_front(line);
    state.history.push_front(std::wstring());
    // Ten entries at most, so nine entered lines and the empty one.
    if (state.history.size() > historyLimit) state.history.pop_back();
    setCursor(0);
    // Recalling the empty entry clears the input line and sets the index to 0, so the next Up
    // brings back the line just entered.
    recallHistory(0);
}
}  // namespace

void consoleWrite(const std::string& text) {
    // A piece is added whole or not at all: with 2000 characters waiting, 47 more fit and 48 do
    // not.
    if (text.size() + state.currentLine.size() < currentLineLimit) state.currentLine += widen(text);
}

void consoleNewLine() {
    if (echo) writeUtf8(state.currentLine);
    state.lines.push_back(std::move(state.currentLine));
    // A moved-from string has no specified content, so it is cleared before more text is added.
    state.currentLine.clear();
    if (state.lines.size() > maxLines) state.lines.pop_front();
}

void consolePrint(const std::string& text) {
    consoleWrite(text);
    consoleNewLine();
}

void consoleWriteInt(int64_t n) { consoleWrite(std::to_string(n)); }

void consolePrintInt(int64_t n) {
    consoleWriteInt(n);
    consoleNewLine();
}

void setConsoleEcho(bool on) { echo = on; }
void setConsoleCommandRunner(ConsoleCommandRunner* runner) { commandRunner = runner; }

void consoleStartup() {
    loadSprite(state.background, L"consolebg.png");
    const Size screen = screenSize();
    consoleLayout(screen.width, screen.height);
    state.background.position = {0, 0, -21};
    state.lines.clear();
    consolePrint("Press ~ to toggle console visibility");
    consolePrint("Press F2 to toggle console input catching");
    consolePrint("Press F4 to quit, F5 for full screen");
}

void consoleLayout(int width, int height) {
    state.background.scaleX = static_cast<float>(width);
    state.background.scaleY = static_cast<float>(height) * 0.35f;
    state.height = static_cast<int>(static_cast<float>(height) * 0.35f);
    // Eleven rows fit: the input line, the current line and nine finished ones. A height of 1080
    // gives a console of 378 and a font of 34; 480 gives 168 and 15, which is raised to 20.
    int fontHeight = static_cast<int>(static_cast<float>(state.height) / 11.0f);
    if (fontHeight < 20) fontHeight = 20;
    state.font = createFont(fontHeight, L"Consolas");
    state.lineHeight = state.font->lineHeight();
    state.averageCharWidth = state.font->averageCharWidth();
}

bool consoleHandleKey(KeyEvent e) {
    // These keys come before the test of `catching`, so they work with the console closed as well.
    switch (e.key) {
        // Catching can be switched on only while the console is visible.
        case vk::F2: state.catching = !state.catching && state.visible; return true;
        case vk::F8: state.statsShown = !state.statsShown; return true;
        case vk::Tilde:
            state.visible = !state.visible;
            state.catching = state.visible;
            return true;
        default: break;
    }
    // Past this point every key answers true, even one that does nothing here, so typing is not
    // passed on as unhandled.
    if (!state.catching) return false;
    switch (e.key) {
        case vk::Backspace:
            if (state.cursor > 0) {
                state.inputLine.erase(static_cast<size_t>(state.cursor - 1), 1);
                setCursor(state.cursor - 1);
            }
            break;
        case vk::Enter: submitInputLine(); break;
        case vk::Left: setCursor(state.cursor - 1); break;
        case vk::Right: setCursor(state.cursor + 1); break;
        // Up goes to older lines because the history has the newest in front.
        case vk::Up: recallHistory(state.historyIndex + 1); break;
        case vk::Down: recallHistory(state.historyIndex - 1); break;
        case vk::Delete:
            if (state.cursor < static_cast<int>(state.inputLine.size()))
                state.inputLine.erase(static_cast<size_t>(state.cursor), 1);
            break;
        default: break;
    }
    return true;
}

void consoleHandleChar(uint32_t c) {
    if (!state.catching) return;
    // Backspace, Enter and the tilde key are dealt with as keys; without this test their
    // characters, and the two Unicode signs for Return, would land in the text.
    if (c == 8 || c == 13 || c == 96 || c == 126 || c == 0x23CE || c == 0x240D) return;
    if (state.inputLine.size() >= inputLimit) return;
    state.inputLine.insert(static_cast<size_t>(state.cursor), 1, static_cast<wchar_t>(c));
    setCursor(state.cursor + 1);
}

void consoleDraw() {
    if (!state.font) return;
    Font& font = *state.font;
    if (state.visible) {
        // An overlay over everything, full-screen screens included.
        drawScreenSpriteNow(state.background);
        // Rows are filled from the bottom up: input line, current line, then the finished lines
        // from the newest back.
        int top = state.height - state.lineHeight;
        font.draw(state.inputLine, 0, top, white);
        // The cursor's place is counted in average widths, which matches the text when all
        // characters are equally wide.
        font.draw(std::wstring_view(L"_"), state.averageCharWidth * state.cursor, top, white);
        top -= state.lineHeight;
        top -= font.draw(state.currentLine, 0, top, white);
        size_t drawn = 0;
        for (auto it = state.lines.rbegin(); it != state.lines.rend() && drawn < drawnLines; ++it, ++drawn)
            top -= font.draw(*it, 0, top, white);
    }
    // Does not depend on `visible`: the statistics also show while the console is closed.
    if (state.statsShown) {
        const Size client = clientSize();
        font.draw(frameStatisticsText(), platform::TextRect{0, 0, client.width, client.height}, platform::TextRight,
                  white);
    }
}

void consoleShutdown() {
    // Only the font and the background are let go; the lines, the input and the history stay
    // readable.
    state.font.reset();
    state.background = GameSprite();
}

const std::deque<std::wstring>& consoleLines() { return state.lines; }
const std::wstring& consoleCurrentLine() { return state.currentLine; }
const std::wstring& consoleInputLine() { return state.inputLine; }
int consoleCursor() { return state.cursor; }
bool consoleVisible() { return state.visible; }
bool consoleCatching() { return state.catching; }
bool consoleStatsShown() { return state.statsShown; }
int consoleHeight() { return state.height; }

void consoleReset() { state = ConsoleState(); }

}  // namespace corvane
