// Save and Delete Maze on the whole program, against what a user or a stranger left in the
// maze folder: a link planted where the save writes, files the user protected, a folder
// named like a maze, the temporary a killed save leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "session.h"

namespace {

namespace fs = std::filesystem;
using session::FINISH;
using session::START;

// 256 bytes, the same size the protected-save test expects of a freshly saved maze, so a kept file
// must be told from an overwritten one by content and not by length.
const std::string OLD_MAZE(256, '\x0f');

// A private run folder whose MAZ holds nothing but what the test puts there.
std::string folder_with_empty_maz() {
    const std::string dir = session::private_run_folder();
    fs::remove_all(fs::path(dir) / "MAZ");
    fs::create_directory(fs::path(dir) / "MAZ");
    return dir;
}

void write_protected(const fs::path& path) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the mode becomes read-only for everyone.
    std::ofstream(path, std::ios::binary) << OLD_MAZE;
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

int bells(const session::Run& r) {
    return static_cast<int>(std::count_if(r.tones.begin(), r.tones.end(), [](const auto& line) {
        return line.find(" bell ") != std::string::npos;
    }));
}

// The chooser's keys into MAZ\ (after .\ and ..\ ) and then down to entry `index` there.
std::string into_maz_then(int index) {
    // For index 2 this gives "Down Down Enter Down Down", which leaves the highlight on the third
    // entry; the caller adds the Enter that chooses it.
    std::string keys = "Down Down Enter";
    for (int i = 0; i < index; ++i) keys += " Down";
    return keys;
}

TEST(MazeFileSafety, SaveNeverWritesThroughALinkPlantedBesideTheTarget) {
    const std::string dir = folder_with_empty_maz();
    const fs::path maz = fs::path(dir) / "MAZ";
    const fs::path victim = fs::path(dir) / "elsewhere.txt";
    std::ofstream(victim) << "keep me";
    // Where a save used to put its temporary, and a link that points nowhere yet.
    fs::create_symlink(victim, maz / "TEST.MAZ.tmp");
    // Opening this name for writing would create created.txt through the dangling link, so the
    // later check that no such file exists catches it.
    fs::create_symlink(fs::path(dir) / "created.txt", maz / ".TEST.MAZ.tmp");
    const session::Run r = session::run(START + " Enter 5 \"test\" Enter " + FINISH, {}, dir);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(test::read_file(victim.string()), "keep me");
    EXPECT_FALSE(fs::exists(fs::path(dir) / "created.txt"));
    // symlink_status looks at the entry itself, so a link standing at the target's name would fail
    // here even if it led to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(maz / "TEST.MAZ")));
    // No key edits the maze before the save, so the saved bytes must equal NEWMAZE.DAT.
    EXPECT_EQ(test::read_file((maz / "TEST.MAZ").string()),
              test::read_file((fs::path(dir) / "NEWMAZE.DAT").string()));
}

TEST(MazeFileSafety, SaveOverAProtectedFileRingsAndAsksForAnotherName) {
    const std::string dir = folder_with_empty_maz();
    const fs::path target = fs::path(dir) / "MAZ" / "TEST.MAZ";
    write_protected(target);
    const session::Run r = session::run(
        START + " Enter 5 \"test\" Enter cells:again.txt" + " \"other\" Enter " + FINISH, {}, dir);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    // Content and mode are both checked because renaming a new file over the target needs write
    // permission on the folder only, and would get past the file's own read-only mode.
    EXPECT_EQ(test::read_file(target.string()), OLD_MAZE);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(bells(r), 1);
    // Back to an empty name field, without the question; the next name is saved.
    EXPECT_EQ(r.text("again.txt", 14, 21, 34),
              U"Enter filename for maze : \u2591\u2591\u2591\u2591\u2591\u2591\u2591\u2591");
    EXPECT_EQ(test::read_file((fs::path(dir) / "MAZ" / "OTHER.MAZ").string()).size(), 256u);
}

TEST(MazeFileSafety, DeleteLeavesProtectedFilesAndFolders) {
    const std::string dir = folder_with_empty_maz();
    const fs::path maz = fs::path(dir) / "MAZ";
    write_protected(maz / "A.MAZ");
    fs::create_directory(maz / "B.MAZ");
    // MAZ lists .\ ..\ B.MAZ\ A.MAZ: delete A.MAZ; then choose B.MAZ\, which only enters it.
    const session::Run r =
        session::run(START + " Enter 6 " + into_maz_then(3) + " Enter y cells:after.txt" +
                         " Enter 6 " + into_maz_then(2) + " Enter cells:inside.txt Esc " + FINISH,
                     {}, dir);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(test::read_file((maz / "A.MAZ").string()), OLD_MAZE);
    EXPECT_TRUE(fs::is_directory(maz / "B.MAZ"));
    EXPECT_EQ(bells(r), 0); // a failed deletion shows nothing
    EXPECT_EQ(r.text("inside.txt", 10, 30, 3), U".\\ ");
    // Row 12 is the third entry, where MAZ itself shows B.MAZ\; blank here means the listing is
    // that of the empty folder B.MAZ.
    EXPECT_EQ(r.text("inside.txt", 12, 30, 3), U"   ");
}

TEST(MazeFileSafety, TemporariesOfAKilledSaveAreNeverListed) {
    const std::string dir = folder_with_empty_maz();
    const fs::path maz = fs::path(dir) / "MAZ";
    std::ofstream(maz / "TEST.MAZ", std::ios::binary) << OLD_MAZE;
    for (const char* stray : {"TEST.MAZ.tmp", ".TEST.MAZ.k3v9q0zd.tmp", ".TEST.MAZ.tmp"})
        std::ofstream(maz / stray, std::ios::binary) << OLD_MAZE;
    const session::Run r = session::run(
        START + " Enter 4 " + into_maz_then(0) + " cells:list.txt Esc " + FINISH, {}, dir);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    // The empty fourth entry requires the row after TEST.MAZ to be blank, so a listed temporary
    // cannot go unnoticed there.
    const std::vector<std::u32string> listed = {U".\\", U"..\\", U"TEST.MAZ", U""};
    for (int i = 0; i < static_cast<int>(listed.size()); ++i) {
        std::u32string entry = r.text("list.txt", 10 + i, 30, 13);
        // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
        // string is erased and compares equal to the empty entry.
        entry.erase(entry.find_last_not_of(U' ') + 1);
        EXPECT_EQ(entry, listed[i]) << "entry " << i;
    }
}

TEST(MazeFileSafety, StartRemovesOnlyStaleTemporariesOfTheSave) {
    const std::string dir = folder_with_empty_maz();
    const fs::path maz = fs::path(dir) / "MAZ";
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    const fs::path outside = fs::path(dir) / "outside";
    std::ofstream(outside) << "kept";
    // The link's target is aged as well, so code that followed the link would find an old regular
    // file and take it for stale.
    fs::last_write_time(outside, old);
    enum class Made { file, link, folder };
    // The removed names have a dot, a name ending in .MAZ, a dot, eight lower-case letters or
    // digits, and .tmp. The kept ones miss one part of that, such as seven characters instead of
    // eight, or fit it but are fresh, a link or a folder.
    const struct {
        const char* name;
        Made made;
        bool stale;
        bool removed;
    } cases[] = {
        {".TEST.MAZ.k3v9q0zd.tmp", Made::file, true, true},
        {".A B.MAZ.0000zzzz.tmp", Made::file, true, true},
        {".NEW.MAZ.a1b2c3d4.tmp", Made::file, false, false}, // a Save may be writing it
        {".TEST.MAZ.K3V9Q0ZD.tmp", Made::file, true, false},
        {".TEST.MAZ.k3v9q0z.tmp", Made::file, true, false},
        {".TEST.MAZ.k3v9q0zd.tmp~", Made::file, true, false},
        {".TEST.MAZ.tmp", Made::file, true, false},
        {"TEST.MAZ.k3v9q0zd.tmp", Made::file, true, false},
        {".TEST.TXT.k3v9q0zd.tmp", Made::file, true, false},
        {".MAZ.k3v9q0zd.tmp", Made::file, true, false},
        {".LINK.MAZ.k3v9q0zd.tmp", Made::link, true, false},
        {".DIR.MAZ.k3v9q0zd.tmp", Made::folder, true, false},
        {"TEST.MAZ", Made::file, true, false},
    };
    for (const auto& c : cases) {
        const fs::path path = maz / c.name;
        if (c.made == Made::link) {
            fs::create_symlink(outside, path);
            // Going on would write OLD_MAZE through the link into the outside file, whose content
            // is checked at the end.
            continue;
        }
        if (c.made == Made::folder)
            fs::create_directory(path);
        else
            std::ofstream(path, std::ios::binary) << OLD_MAZE;
        // The time is set last because writing the file would make it fresh again.
        if (c.stale) fs::last_write_time(path, old);
    }
    // The keys only start and leave the program, with no save or chooser between, so whatever
    // disappears was removed by the run itself.
    const session::Run r = session::run(START + " " + FINISH, {}, dir);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(maz / c.name)), !c.removed) << c.name;
    EXPECT_EQ(test::read_file(outside.string()), "kept");
}

} // namespace
