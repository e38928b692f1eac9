#include "game/settings/game_settings.h"

#include "corvane/application.h"
#include "corvane/console.h"
#include "corvane/platform/music.h"
#include "corvane/platform/sound_effect.h"
#include "corvane/renderer.h"
#include "corvane/user_folders.h"
#include "game/objects/player_emblem.h"
#include "game/settings/settings_file.h"

namespace varnholt {

namespace {
Settings settings;
std::filesystem::path folder;
// The file could not be used: it is left as it is until the player changes
// a setting (a typo in a file edited by hand is not overwritten by itself).
bool fileRefused = false;

std::filesystem::path settingsPath() { return folder / settingsFileName; }

void store() {
    if (folder.empty()) return;
    std::string error;
    if (!writeSettingsFile(settingsPath(), settings, error))
        corvane::consolePrint("Could not save the settings in " + settingsPath().string() + ": " + error + ".");
}
}  // namespace

const Settings& currentSettings() { return settings; }

std::filesystem::path defaultSettingsFolder(const std::string& configDirOption) {
    if (!configDirOption.empty()) return configDirOption;
    return corvane::xdgUserFoldersFromEnvironment("varnholt").settings;
}

void useSettingsFolder(const std::filesystem::path& newFolder) {
    folder = newFolder;
    corvane::setUserFolder(corvane::UserFolder::Settings, newFolder);
}

const std::filesystem::path& settingsFolder() { return folder; }

std::string loadSettings() {
    settings = Settings();
    fileRefused = false;
    if (folder.empty()) return {};
    std::string error;
    if (readSettingsFile(settingsPath(), settings, error) != SettingsRead::Refused) return {};
    settings = Settings();
    fileRefused = true;
    return "The settings file " + settingsPath().string() + " was not used (" + error + "); the defaults apply.";
}

namespace {
// Puts to work what differs between `from` and `to`; everything when `all`.
void applyChanges(const Settings& from, const Settings& to, bool all) {
    if (all || from.musicVolume != to.musicVolume) corvane::platform::setMusicVolume(to.musicVolume);
    if (all || from.effectsVolume != to.effectsVolume) corvane::platform::setEffectsVolume(to.effectsVolume);
    corvane::Renderer* renderer = corvane::activeRenderer();
    // Compared with the window, not with the stored value: F5 changes it too.
    if (renderer && renderer->fullScreen() != to.fullScreen) renderer->setFullScreen(to.fullScreen);
    if (renderer && (all || from.scaling != to.scaling)) renderer->setPictureScaling(to.scaling);
    if (from.frameCap != to.frameCap) corvane::setFrameCap(to.frameCap);
    if (all || from.emblems != to.emblems) setEmblemsShown(to.emblems);
    // The message line reads to.messageLine itself as it draws.
}
}  // namespace

void applySettings(const Settings& s, bool withFrameCap) {
    Settings from = s;
    if (withFrameCap) from.frameCap = -1;
    applyChanges(from, s, true);
}

void followFullScreen(bool on) {
    if (settings.fullScreen == on) return;
    settings.fullScreen = on;
    if (!fileRefused) store();
}

void changeSettings(const Settings& changed) {
    applyChanges(settings, changed, false);
    settings = changed;
    fileRefused = false;
    store();
}

bool takeHelpHint() {
    if (folder.empty() || settings.helpHintShown) return false;
    settings.helpHintShown = true;
    if (!fileRefused) store();
    return true;
}

void resetSettings() {
    settings = Settings();
    folder.clear();
    fileRefused = false;
    corvane::setUserFolder(corvane::UserFolder::Settings, {});
    setEmblemsShown(true);
    corvane::platform::setMusicVolume(100);
    corvane::platform::setEffectsVolume(100);
}

}  // namespace varnholt
