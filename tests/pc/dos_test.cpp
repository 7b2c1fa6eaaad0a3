// DOS services on the host file system.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "pc/dos.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs the DOS file services against a small real directory tree. SetUp boots the machine, builds
// the tree in a temporary directory and makes that the working directory, so relative DOS paths
// resolve inside it; TearDown goes back to the saved directory. The tests then ask for files by
// DOS spelling, attribute bits or current directory, and compare the answers with what lies on the
// host.
class Dos : public testing::Test {
  protected:
    void SetUp() override {
        test::boot("");
        // Taken before the change at the end of SetUp, because the current directory belongs to
        // the whole process and would otherwise leak into later tests.
        saved_ = fs::current_path();
        root_ = test::temp_dir();
        fs::create_directories(root_ + "/MAZ/Deep");
        fs::create_directories(root_ + "/.hidden_dir");
        for (const char* name :
             {"MAZ/test.maz", "MAZ/OTHER.MAZ", "MAZ/readme.txt", "MAZ/.secret.maz", "NEWMAZE.DAT"})
            std::ofstream(root_ + "/" + name) << "x";
        fs::current_path(root_);
    }
    void TearDown() override { fs::current_path(saved_); }

    std::vector<std::string> names(const std::vector<pc::dos::FoundEntry>& found) {
        std::vector<std::string> out;
        for (const auto& e : found) out.push_back(e.name);
        // The host lists a directory in no fixed order. Sorting by character value puts a leading
        // '.' first, then capitals, then small letters, which is the order of the expected lists.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path saved_;
    std::string root_;
};

TEST_F(Dos, NamesMatchWithoutRegardToCase) {
    EXPECT_TRUE(pc::dos::exists("newmaze.dat"));
    EXPECT_TRUE(pc::dos::exists(".\\maz"));
    EXPECT_TRUE(pc::dos::exists(".\\MAZ\\TEST.MAZ"));
    EXPECT_TRUE(pc::dos::exists("maz/other.maz"));
    EXPECT_FALSE(pc::dos::exists(".\\MAZ\\NONE.MAZ"));
    EXPECT_TRUE(pc::dos::read_file(".\\Maz\\Test.Maz", 256).ok());
}

TEST_F(Dos, AbsoluteHostPathsKeepBackslashesInNames) {
    // On a POSIX host a backslash is an ordinary character in a name, so this makes one directory
    // called odd\name, not two levels.
    fs::create_directories(root_ + "/odd\\name");
    std::ofstream(root_ + "/odd\\name/A.MAZ") << "x";
    EXPECT_TRUE(pc::dos::exists(root_ + "/odd\\name/a.maz"));
    EXPECT_TRUE(pc::dos::exists(".\\MAZ\\TEST.MAZ")); // relative DOS paths still split at '\\'
}

TEST_F(Dos, PatternSearchHonoursAttributes) {
    using namespace pc::dos;
    // readme.txt fails the pattern and .secret.maz needs the hidden bit. The hidden bit adds
    // entries to the normal ones and does not replace them.
    EXPECT_EQ(names(find_entries(".\\MAZ\\*.MAZ", ATTR_NORMAL)),
              (std::vector<std::string>{"OTHER.MAZ", "test.maz"}));
    EXPECT_EQ(names(find_entries(".\\MAZ\\*.MAZ", ATTR_HIDDEN)),
              (std::vector<std::string>{".secret.maz", "OTHER.MAZ", "test.maz"}));
    // Directories only with the directory bit; "." and ".." are reported, hidden ones not.
    std::vector<std::string> dirs;
    for (const auto& e : find_entries(".\\*.*", ATTR_DIRECTORY))
        if (e.attributes & ATTR_DIRECTORY) dirs.push_back(e.name);
    std::sort(dirs.begin(), dirs.end());
    EXPECT_EQ(dirs, (std::vector<std::string>{".", "..", "MAZ"}));
}

TEST_F(Dos, CurrentDirectoryAndDelete) {
    using namespace pc::dos;
    EXPECT_TRUE(change_directory("maz"));
    // The name was given in small letters, but the current directory carries the spelling on the
    // disk.
    EXPECT_EQ(fs::path(current_directory()).filename(), "MAZ");
    EXPECT_TRUE(delete_file("TEST.MAZ"));
    EXPECT_FALSE(exists("test.maz"));
    EXPECT_FALSE(delete_file("Deep")); // directories are not files
    // POSIX decides a deletion by the rights on the directory, not on the file, so the host alone
    // would let this file go. The refusal has to come from delete_file.
    fs::permissions("OTHER.MAZ", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_FALSE(delete_file("other.maz")); // nor is a read-only file deleted
    EXPECT_TRUE(exists("OTHER.MAZ"));
    EXPECT_TRUE(change_directory(".."));
    EXPECT_FALSE(change_directory("nowhere"));
}

TEST_F(Dos, WallClockComesFromQuorvanClock) {
    setenv("QUORVAN_CLOCK", "1704067200", 1); // 2024-01-01 00:00:00 UTC
    setenv("TZ", "UTC", 1);
    // The C library takes up the changed TZ here. Both variables are set before the boot that
    // follows, so the machine starts with them in place.
    tzset();
    test::boot("");
    const pc::dos::DateTime t = pc::dos::local_date_time();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);
    unsetenv("QUORVAN_CLOCK");
}

} // namespace
