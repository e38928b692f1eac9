/*
 * Writes files through writeFileAtomically and then looks at the disk: the text, the permissions,
 * the links on the way and the number of entries in each folder. The fixture gives a test two
 * folders, one for the name written to and one for where links lead. A temporary file left behind
 * shows up as one entry too many, so the counts matter as much as the text. Refused writes must
 * return false with an error text and leave in place what stood there.
 */
#include "corvane/atomic_write.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts direct children only, without "." and "..". A link counts as one entry even when it leads
// nowhere.
size_t entries(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// stat follows links, so this is the mode of the file at the end. The mask drops the file type
// bits and keeps the permission bits, which can then be compared with plain octal numbers.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Two folders of the test's own: the one the program writes to, and another
// where links may lead.
class AtomicWriteTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs running side by side out of each
        // other's folders.
        root_ = fs::path(testing::TempDir()) / ("atomic_write_" + std::to_string(getpid()) + "_" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(here());
        fs::create_directories(there());
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path here() const { return root_ / "Here Folder"; }
    fs::path there() const { return root_ / "There Folder"; }
    fs::path file() const { return here() / "settings.ini"; }

    fs::path root_;
};

// However the name leads to a file, that file gets the new text, every link
// on the way stays a link, and nothing else is left in either folder.
TEST_F(AtomicWriteTest, ALinkKeepsPointingAndItsTargetGetsTheNewText) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below can capture nothing and get both folders
        // as arguments.
        void (*make)(const fs::path& file, const fs::path& there);
        const char* target;  // in `there`, or empty: the file itself
    };
    const Case cases[] = {
        {"a plain file", [](const fs::path& f, const fs::path&) { std::ofstream(f) << "old"; }, ""},
        {"no file yet", [](const fs::path&, const fs::path&) {}, ""},
        {"an absolute link",
         [](const fs::path& f, const fs::path& t) {
             std::ofstream(t / "real.ini") << "old";
             fs::create_symlink(t / "real.ini", f);
         },
         "real.ini"},
        {"a relative link",
         [](const fs::path& f, const fs::path&) {
             std::ofstream(f.parent_path().parent_path() / "There Folder" / "real.ini") << "old";
             // A relative link is resolved from the folder that holds it, not from the working
             // directory: from "Here Folder" up to root_, then down into "There Folder".
             fs::create_symlink("../There Folder/real.ini", f);
         },
         "real.ini"},
        {"a chain of two links",
         [](const fs::path& f, const fs::path& t) {
             std::ofstream(t / "real.ini") << "old";
             // Relative to the middle link's own folder. Resolved from the first link's folder
             // instead, it would name a real.ini that does not exist.
             fs::create_symlink("real.ini", t / "middle.ini");
             fs::create_symlink(t / "middle.ini", f);
         },
         "real.ini"},
        {"a link to no file yet", [](const fs::path& f, const fs::path& t) { fs::create_symlink(t / "new.ini", f); },
         "new.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(here());
        fs::remove_all(there());
        fs::create_directories(here());
        fs::create_directories(there());
        c.make(file(), there());
        const size_t before = entries(there());
        const bool targetExisted = *c.target && fs::exists(there() / c.target);
        // symlink_status looks at the link itself, where a following call would report on its
        // target.
        const bool linked = fs::is_symlink(fs::symlink_status(file()));

        std::string error;
        ASSERT_TRUE(writeFileAtomically(file(), "new text", 0644, error)) << error;
        EXPECT_EQ(readFile(file()), "new text");
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(file())), linked);
        EXPECT_EQ(entries(here()), 1u) << "no temporary file is left";
        if (*c.target) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(there() / c.target)));
            EXPECT_EQ(readFile(there() / c.target), "new text");
            // In the chain case there are 2 entries before (real.ini and middle.ini) and still 2
            // after. In the case of a link to no file yet there are 0 before, and the write
            // creates the target, so 1.
            EXPECT_EQ(entries(there()), before + (targetExisted ? 0u : 1u)) << "no temporary file is left";
        }
    }
}

TEST_F(AtomicWriteTest, ALoopOfLinksIsRefusedAndLeftAlone) {
    // The two links name each other. Creating a link does not need its target to exist, so the
    // first may point at a name made only by the second.
    fs::create_symlink(there() / "b.ini", file());
    fs::create_symlink(file(), there() / "b.ini");
    std::string error;
    EXPECT_FALSE(writeFileAtomically(file(), "text", 0644, error));
    EXPECT_NE(error.find(file().string()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file())));
    EXPECT_EQ(entries(here()), 1u);
    EXPECT_EQ(entries(there()), 1u);
}

TEST_F(AtomicWriteTest, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheGivenOnes) {
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file(), "first", 0600, error)) << error;
    EXPECT_EQ(modeOf(file()), 0600u);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The mode passed is still 0600, but the file now has 0400 + 0200 + 0040 = 0640, and that is
    // what must survive the replacement.
    ASSERT_TRUE(writeFileAtomically(file(), "second", 0600, error)) << error;
    EXPECT_EQ(modeOf(file()), 0640u);
    EXPECT_EQ(readFile(file()), "second");
}

TEST_F(AtomicWriteTest, AFolderInTheTargetsPlaceStaysAndNoTemporaryIsLeft) {
    // A regular file cannot be renamed over a folder, so this write has to fail at its target.
    fs::create_directory(file());
    std::string error;
    EXPECT_FALSE(writeFileAtomically(file(), "text", 0644, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(entries(here()), 1u);
}

}  // namespace
}  // namespace corvane
