// Data files that are not what they should be, on the whole program: a link to an endless
// device, a pipe with no writer, a folder, a file far too large. Each ends the run with the
// program's own stop, at once, instead of hanging, spinning or dying on the allocator.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "session.h"

namespace {

namespace fs = std::filesystem;
using session::FINISH;
using session::START;

// Longer than any of these runs takes: a run that hangs fails instead of holding the suite.
const char* const TIME_LIMIT_S = "20";
constexpr int TIMED_OUT = 124;

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The folder's entry for the name, matched without regard to case as the program does.
fs::path entry_named(const std::string& dir, const std::string& name) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (lower(entry.path().filename().string()) == lower(name)) return entry.path();
    return fs::path(dir) / name;
}

enum class Kind { endless_device, pipe, folder, oversize };

void replace_with(const fs::path& path, Kind kind) {
    fs::remove_all(path);
    switch (kind) {
    case Kind::endless_device:
        fs::create_symlink("/dev/zero", path);
        break;
    case Kind::pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
    case Kind::folder:
        fs::create_directory(path);
        std::ofstream(path / "inside") << "x";
        break;
    case Kind::oversize: {
        std::ofstream out(path, std::ios::binary);
        const std::string line(79, 'x');
        for (int i = 0; i < 40000; ++i) out << line << '\n'; // 3.2 MB
        break;
    }
    }
}

test::ProgramResult run_bounded(const std::string& dir, const std::string& keys) {
    return test::run_program("timeout", {TIME_LIMIT_S, dir + "/quorvan"}, {"QUORVAN_KEYS=" + keys},
                             dir);
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(HostileDataFiles, EndTheRunWithTheProgramsOwnStop) {
    // The keys go on past each file's first use, so a reader that ignored the fault would
    // end the run normally instead.
    const std::string help = START + " Enter 5 F1 x Esc " + FINISH;
    struct Case {
        const char* file;
        Kind kind;
        std::string keys;
        const char* message;
    } cases[] = {
        {"BLUE.MUS", Kind::endless_device, START + " " + FINISH,
         "Error : Can't open file BLUE.MUS !!!"},
        {"BLUE.MUS", Kind::pipe, START + " " + FINISH, "Error : Can't open file BLUE.MUS !!!"},
        {"head.pic", Kind::pipe, START + " " + FINISH, "Error : Can't open file head.pic !!!"},
        {"head.pic", Kind::folder, START + " " + FINISH, "Error : Can't open file head.pic !!!"},
        {"ROMAN.FON", Kind::pipe, START + " " + FINISH, "Error : Can't register fonts !!!"},
        {"NEWMAZE.DAT", Kind::pipe, START + " " + FINISH,
         "Error : Can't open file NEWMAZE.DAT !!!"},
        {"NEWMAZE.DAT", Kind::folder, START + " " + FINISH,
         "Error : Can't open file NEWMAZE.DAT !!!"},
        {"GETFILE.HLP", Kind::endless_device, help, "Error : Can't open file GETFILE.HLP !!!"},
        {"GETFILE.HLP", Kind::pipe, help, "Error : Can't open file GETFILE.HLP !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " kind " + std::to_string(static_cast<int>(c.kind)));
        const std::string dir = session::private_run_folder();
        replace_with(entry_named(dir, c.file), c.kind);
        const test::ProgramResult r = run_bounded(dir, c.keys);
        EXPECT_NE(r.exit_code, TIMED_OUT) << "the run hung";
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_TRUE(ends_with(r.out, std::string(c.message) + "\a\n")) << r.out;
    }
}

TEST(HostileDataFiles, LargeButRegularFilesStillServe) {
    // A melody of one token half a megabyte long that never gets a duration: the title
    // still ends on its key. A help text of megabytes: its first lines show, as always.
    const std::string dir = session::private_run_folder();
    std::ofstream(entry_named(dir, "BLUE.MUS"), std::ios::trunc) << std::string(1 << 19, 'x');
    replace_with(entry_named(dir, "GETFILE.HLP"), Kind::oversize);
    const session::Run r =
        session::run(START + " Enter 5 F1 cells:help.txt x Esc " + FINISH, {}, dir);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.text("help.txt", 9, 30, 37), std::u32string(37, U'x'));
}

} // namespace
