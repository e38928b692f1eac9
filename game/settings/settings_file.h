#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/settings/settings.h"

// The settings file: "key = value" lines, "#" comments. A file with anything
// it cannot read (a line without "=", an unknown value, a file too big to be
// one) is refused as a whole, so that a damaged file never half applies.
// Keys it does not know are passed over, so that a newer program's file
// still reads; keys it lacks keep their defaults.

namespace varnholt {

inline constexpr const char* settingsFileName = "settings.ini";
// No settings file comes near this; anything larger is not one.
inline constexpr size_t settingsFileLimit = 16 * 1024;

// False with the reason (naming the line) when the text is refused;
// `settings` is changed only on success.
bool parseSettings(std::string_view text, Settings& settings, std::string& error);
std::string formatSettings(const Settings& settings);

enum class SettingsRead { Loaded, Missing, Refused };
// Reads the file without following it into anything but a plain file (a
// folder, a pipe, a device or a loop of links is refused, never waited on).
// A missing file is not an error: a new player has none.
SettingsRead readSettingsFile(const std::filesystem::path& path, Settings& settings, std::string& error);
// Replaces the file whole through writeFileAtomically (a crash leaves the old
// file or the new one, never half of one; a link's target is what changes).
// Makes the folder (private to the player) when it is missing.
bool writeSettingsFile(const std::filesystem::path& path, const Settings& settings, std::string& error);

}  // namespace varnholt
