/*
 * Checks where the player's maps, saves and settings go and how a file name is resolved against
 * those folders. xdgUserFolders derives the three from environment values passed in as arguments,
 * programUserFolders adjusts them for the program's options, and setUserFolders puts the result in
 * program-wide state that userFilePath, userOrDataFile and makeUserFolder go by. The tests share
 * that state, so the fixture that fills it clears it again. An empty folder means that names are
 * used as typed.
 */
#include "corvane/user_folders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace corvane {
namespace {

namespace fs = std::filesystem;

struct XdgCase {
    const char* name;
    // Null stands for a variable that is not set, "" for one set to nothing; both fall back to the
    // home folder.
    const char* dataHome;
    const char* configHome;
    const char* home;
    // An empty path is expected where neither the variable nor a home folder gives a place.
    UserFolders expected;
};

class XdgUserFoldersTest : public testing::TestWithParam<XdgCase> {};

TEST_P(XdgUserFoldersTest, FollowTheXdgVariablesAndFallBackToTheHomeFolder) {
    const XdgCase& c = GetParam();
    const UserFolders folders = xdgUserFolders("varnholt", c.dataHome, c.configHome, c.home);
    EXPECT_EQ(folders.maps, c.expected.maps);
    EXPECT_EQ(folders.saves, c.expected.saves);
    EXPECT_EQ(folders.settings, c.expected.settings);
}

// The name of a case becomes part of the test's name, where GoogleTest takes letters and digits
// but no spaces. "noHome" shows that the folders are worked out separately: the data variable is
// enough for maps and saves, while settings come out empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, XdgUserFoldersTest,
    testing::Values(XdgCase{"set",
                            "/x/data",
                            "/x/config",
                            "/home/p",
                            {"/x/data/varnholt/maps", "/x/data/varnholt/saves", "/x/config/varnholt"}},
                    XdgCase{"unset",
                            nullptr,
                            nullptr,
                            "/home/p",
                            {"/home/p/.local/share/varnholt/maps", "/home/p/.local/share/varnholt/saves",
                             "/home/p/.config/varnholt"}},
                    // Relative and empty values are not to be used.
                    XdgCase{"emptyAndRelative",
                            "",
                            "rel/config",
                            "/home/p",
                            {"/home/p/.local/share/varnholt/maps", "/home/p/.local/share/varnholt/saves",
                             "/home/p/.config/varnholt"}},
                    XdgCase{
                        "noHome", "/x/data", nullptr, nullptr, {"/x/data/varnholt/maps", "/x/data/varnholt/saves", ""}},
                    XdgCase{"nothing", nullptr, nullptr, "", {"", "", ""}}),
    [](const testing::TestParamInfo<XdgCase>& info) { return std::string(info.param.name); });

TEST(UserFolders, DataNamedKeepsMapsAndSettingsBesideItButSavesStayThePlayers) {
    const UserFolders xdg{"/x/varnholt/maps", "/x/varnholt/saves", "/c/varnholt"};
    struct Case {
        bool dataNamed;
        // Unless empty, it takes the place of the saves folder alone, whether or not dataNamed is
        // set.
        const char* saveDir;
        UserFolders expected;
    };
    for (const Case& c : {Case{false, "", xdg}, Case{true, "", {"", "/x/varnholt/saves", ""}},
                          Case{false, "/chosen saves", {"/x/varnholt/maps", "/chosen saves", "/c/varnholt"}},
                          Case{true, "/chosen saves", {"", "/chosen saves", ""}}}) {
        const UserFolders folders = programUserFolders(xdg, c.dataNamed, c.saveDir);
        EXPECT_EQ(folders.maps, c.expected.maps) << c.dataNamed << " " << c.saveDir;
        EXPECT_EQ(folders.saves, c.expected.saves) << c.dataNamed << " " << c.saveDir;
        EXPECT_EQ(folders.settings, c.expected.settings) << c.dataNamed << " " << c.saveDir;
    }
    // Without a home folder only --save-dir names a folder.
    EXPECT_EQ(programUserFolders({}, true, "/chosen").saves, fs::path("/chosen"));
    EXPECT_TRUE(programUserFolders({}, false, "").saves.empty());
}

// Sets the program-wide folders for one test and puts the empty ones back.
class UserFoldersInUse : public testing::Test {
protected:
    // Leftovers under the same process id are removed first, since one test starts from the
    // player's map being absent.
    UserFoldersInUse() : root_(fs::path(testing::TempDir()) / ("user_folders_" + std::to_string(getpid()))) {
        fs::remove_all(root_);
        setUserFolders({root_ / "share" / "maps", root_ / "share" / "saves", root_ / "config"});
    }
    ~UserFoldersInUse() override {
        setUserFolders({});
        fs::remove_all(root_);
    }
    const fs::path root_;
};

TEST_F(UserFoldersInUse, NamesAloneStayInTheFolderAndNamesWithAFolderAreFollowed) {
    const fs::path maps = root_ / "share" / "maps";
    EXPECT_EQ(userFilePath(UserFolder::Maps, "mine.xml"), maps / "mine.xml");
    // The name is joined as it stands and not normalised, so the dots remain the last part of the
    // path.
    EXPECT_EQ(userFilePath(UserFolder::Maps, ".."), maps / "..");
    EXPECT_EQ(userFilePath(UserFolder::Maps, "sub/mine.xml"), maps / "sub" / "mine.xml");
    // An absolute name replaces the folder, as it does with the path's own / operator.
    EXPECT_EQ(userFilePath(UserFolder::Maps, "/elsewhere/mine.xml"), fs::path("/elsewhere/mine.xml"));
    setUserFolder(UserFolder::Saves, "/chosen");
    EXPECT_EQ(userFilePath(UserFolder::Saves, "a.sav"), fs::path("/chosen/a.sav"));
}

TEST_F(UserFoldersInUse, MakesTheFolderPrivateAndPrefersThePlayersFileOverTheData) {
    std::string error;
    EXPECT_EQ(userOrDataFile(UserFolder::Maps, "map.xml"), "map.xml") << "nothing of the player's yet";
    ASSERT_TRUE(makeUserFolder(UserFolder::Maps, error)) << error;
    struct stat made {};
    // The parent is examined, not maps itself: a folder made on the way must be private too. The
    // mask below takes off the file type bits, leaving the owner-only 0700.
    ASSERT_EQ(::stat((root_ / "share").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u);
    std::ofstream(root_ / "share" / "maps" / "map.xml") << "<TileInfo/>";
    EXPECT_EQ(userOrDataFile(UserFolder::Maps, "map.xml"), (root_ / "share" / "maps" / "map.xml").string());
    EXPECT_EQ(userOrDataFile(UserFolder::Maps, "other.xml"), "other.xml");

    // A file where the folder should be.
    std::ofstream(root_ / "config") << "";
    EXPECT_FALSE(makeUserFolder(UserFolder::Settings, error));
    EXPECT_NE(error.find("config"), std::string::npos) << error;
}

TEST(UserFolders, EmptyFoldersLeaveNamesAsTyped) {
    setUserFolders({});
    EXPECT_EQ(userFilePath(UserFolder::Maps, "../x.xml"), fs::path("../x.xml"));
    EXPECT_EQ(userOrDataFile(UserFolder::Maps, "map.xml"), "map.xml");
    std::string error;
    // With no folder set there is nothing to make, which counts as success.
    EXPECT_TRUE(makeUserFolder(UserFolder::Saves, error));
}

}  // namespace
}  // namespace corvane
