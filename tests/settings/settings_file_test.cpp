/*
 * Checks the settings as text and as a file. The text tests pass settings through formatSettings
 * and parseSettings in memory; the file tests use writeSettingsFile and readSettingsFile in a
 * folder made for each test. A read ends as Loaded, Missing or Refused, and the tests hold it to
 * leaving the caller's settings untouched in the last two cases. Writing must leave no temporary
 * behind, which is checked by counting the entries in the folder.
 */
#include "game/settings/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace varnholt {
namespace {

namespace fs = std::filesystem;
using corvane::platform::PictureScaling;

// Serves as a value to write and as a marker: where a call must leave its target alone, the target
// starts as this and is compared with a fresh copy afterwards.
Settings changedSettings() {
    Settings s;
    s.musicVolume = 25;
    s.effectsVolume = 75;
    s.fullScreen = true;
    s.frameCap = 0;
    s.scaling = PictureScaling::WholeMultiples;
    s.emblems = false;
    s.messageLine = false;
    s.helpHintShown = true;
    s.computerSpeed = ComputerSpeed::instant;
    return s;
}

// A folder of the test's own, removed with the test.
class SettingsFileTest : public testing::Test {
protected:
    // The process id and the test's name keep runs side by side out of each other's folders. A
    // process id can come round again, so anything left under the same name is removed first.
    void SetUp() override {
        folder_ = fs::path(testing::TempDir()) / ("settings_" + std::to_string(getpid()) + "_" +
                                                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path file() const { return folder_ / settingsFileName; }
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }

    fs::path folder_;
};

TEST(SettingsText, EveryValueOfEveryChoiceSurvivesWritingAndReading) {
    constexpr ComputerSpeed speeds[] = {ComputerSpeed::slow, ComputerSpeed::normal, ComputerSpeed::fast,
                                        ComputerSpeed::instant};
    for (int32_t volume : {0, 25, 50, 75, 100})
        for (int32_t cap : {30, 60, 120, 0}) {
            Settings s = changedSettings();
            s.musicVolume = volume;
            // Mirrors the music volume, so the two differ except at 50 and a mix-up would show,
            // while the result stays an accepted value: 25 gives 75.
            s.effectsVolume = 100 - volume;
            s.frameCap = cap;
            // Walks through the four speeds as the volume rises: 0, 25, 50 and 75 give slow,
            // normal, fast and instant, and 100 comes round to slow again.
            s.computerSpeed = speeds[static_cast<size_t>(volume / 25 % 4)];
            Settings read;
            std::string error;
            ASSERT_TRUE(parseSettings(formatSettings(s), read, error)) << error;
            EXPECT_EQ(read, s) << volume << " " << cap;
        }
    // The words a player may write by hand.
    const std::pair<const char*, ComputerSpeed> words[] = {{"slow", ComputerSpeed::slow},
                                                           {"normal", ComputerSpeed::normal},
                                                           {"fast", ComputerSpeed::fast},
                                                           {"instant", ComputerSpeed::instant}};
    for (const auto& [word, speed] : words) {
        Settings read;
        std::string error;
        ASSERT_TRUE(parseSettings(std::string("computer_speed = ") + word, read, error)) << error;
        EXPECT_EQ(read.computerSpeed, speed) << word;
    }
    // Starts from changed values because a missing key keeps what was there. A default that
    // formatSettings left out would survive as the changed value and fail the comparison.
    Settings read = changedSettings();
    std::string error;
    ASSERT_TRUE(parseSettings(formatSettings(Settings{}), read, error));
    EXPECT_EQ(read, Settings{});
}

TEST(SettingsText, CommentsBlankLinesSpacesAndUnknownKeysAreFineMissingKeysKeepTheirValue) {
    Settings s;
    std::string error;
    // One text holds a comment, a blank line, outer spaces, a Windows line end, an equals sign
    // without spaces, an unknown key and a last line without an ending. Comparing the whole result
    // with the defaults plus two values shows that nothing else changed.
    ASSERT_TRUE(parseSettings("# mine\n\n  music_volume=50  \r\nfuture_key = whatever\nfull_screen = on", s, error))
        << error;
    Settings expected;
    expected.musicVolume = 50;
    expected.fullScreen = true;
    EXPECT_EQ(s, expected);
}

TEST(SettingsText, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
    // The mark stands once before a setting and once before an empty line. Left in place before a
    // setting it would become part of the key, and since unknown keys are accepted, the volume
    // would be lost without an error.
    for (const char* text :
         {"\xEF\xBB\xBFmusic_volume = 50\nfull_screen = on\n", "\xEF\xBB\xBF\nmusic_volume = 50\r\nfull_screen=on"}) {
        Settings s;
        std::string error;
        ASSERT_TRUE(parseSettings(text, s, error)) << error;
        EXPECT_EQ(s.musicVolume, 50) << "the first line counts";
        EXPECT_TRUE(s.fullScreen);
    }
    // Only at the start of the file: elsewhere it is part of a line.
    Settings s;
    std::string error;
    EXPECT_FALSE(parseSettings("music_volume = 50\n\xEF\xBB\xBF[x]\n", s, error));
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits.
struct BadText {
    const char* name;
    std::string text;
    const char* reason;  // part of the error
};

class SettingsTextRefused : public testing::TestWithParam<BadText> {};

TEST_P(SettingsTextRefused, AsAWholeWithTheLineNamedAndNothingChanged) {
    const BadText& c = GetParam();
    Settings s = changedSettings();
    std::string error;
    EXPECT_FALSE(parseSettings(c.text, s, error));
    // The reason is looked for inside the error, so a row may give just the part that matters to
    // it.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(s, changedSettings()) << "a refused text changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsTextRefused,
    testing::Values(
        BadText{"Garbage", "music_volume = 50\n\x01\x02garbage\n", "line 2"},
        BadText{"VolumeOffTheMenu", "music_volume = 60", "\"60\" is no value of music_volume"},
        BadText{"NegativeVolume", "music_volume = -25", "music_volume"},
        BadText{"EffectsVolumeOffTheMenu", "effects_volume = 33", "line 1: \"33\" is no value of effects_volume"},
        BadText{"EffectsVolumeAWord", "\neffects_volume = loud", "line 2: \"loud\" is no value of effects_volume"},
        BadText{"HugeNumber", "frame_cap = 99999999999999999999999", "frame_cap"},
        BadText{"CapOffTheMenu", "frame_cap = 1", "frame_cap"},
        BadText{"SwitchNotOnOrOff", "full_screen = yes", "full_screen"},
        BadText{"EmptyValue", "message_line =", "message_line"},
        BadText{"WrongCase", "window_scaling = Fit", "window_scaling"},
        BadText{"UnknownMarkers", "player_markers = stripes", "player_markers"},
        BadText{"UnknownComputerSpeed", "computer_speed = turbo", "line 1: \"turbo\" is no value of computer_speed"},
        BadText{"ComputerSpeedAsANumber", "\ncomputer_speed = 2", "line 2: \"2\" is no value of computer_speed"},
        BadText{"NoEqualsSign", "[section]", "line 1"}),
    [](const testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, WrittenSettingsReadBackAndTheFileIsPrivate) {
    std::string error;
    ASSERT_TRUE(writeSettingsFile(file(), changedSettings(), error)) << error;
    Settings read;
    EXPECT_EQ(readSettingsFile(file(), read, error), SettingsRead::Loaded) << error;
    EXPECT_EQ(read, changedSettings());
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    // The owner may read and write; the group and others have no access at all.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Nothing but the file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, WritingMakesTheMissingFoldersAndReplacesTheOldFileWhole) {
    const fs::path nested = folder_ / "a" / "b" / settingsFileName;
    std::string error;
    ASSERT_TRUE(writeSettingsFile(nested, Settings{}, error)) << error;
    // The second write finds the folders and an older file already there, and the read below must
    // give the new values alone.
    ASSERT_TRUE(writeSettingsFile(nested, changedSettings(), error)) << error;
    Settings read;
    EXPECT_EQ(readSettingsFile(nested, read, error), SettingsRead::Loaded);
    EXPECT_EQ(read, changedSettings());
}

// A settings file kept elsewhere (with the player's other dotfiles) and
// linked into place stays linked: the file it leads to is what changes.
TEST_F(SettingsFileTest, WritingThroughALinkChangesTheLinkedFile) {
    const fs::path kept = folder_ / "Dot Files" / "varnholt.ini";
    fs::create_directories(kept.parent_path());
    // The byte order mark checks that reading a file passes over it just as parsing a text does.
    std::ofstream(kept) << "\xEF\xBB\xBFmusic_volume = 25\n";
    // The target is relative, so it is resolved from the folder that holds the link, not from the
    // working folder of the test. The space in its path must survive as well.
    fs::create_symlink("Dot Files/varnholt.ini", file());
    Settings read;
    std::string error;
    ASSERT_EQ(readSettingsFile(file(), read, error), SettingsRead::Loaded) << error;
    EXPECT_EQ(read.musicVolume, 25);

    ASSERT_TRUE(writeSettingsFile(file(), changedSettings(), error)) << error;
    // symlink_status looks at the link itself; plain status would follow it and describe the file
    // behind.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file())));
    Settings again;
    EXPECT_EQ(readSettingsFile(kept, again, error), SettingsRead::Loaded) << error;
    EXPECT_EQ(again, changedSettings());
    // The two entries are the link and the folder it leads into. The folder of the linked file is
    // counted next, since a temporary could have been left there instead.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2) << "no temporary is left";
    EXPECT_EQ(std::distance(fs::directory_iterator(kept.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, AMissingFileIsNoErrorAndGivesNothing) {
    Settings s = changedSettings();
    std::string error;
    // Missing is an answer of its own, apart from Refused, so a caller can tell a first start from
    // a bad file.
    EXPECT_EQ(readSettingsFile(file(), s, error), SettingsRead::Missing);
    EXPECT_EQ(s, changedSettings());
}

// Whatever stands in the file's place, reading returns at once with a reason.
TEST_F(SettingsFileTest, HostileFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
    };
    // The two links lead to each other, so following them never ends. Opening a pipe for reading
    // would normally wait for a writer. The oversized file is one long comment line, one byte over
    // the limit, so its size is what refuses it. The binary text has 16 characters, and the length
    // 17 takes in the zero byte after them.
    const Case cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a link loop",
         [](const fs::path& f) {
             fs::create_symlink(f.string() + ".other", f);
             fs::create_symlink(f, f.string() + ".other");
         }},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"too large", [](const fs::path& f) { std::ofstream(f) << std::string(settingsFileLimit + 1, '#'); }},
        {"binary",
         [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string("full_screen = on\0", 17); }},
        {"a bad value", [](const fs::path& f) { std::ofstream(f) << "frame_cap = 61\n"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so the folder is emptied here to keep one case's
        // file from standing in the way of the next.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make(file());
        Settings s = changedSettings();
        std::string error;
        EXPECT_EQ(readSettingsFile(file(), s, error), SettingsRead::Refused);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(s, changedSettings());
    }
}

TEST_F(SettingsFileTest, AFolderInTheFilesPlaceIsNotWrittenOverAndNoTemporaryIsLeft) {
    fs::create_directory(file());
    std::string error;
    EXPECT_FALSE(writeSettingsFile(file(), Settings{}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(file()));
    // The one entry is the folder that stood in the file's place.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace varnholt
