/*
 * Turns the settings into "key = value" lines and back, and reads and writes the file that holds
 * them. Both directions run over one table, in which each entry pairs the reader of a setting with
 * its writer, so the two stay in step. Reading goes from the opened file through checks of its
 * kind, size and content to the parser, which hands over its result only when no line was refused.
 * Writing formats the whole table and passes the text to the atomic writer. Nothing is remembered
 * between calls.
 */
#include "game/settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>

#include "corvane/atomic_write.h"
#include "corvane/user_folders.h"

namespace varnholt {

namespace {

using corvane::platform::PictureScaling;

// The '\r' is in the set so that lines ending in "\r\n" read like those ending in "\n". The result
// is a view into the caller's text and lives no longer than it.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// One key of the file: its name, how its value reads and how it is written.
struct Key {
    const char* name;
    // False refuses the value and, with it, the whole file.
    bool (*read)(std::string_view value, Settings& s);
    // Must give a word that read accepts, or the file just written is refused at the next start.
    std::string (*write)(const Settings& s);
};

bool readSwitch(std::string_view value, bool& out) {
    // The comma makes the result true whatever was assigned: "off" stores false and still returns
    // true, for a value that was understood.
    if (value == "on") return out = true, true;
    if (value == "off") return out = false, true;
    return false;
}
std::string switchText(bool on) { return on ? "on" : "off"; }

// A number that must be one of the menu's choices.
template <size_t n>
bool readChoice(std::string_view value, const std::array<int32_t, n>& choices, int32_t& out) {
    // Compared as text, so no number is parsed and none can overflow: "50" matches, while "050",
    // "+50" and "50%" do not.
    for (int32_t choice : choices)
        if (value == std::to_string(choice)) return out = choice, true;
    return false;
}

// Zero is left out because the file spells it "off"; a volume of "0" is refused.
constexpr std::array<int32_t, 4> volumeChoices = {25, 50, 75, 100};
constexpr std::array<int32_t, 3> capChoices = {30, 60, 120};

constexpr std::array<std::pair<ComputerSpeed, const char*>, 4> speedWords = {{
    {ComputerSpeed::slow, "slow"},
    {ComputerSpeed::normal, "normal"},
    {ComputerSpeed::fast, "fast"},
    {ComputerSpeed::instant, "instant"},
}};

// The order here is the order of the lines in the file. The count must match the entries: one too
// high would leave a Key with null pointers, which the loops below would use.
const std::array<Key, 9> keys = {{
    {"music_volume",
     [](std::string_view v, Settings& s) {
         if (v == "off") return s.musicVolume = 0, true;
         return readChoice(v, volumeChoices, s.musicVolume);
     },
     [](const Settings& s) { return s.musicVolume == 0 ? std::string("off") : std::to_string(s.musicVolume); }},
    {"effects_volume",
     [](std::string_view v, Settings& s) {
         if (v == "off") return s.effectsVolume = 0, true;
         return readChoice(v, volumeChoices, s.effectsVolume);
     },
     [](const Settings& s) { return s.effectsVolume == 0 ? std::string("off") : std::to_string(s.effectsVolume); }},
    {"full_screen", [](std::string_view v, Settings& s) { return readSwitch(v, s.fullScreen); },
     [](const Settings& s) { return switchText(s.fullScreen); }},
    {"frame_cap",
     [](std::string_view v, Settings& s) {
         if (v == "off") return s.frameCap = 0, true;
         return readChoice(v, capChoices, s.frameCap);
     },
     [](const Settings& s) { return s.frameCap == 0 ? std::string("off") : std::to_string(s.frameCap); }},
    {"window_scaling",
     [](std::string_view v, Settings& s) {
         if (v == "fit") return s.scaling = PictureScaling::Fit, true;
         if (v == "whole_multiples") return s.scaling = PictureScaling::WholeMultiples, true;
         return false;
     },
     [](const Settings& s) { return std::string(s.scaling == PictureScaling::Fit ? "fit" : "whole_multiples"); }},
    {"player_markers",
     [](std::string_view v, Settings& s) {
         if (v == "colour_and_emblem") return s.emblems = true, true;
         if (v == "colour") return s.emblems = false, true;
         return false;
     },
     [](const Settings& s) { return std::string(s.emblems ? "colour_and_emblem" : "colour"); }},
    {"message_line", [](std::string_view v, Settings& s) { return readSwitch(v, s.messageLine); },
     [](const Settings& s) { return switchText(s.messageLine); }},
    {"computer_speed",
     [](std::string_view v, Settings& s) {
         for (const auto& [speed, word] : speedWords)
             if (v == word) return s.computerSpeed = speed, true;
         return false;
     },
     [](const Settings& s) {
         for (const auto& [speed, word] : speedWords)
             if (speed == s.computerSpeed) return std::string(word);
         // Reached only for a speed that speedWords lacks; the file then still holds a word that
         // can be read.
         return std::string("normal");
     }},
    {"help_hint_shown", [](std::string_view v, Settings& s) { return readSwitch(v, s.helpHintShown); },
     [](const Settings& s) { return switchText(s.helpHintShown); }},
}};

// Closes a file descriptor when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Two copies would close the same descriptor twice, the second time perhaps one since reused.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string systemError(int code) { return std::generic_category().message(code); }

}  // namespace

bool parseSettings(std::string_view text, Settings& settings, std::string& error) {
    // Editors on some systems start a UTF-8 file with a byte order mark: it
    // belongs to no line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Work goes into a copy, so a refused file leaves the caller's settings untouched. Keys the
    // text doesn't name keep the values the caller passed in.
    Settings read = settings;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank lines and remarks are skipped, so the number in an error is the one
        // an editor shows.
        ++lineNumber;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its '\n': substr above then takes all that remains, and the empty
        // view ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        line = trimmed(line);
        // A '#' starts a remark only at the front of a line: "frame_cap = 60 # smooth" has the
        // value "60 # smooth" and is refused.
        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            error = "line " + std::to_string(lineNumber) + " is not \"key = value\"";
            return false;
        }
        const std::string_view name = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        // A name found in no entry is passed over without an error. A key given twice takes its
        // last value.
        for (const Key& key : keys) {
            if (name != key.name) continue;
            if (!key.read(value, read)) {
                error = "line " + std::to_string(lineNumber) + ": \"" + std::string(value) + "\" is no value of " +
                        key.name;
                return false;
            }
            break;
        }
    }
    settings = read;
    return true;
}

