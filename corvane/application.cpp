#include "corvane/application.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <system_error>

#include "corvane/clock.h"
#include "corvane/console.h"
#include "corvane/data_folder.h"
#include "corvane/frame_client.h"
#include "corvane/frame_pacer.h"
#include "corvane/input_script.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/window.h"
#include "corvane/renderer.h"
#include "corvane/screen_state.h"
#include "corvane/sound_effects.h"
#include "corvane/user_folders.h"

namespace corvane {

namespace {
bool quit = false;
int exitStatus = 0;
std::deque<WindowMessage> messageQueue;
// The run in progress, which owns the window, the renderer and the options;
// null outside one.
ApplicationRun* appRun = nullptr;

// The picture every program draws; the renderer scales it to the window.
constexpr int pictureWidth = 640;
constexpr int pictureHeight = 480;

}  // namespace

// An installed copy keeps the data in PREFIX/share/NAME beside PREFIX/bin (or
// PREFIX/games, where Debian puts the programs of games).
DataFolderSearch programDataFolderSearch(const ProgramOptions& options, const std::string& dataName) {
    DataFolderSearch search;
    search.named = options.dataDir;
    search.variable = dataFolderVariable(dataName);
    search.variableValue = std::getenv(search.variable.c_str());
    search.executable = runningExecutable();
    search.besideExecutable = std::filesystem::path("..") / "share" / dataName;
    search.sourceTree = CORVANE_SOURCE_DATA_DIR;
    search.marker = RendererSettings().effectFile;
    return search;
}

void requestQuit() { quit = true; }
void setExitStatus(int status) { exitStatus = status; }
bool quitRequested() { return quit; }
void postWindowMessage(const WindowMessage& message) { queueWindowMessage(messageQueue, message); }
Renderer* activeRenderer() { return appRun ? appRun->renderer() : nullptr; }

const ProgramOptions& activeOptions() {
    static const ProgramOptions none;
    return appRun ? appRun->options() : none;
}

void setFrameCap(int32_t framesPerSecond) {
    if (appRun) appRun->setFrameCap(framesPerSecond);
}

void ApplicationRun::setFrameCap(int32_t framesPerSecond) {
    if (options_.headless && options_.fixedStepMillis > 0) return;
    options_.framesPerSecond = framesPerSecond;
    pacer_.setRate(framesPerSecond);
    if (!options_.headless && renderer_ && renderer_->device()) renderer_->device()->setVsync(pacer_.paced());
}

void handleWindowMessage(const WindowMessage& message) {
    switch (message.kind) {
        case WindowMessage::Kind::KeyDown:
            if (appRun) appRun->client().keyDown(message.keyEvent);
            break;
        case WindowMessage::Kind::Char:
            if (appRun) appRun->client().character(message.character);
            break;
        case WindowMessage::Kind::Command:
            if (message.command == commandAbout && appRun && appRun->window() && !platform::isHeadless())
                appRun->window()->showAbout();
            if (message.command == commandExit) requestQuit();
            break;
        case WindowMessage::Kind::Move:
        case WindowMessage::Kind::Size: refreshWindowPlacement(); break;
        case WindowMessage::Kind::Close: requestQuit(); break;
        case WindowMessage::Kind::Mouse: handleMouseMessage(message.mouse); break;
    }
}

void handleMouseMessage(MouseEvent e) {
    if (e.kind == MouseEvent::Kind::Leave) {
        setPointer(pointerPosition(), false);
        return;
    }
    const Size picture = screenSize();
    if (e.kind == MouseEvent::Kind::Wheel) {
        const Point at = pointerPosition();
        e.x = at.x;
        e.y = at.y;
    } else {
        setPointer({e.x, e.y}, true);
        // Over the bars around the picture the pointer only counts for the
        // edge of the view.
        if (e.x < 0 || e.y < 0 || e.x >= picture.width || e.y >= picture.height) return;
    }
    if (appRun) appRun->client().mouse(e);
}

ApplicationRun::ApplicationRun(FrameClient& client, const ProgramOptions& options)
    : client_(client),
      options_(options),
      // Scripted runs on a fixed step and no window run as fast as they can.
      pacer_(options.headless && options.fixedStepMillis > 0 ? 0 : options.framesPerSecond) {}

ApplicationRun::~ApplicationRun() {
    if (window_) {
        // The game's state goes before the device and the window it draws on.
        client_.shutdown();
        renderer_.reset();
        recordWindow(nullptr);
        window_.reset();
        messageQueue.clear();
        platform::shutdown();
    }
    if (appRun == this) appRun = nullptr;
}

std::unique_ptr<ApplicationRun> ApplicationRun::start(const ProgramOptions& givenOptions, const ProgramInfo& info,
                                                      FrameClient& client, int& status) {
    status = 0;
    ProgramOptions options = givenOptions;
    const DataFolderSearch search = programDataFolderSearch(options, programDataName(info));
    const DataFolder data = findDataFolder(search);
    if (data.folder.empty()) {
        std::fputs(missingDataFolderMessage(info.name, search, data).c_str(), stderr);
        status = 2;
        return nullptr;
    }
    std::error_code folderError;
    std::filesystem::current_path(data.folder, folderError);
    if (folderError) {
        std::fprintf(stderr, "%s: cannot use data folder \"%s\": %s\n", info.name, data.folder.c_str(),
                     folderError.message().c_str());
        status = 2;
        return nullptr;
    }
    setUserFolders(programUserFolders(xdgUserFoldersFromEnvironment(info.name), data.named, options.saveDir));
    client.configure(options);
    // A bad script is reported before any window opens.
    std::vector<ScriptCommand> script;
    if (!options.scriptPath.empty()) {
        std::string error;
        if (!parseInputScript(options.scriptPath, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 2;
            return nullptr;
        }
    }
    if (options.fixedStepMillis > 0) useFixedStep(options.fixedStepMillis);
    setConsoleEcho(options.echoConsole);
    setSoundEcho(options.echoSounds);

    if (!platform::initialize(options.headless)) {
        std::fprintf(stderr, "%s: the platform could not start: %s\n", info.name, platform::lastError().c_str());
        status = 1;
        return nullptr;
    }
    std::unique_ptr<ApplicationRun> run(new ApplicationRun(client, options));
    appRun = run.get();
    std::string windowError;
    run->window_ =
        platform::Window::create(info.title ? info.title : info.name, pictureWidth, pictureHeight, windowError);
    if (!run->window_) {
        std::fprintf(stderr, "%s: the window could not be created: %s\n", info.name, windowError.c_str());
        platform::shutdown();
        status = 1;
        return nullptr;
    }
    run->window_->setPointerFromFile("cursor.cur");

    // A quit asked for while the game starts (a headless replay is done by
    // then) still counts.
    quit = false;
    run->renderer_ = std::make_unique<Renderer>();
    RendererSettings settings;
    settings.pictureWidth = pictureWidth;
    settings.pictureHeight = pictureHeight;
    settings.software = options.headless;
    settings.vsync = run->pacer_.paced() && !options.headless;
    settings.seed = options.seed;
    if (!run->renderer_->start(*run->window_, client, settings)) {
        status = 1;
        return nullptr;  // the destructor tears down what was made
    }
    run->window_->show();
    Renderer* renderer = run->renderer_.get();
    run->player_ = std::make_unique<ScriptPlayer>(
        std::move(script),
        ScriptPlayer::Actions{[](const WindowMessage& m) { postWindowMessage(m); },
                              [renderer](const std::string& file) { renderer->requestScreenshot(file); },
                              [] { return messageQueue.size(); }});
    return run;
}

bool ApplicationRun::runFrame() {
    if (quit) return false;
    // The frame's time runs from here to the end of the pacing wait, so that
    // the frame statistics show the paced rate.
    frameStart();
    player_->runFrame();
    platform::RenderDevice* device = renderer_->device();
    window_->pumpMessages(messageQueue, [device](int x, int y) { return device->windowToPicture(x, y); });
    if (!messageQueue.empty()) {
        const WindowMessage message = messageQueue.front();
        messageQueue.pop_front();
        handleWindowMessage(message);
    }
    renderer_->frame();
    if (options_.frames && ++framesDone_ >= *options_.frames) requestQuit();
    // Input that arrives while the loop waits is taken at the start of the
    // next pass, so waiting delays no key or click by a frame.
    if (!quit) pacer_.waitForNextFrame();
    frameEnd();
    int mx = 0, my = 0;
    platform::globalMousePosition(mx, my);
    setMousePosition(mx, my);
    return !quit;
}

int runApplication(int argc, const char* const* argv, const ProgramInfo& info, FrameClient& client) {
    ProgramOptions options;
    switch (parseProgramOptions(argc, argv, info, options)) {
        case OptionsOutcome::ExitSuccess: return 0;
        case OptionsOutcome::ExitUsage: return 2;
        case OptionsOutcome::Run: break;
    }
    int status = 0;
    exitStatus = 0;
    std::unique_ptr<ApplicationRun> run = ApplicationRun::start(options, info, client, status);
    if (!run) return status;
    while (run->runFrame()) {
    }
    run.reset();
    return exitStatus;
}

}  // namespace corvane
