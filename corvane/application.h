#pragma once

#include <memory>
#include <string>

#include "corvane/data_folder.h"
#include "corvane/frame_pacer.h"
#include "corvane/program_options.h"
#include "corvane/window_message.h"

namespace corvane {

class FrameClient;
class Renderer;
class ScriptPlayer;
namespace platform {
class Window;
}

// One run of a program, frame by frame: what runApplication does, in pieces,
// so that tests can drive the real program in-process. Only one exists at a
// time.
class ApplicationRun {
public:
    // Takes the data folder, reads the script, opens the window and starts the
    // renderer (which starts `client`). None on failure, with the exit status.
    static std::unique_ptr<ApplicationRun> start(const ProgramOptions& options, const ProgramInfo& info,
                                                 FrameClient& client, int& status);
    // Shuts the client, the renderer, the window and the platform down.
    ~ApplicationRun();
    ApplicationRun(const ApplicationRun&) = delete;
    ApplicationRun& operator=(const ApplicationRun&) = delete;

    // One pass of the frame loop: at most one window message, then a frame.
    // False once the program has been asked to quit.
    bool runFrame();
    // The frame loop's cap from the next frame on (0: none). A run that is
    // never paced (headless on a fixed step) stays unpaced.
    void setFrameCap(int32_t framesPerSecond);

    // What the run owns, for the frame loop's free functions below.
    const ProgramOptions& options() const { return options_; }
    FrameClient& client() const { return client_; }
    platform::Window* window() const { return window_.get(); }
    Renderer* renderer() const { return renderer_.get(); }

private:
    ApplicationRun(FrameClient& client, const ProgramOptions& options);

    FrameClient& client_;
    ProgramOptions options_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<ScriptPlayer> player_;
    int64_t framesDone_ = 0;
    FramePacer pacer_;
};

// Runs a program on the framework: parses the command line, opens the window,
// starts the renderer (which starts `client`) and runs the frame loop, one
// window message and one frame per pass. Returns the exit status.
int runApplication(int argc, const char* const* argv, const ProgramInfo& info, FrameClient& client);

// Where a program looks for the data called `dataName` (see ProgramInfo):
// --data, $NAME_DATA, the installed data beside the program
// (../share/NAME), the source tree's.
DataFolderSearch programDataFolderSearch(const ProgramOptions& options, const std::string& dataName);

// Ends the frame loop after the current frame.
void requestQuit();
// The status the program exits with once the frame loop ends (0 unless set).
void setExitStatus(int status);
bool quitRequested();
// Queues a message as if the window had sent it.
void postWindowMessage(const WindowMessage& message);
// What the frame loop does with one message.
void handleWindowMessage(const WindowMessage& message);
// A mouse message: the pointer's place is kept, and what happens inside the
// picture goes to the program (wheel turns at the pointer's place).
void handleMouseMessage(MouseEvent e);
// The running renderer, or null outside the frame loop.
Renderer* activeRenderer();
const ProgramOptions& activeOptions();
// The running program's frame cap, as ApplicationRun::setFrameCap; nothing
// outside the frame loop.
void setFrameCap(int32_t framesPerSecond);

}  // namespace corvane