std::string formatSettings(const Settings& settings) {
    std::string text = "# Varnholt's settings, as chosen in the settings menu.\n";
    for (const Key& key : keys)
        text.append(key.name).append(" = ").append(key.write(settings)).append("\n");
    return text;
}

SettingsRead readSettingsFile(const std::filesystem::path& path, Settings& settings, std::string& error) {
    // Without waiting: a pipe put in the file's place would block a plain open.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        // No file is no fault: settings and error stay as they were.
        if (errno == ENOENT) return SettingsRead::Missing;
        error = systemError(errno);
        return SettingsRead::Refused;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so what is checked is what gets read. A folder can
    // be opened for reading too and is turned away here.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a plain file";
        return SettingsRead::Refused;
    }
    if (info.st_size > static_cast<off_t>(settingsFileLimit)) {
        error = "too large to be a settings file";
        return SettingsRead::Refused;
    }
    std::string text;
    std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer.data(), buffer.size());
        // A signal interrupted the read before it got any data; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = systemError(errno);
            return SettingsRead::Refused;
        }
        if (n == 0) break;
        text.append(buffer.data(), static_cast<size_t>(n));
        // It may have grown since it was measured.
        if (text.size() > settingsFileLimit) {
            error = "too large to be a settings file";
            return SettingsRead::Refused;
        }
    }
    if (text.find('\0') != std::string::npos) {
        error = "not a text file";
        return SettingsRead::Refused;
    }
    return parseSettings(text, settings, error) ? SettingsRead::Loaded : SettingsRead::Refused;
}

bool writeSettingsFile(const std::filesystem::path& path, const Settings& settings, std::string& error) {
    // The folder has to exist before the file can be written into it, as on a player's first run.
    if (!corvane::makePrivateFolder(path.parent_path(), error)) return false;
    // A new file is the player's alone; one that exists keeps its own permissions.
    return corvane::writeFileAtomically(path, formatSettings(settings), 0600, error);
}

}  // namespace varnholt
