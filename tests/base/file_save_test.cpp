// The atomic save and the removal of files the user keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/file_save.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using base::SaveResult;

// Saves, replaces and removes files in temporary folders, and checks both the result returned and
// what is then on disk. Listing the whole folder after a save is what exposes a temporary left
// behind. The save tests cover a plain replacement, a write-protected target, planted links and
// targets that cannot be written; the last test does the same for base::remove_file.
constexpr fs::perms READ_ONLY =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// Sets files up without save_file, so the starting state does not depend on the code under test.
void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(FileSave, WritesAndReplacesLeavingNoTemporary) {
    const fs::path dir = test::temp_dir();
    const fs::path target = dir / "TEST.MAZ";
    ASSERT_EQ(base::save_file(target.string(), "first"), SaveResult::saved);
    EXPECT_EQ(test::read_file(target.string()), "first");
    // A replaced file keeps the permission bits it had.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // 256 zero bytes: content handled as a C string would end at the first one and leave an empty
    // file.
    ASSERT_EQ(base::save_file(target.string(), std::string(256, '\0')), SaveResult::saved);
    EXPECT_EQ(test::read_file(target.string()), std::string(256, '\0'));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::entry_names(dir.string()), std::vector<std::string>{"TEST.MAZ"});
}

TEST(FileSave, ProtectedTargetIsLeftAsItIs) {
    // Judged by the mode bits: the superuser, whom the system lets write anything, too.
    const fs::path dir = test::temp_dir();
    const fs::path target = dir / "TEST.MAZ";
    write(target, "mine");
    fs::permissions(target, READ_ONLY);
    EXPECT_TRUE(base::is_write_protected(target.string()));
    // On POSIX a rename over a file needs write permission on the folder, not on the file, so the
    // system alone would not stop such a replacement.
    EXPECT_EQ(base::save_file(target.string(), "theirs"), SaveResult::protected_target);
    EXPECT_EQ(test::read_file(target.string()), "mine");
    EXPECT_EQ(test::entry_names(dir.string()), std::vector<std::string>{"TEST.MAZ"});
}

TEST(FileSave, NeverWritesThroughLinksPlantedInTheFolder) {
    const fs::path dir = test::temp_dir();
    const fs::path outside = fs::path(test::temp_dir()) / "outside";
    write(outside, "untouched");
    // Links under every name a save could pick are out of reach; these are the obvious ones.
    for (const char* name : {"TEST.MAZ.tmp", ".TEST.MAZ.tmp", ".TEST.MAZ"})
        fs::create_symlink(outside, dir / name);
    // The first save creates the file and the other 19 replace it; a temporary left by one of them
    // would show in the listing below.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(base::save_file((dir / "TEST.MAZ").string(), "maze"), SaveResult::saved);
    EXPECT_EQ(test::read_file(outside.string()), "untouched");
    // symlink_status does not follow links, so a link standing at the target would fail here even
    // if it led to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "TEST.MAZ")));
    EXPECT_EQ(test::entry_names(dir.string()),
              (std::vector<std::string>{".TEST.MAZ", ".TEST.MAZ.tmp", "TEST.MAZ", "TEST.MAZ.tmp"}));
}

TEST(FileSave, FailsWithoutTouchingWhatIsThere) {
    const fs::path dir = test::temp_dir();
    // The parent folder does not exist, and the listing at the end shows that the save did not
    // create it.
    EXPECT_EQ(base::save_file((dir / "MISSING" / "TEST.MAZ").string(), "x"), SaveResult::failed);
    fs::create_directory(dir / "TEST.MAZ");
    EXPECT_EQ(base::save_file((dir / "TEST.MAZ").string(), "x"), SaveResult::failed);
    EXPECT_TRUE(fs::is_directory(dir / "TEST.MAZ"));
    EXPECT_EQ(test::entry_names(dir.string()), std::vector<std::string>{"TEST.MAZ"});
}

TEST(FileRemove, OnlyARegularFileTheUserMayWrite) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
        bool removed;
    } cases[] = {
        {"regular file", [](const fs::path& p) { write(p, "x"); }, true},
        {"write-protected file",
         [](const fs::path& p) {
             write(p, "x");
             fs::permissions(p, READ_ONLY);
         },
         false},
        {"empty folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"folder",
         [](const fs::path& p) {
             // fs::remove would delete the empty folder of the row above but fails on this one, so
             // the two rows test different refusals.
             fs::create_directory(p);
             write(p / "inside", "x");
         },
         false},
        {"missing", [](const fs::path&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = fs::path(test::temp_dir()) / "A.MAZ";
        c.make(path);
        // Taken before the removal, because the missing row has nothing there to begin with: it
        // expects false && true, which is false, while a refused file expects true && true.
        const bool existed = fs::exists(path);
        EXPECT_EQ(base::remove_file(path.string()), c.removed);
        EXPECT_EQ(fs::exists(path), existed && !c.removed);
    }
    // A link goes, the file it points to stays.
    const fs::path dir = test::temp_dir();
    write(dir / "real", "x");
    fs::create_symlink(dir / "real", dir / "A.MAZ");
    EXPECT_TRUE(base::remove_file((dir / "A.MAZ").string()));
    EXPECT_EQ(test::entry_names(dir.string()), std::vector<std::string>{"real"});
}

} // namespace
