#pragma once

#include <string>

// The platform layer: window, drawing device, images, fonts and sound on SDL2.
// Nothing outside corvane/platform includes SDL headers.

namespace corvane::platform {

// Starts SDL. Headless runs use SDL's dummy video and audio drivers: no
// visible window, no sound device, the software renderer.
bool initialize(bool headless);
void shutdown();
bool isHeadless();

// The last error text of the platform library.
std::string lastError();

// A modal message box with one OK button. Headless runs have no screen to
// show it on, so it is skipped there.
void showMessageBox(const std::string& caption, const std::string& text, bool isError);

// The mouse pointer's position in screen pixels.
void globalMousePosition(int& x, int& y);

}  // namespace corvane::platform
