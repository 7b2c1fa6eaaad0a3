// The one reader of outside files against what can stand at a path instead of a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/file_read.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using base::ReadError;

// Puts different things at a path, from plain files to pipes and links, and checks what
// base::read_file and base::read_file_start answer there. The table runs both over the same path
// with the same cap. Their expected answers part only where a regular file exceeds the cap:
// read_file gives too_large and no bytes, read_file_start succeeds with CAP bytes. A separate test
// covers a file without permissions.
constexpr std::size_t CAP = 1000;

// The stream is a temporary, so it is flushed and closed at the end of this statement, before a
// reader opens the file.
void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Case {
    const char* name;
    // A std::function, since some rows capture the strings of the test by reference.
    std::function<void(const fs::path&)> make;
    ReadError whole;        // read_file(path, CAP)
    std::string whole_read; // its bytes when it succeeds
    ReadError start;        // read_file_start(path, CAP)
    std::size_t start_size; // the size read then
    // The name that is read, while make gets "input" in the same folder. Only the last row
    // differs: it reads "input/inside" where "input" is a regular file, so the path cannot resolve
    // and counts as missing.
    const char* read_as = "input";
};

TEST(FileRead, WhatStandsAtThePathDecides) {
    const std::string small = "o---o\n|   |\n";
    const std::string at_cap(CAP, 'c');
    const Case cases[] = {
        {"regular file", [&](const fs::path& p) { write(p, small); }, ReadError::none, small,
         ReadError::none, small.size()},
        {"empty file", [](const fs::path& p) { write(p, ""); }, ReadError::none, "",
         ReadError::none, 0},
        {"exactly the cap", [&](const fs::path& p) { write(p, at_cap); }, ReadError::none, at_cap,
         ReadError::none, CAP},
        {"one byte over the cap", [&](const fs::path& p) { write(p, at_cap + "!"); },
         ReadError::too_large, "", ReadError::none, CAP},
        {"far over the cap", [](const fs::path& p) { write(p, std::string(1 << 20, '\n')); },
         ReadError::too_large, "", ReadError::none, CAP},
        {"link to a regular file",
         [&](const fs::path& p) {
             write(p.string() + ".real", small);
             fs::create_symlink(p.string() + ".real", p);
         },
         ReadError::none, small, ReadError::none, small.size()},
        {"missing", [](const fs::path&) {}, ReadError::missing, "", ReadError::missing, 0},
        {"dangling link", [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); },
         ReadError::missing, "", ReadError::missing, 0},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, ReadError::folder, "",
         ReadError::folder, 0},
        {"link to a folder",
         [](const fs::path& p) { fs::create_symlink(fs::temp_directory_path(), p); },
         ReadError::folder, "", ReadError::folder, 0},
        // Nothing ever writes to it: an open that waited for a writer would never return.
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         ReadError::not_regular, "", ReadError::not_regular, 0},
        // Endless: a read to the end would never finish.
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         ReadError::not_regular, "", ReadError::not_regular, 0},
        {"a path through a file", [&](const fs::path& p) { write(p, small); }, ReadError::missing,
         "", ReadError::missing, 0, "input/inside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row uses the name "input", and create_symlink or mkfifo fails on a name already
        // taken, so the folder is asked for anew each time.
        const fs::path dir = test::temp_dir();
        const fs::path path = dir / c.read_as;
        // A failed ASSERT inside make leaves only that lambda; the checks below still run for the
        // row.
        c.make(dir / "input");
        const base::ReadResult whole = base::read_file(path.string(), CAP);
        EXPECT_EQ(whole.error, c.whole) << base::describe(whole.error, CAP);
        EXPECT_EQ(whole.bytes, c.whole_read);
        EXPECT_EQ(whole.ok(), c.whole == ReadError::none);
        const base::ReadResult start = base::read_file_start(path.string(), CAP);
        EXPECT_EQ(start.error, c.start) << base::describe(start.error, CAP);
        // Only the size is compared here, not which bytes were read.
        EXPECT_EQ(start.bytes.size(), c.start_size);
    }
}

TEST(FileRead, UnreadableFileIsRefusedWhenPermissionsCount) {
    // The superuser reads any file, whatever its mode: then there is nothing to test.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const fs::path path = fs::path(test::temp_dir()) / "secret";
    write(path, "x");
    // The file still exists, so the expected error is cannot_open and not missing.
    fs::permissions(path, fs::perms::none);
    EXPECT_EQ(base::read_file(path.string(), CAP).error, ReadError::cannot_open);
}

} // namespace
