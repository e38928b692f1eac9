#pragma once

#include <memory>

#include "corvane/program_options.h"
#include "corvane/window_message.h"

namespace corvane {

class FrameClient;
class Renderer;

// Runs a program on the framework: parses the command line, opens the window,
// starts the renderer (which starts `client`) and runs the frame loop, one
// window message and one frame per pass. Returns the exit status.
int runApplication(int argc, const char* const* argv, const ProgramInfo& info, FrameClient& client);

// Ends the frame loop after the current frame.
void requestQuit();
bool quitRequested();
// Queues a message as if the window had sent it.
void postWindowMessage(const WindowMessage& message);
// What the frame loop does with one message.
void handleWindowMessage(const WindowMessage& message);
// The running renderer, or null outside the frame loop.
Renderer* activeRenderer();
const ProgramOptions& activeOptions();

}  // namespace corvane
