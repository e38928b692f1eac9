#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "corvane/key_event.h"

// The developer console: the last lines the program printed, and a one-line
// editor with history whose lines run as commands. It sees every key first.

namespace corvane {

// Output, used across the program. Text is narrow and widened byte by byte.
void consoleWrite(const std::string& text);
void consoleNewLine();
void consolePrint(const std::string& text);
void consoleWriteInt(int64_t n);
void consolePrintInt(int64_t n);

// With echo on, every finished line also goes to standard output as UTF-8.
void setConsoleEcho(bool on);
// What runs the lines entered at the console: the game's command interpreter.
class ConsoleCommandRunner {
public:
    virtual void runConsoleCommand(const std::string& line) = 0;

protected:
    ~ConsoleCommandRunner() = default;
};
// Not owned; it must stay until it is replaced. Without one (the demo's
// output-only console) entered lines only go into the history.
void setConsoleCommandRunner(ConsoleCommandRunner* runner);

void consoleStartup();
void consoleLayout(int width, int height);
bool consoleHandleKey(KeyEvent e);
void consoleHandleChar(uint32_t character);
void consoleDraw();
void consoleShutdown();

// What the console holds, for the readouts and for tests.
const std::deque<std::wstring>& consoleLines();
const std::wstring& consoleCurrentLine();
const std::wstring& consoleInputLine();
int consoleCursor();
bool consoleVisible();
bool consoleCatching();
bool consoleStatsShown();
int consoleHeight();
// Back to the state before start-up, keeping the command runner; for tests.
void consoleReset();

}  // namespace corvane
