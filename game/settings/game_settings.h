#pragma once

#include <filesystem>
#include <string>

#include "game/settings/settings.h"

// The settings in use, program-wide: read once at start-up, put to work at
// once whenever they change, and stored on every change.

namespace varnholt {

const Settings& currentSettings();

// Where the settings file is kept: the --config folder, else the player's
// XDG configuration folder ($XDG_CONFIG_HOME/varnholt, ~/.config/varnholt).
std::filesystem::path defaultSettingsFolder(const std::string& configDirOption);
// The folder the settings are read from and stored in; none (tests and
// tools) keeps them in memory only, and shows no first-match hint.
void useSettingsFolder(const std::filesystem::path& folder);
const std::filesystem::path& settingsFolder();

// Reads the settings file of the folder in use. A missing file gives the
// defaults quietly; a file that cannot be read gives the defaults and the
// one line returned (for the console), else the line is empty.
std::string loadSettings();

// What the settings do, put to work: the volumes of the music and the
// effects, full screen, the window's scaling, the player markers and the
// message line. The frame cap too, unless `withFrameCap` is false (at start-up the frame loop takes it
// from the options, where --fps wins over it).
void applySettings(const Settings& settings, bool withFrameCap = true);
// Applies what differs from the settings in use (full screen: from the
// window, which F5 also changes), then stores them. A file
// that cannot be written is said on the console; the settings still apply.
void changeSettings(const Settings& settings);

// The window went into full screen or out of it outside the settings menu
// (F5): the setting follows it and is stored, unless the file could not be
// used (a file edited by hand is not overwritten by itself).
void followFullScreen(bool on);

// The first match a new player starts shows the hint "F1: help"; the hint is
// remembered as shown. True only once per settings folder (a file that
// could not be used is not written over for it).
bool takeHelpHint();

// Back to the defaults with no folder, for tests.
void resetSettings();

}  // namespace varnholt
