// Every file and stream the companions write, put where writing goes wrong: a full disk, a
// link planted at the name, a pipe nobody reads, a reader that goes away. Each fails with a
// message naming what it could not write and exit 1, leaves nothing half-written under the
// final name, never writes through the link and never waits on the pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/mazes.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr int TIMED_OUT = 124;

// A small file system of its own, filled to the last byte: every write into it fails for want
// of room. Unmounted when it goes; not there where the tests may not mount one.
class FullFileSystem {
  public:
    FullFileSystem() : dir_(test::temp_dir() + "/full") {
        fs::create_directory(dir_);
        if (::mount("quorvan-full", dir_.c_str(), "tmpfs", 0, "size=16k") != 0) {
            why_ = std::string("cannot mount a small file system: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        const int fd = ::open((dir_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const std::string page(4096, 'x');
        while (fd >= 0 && ::write(fd, page.data(), page.size()) > 0) {
        }
        while (fd >= 0 && ::write(fd, "x", 1) > 0) {
        }
        if (fd >= 0) ::close(fd);
    }
    ~FullFileSystem() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why_not() const { return why_; }
    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
    std::string why_;
    bool mounted_ = false;
};

std::string flood_fill_mouse() {
    return std::string(QUORVAN_PYTHON3) + " " + QUORVAN_SOURCE_DIR +
           "/tests/hosted/mice/flood_fill.py";
}

// A folder with a sound maze to run and write out, IN.MAZ and IN2.MAZ, and rows to sum up.
std::string inputs_folder() {
    const std::string dir = test::temp_dir();
    for (const char* name : {"IN.MAZ", "IN2.MAZ"})
        std::ofstream(dir + "/" + name, std::ios::binary) << test::maze_fixture("spiral.txt");
    std::ofstream(dir + "/ROWS.csv") << "IN.MAZ,./m,exit 0,3,9,4,,3,1,-1,-1,3,1,2,-1,2,2000,90\n";
    return dir;
}

// The arguments with "{DIR}" in each replaced by dir.
std::vector<std::string> placed(std::vector<std::string> args, const std::string& dir) {
    for (std::string& arg : args)
        if (const std::size_t at = arg.find("{DIR}"); at != std::string::npos)
            arg.replace(at, 5, dir);
    return args;
}

// The program in the run folder, its standard output sent to out, under a time limit.
test::ProgramResult run_into(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& env, const std::string& cwd,
                             const std::string& out) {
    std::vector<std::string> all = {
        "30", "sh", "-c", "exec \"$@\" >\"$0\"", out, test::run_dir() + "/" + program};
    all.insert(all.end(), args.begin(), args.end());
    return test::run_program("timeout", all, env, cwd);
}

const std::vector<std::string> WINDOW_KEYS = {"QUORVAN_KEYS=wait:2000 Esc"};

struct FileWriter {
    const char* name;
    const char* program;
    std::vector<std::string> args; // {DIR}: the folder written into
    const char* file;              // what is written there
    std::vector<std::string> env;
    bool refuses_links = false; // else a link at the name is replaced by the file
};

std::vector<FileWriter> file_writers() {
    const std::string mouse = flood_fill_mouse();
    return {
        {"convert to text", "quorvan-maze", {"convert", "IN.MAZ", "{DIR}/OUT.txt"}, "OUT.txt", {}},
        {"convert to binary",
         "quorvan-maze",
         {"convert", "IN.MAZ", "{DIR}/OUT.MAZ"},
         "OUT.MAZ",
         {}},
        {"picture", "quorvan-maze", {"show", "IN.MAZ", "--png", "{DIR}/OUT.png"}, "OUT.png", {}},
        {"generated mazes",
         "quorvan-maze",
         {"generate", "--junctions", "10", "--seed", "7", "-j", "1", "{DIR}"},
         "01000007.MAZ",
         {},
         true},
        {"transcript",
         "quorvan-sim",
         {"--mouse", mouse, "--transcript", "{DIR}", "IN.MAZ"},
         "IN.MAZ.txt",
         {}},
        {"transcripts of many workers",
         "quorvan-sim",
         {"--mouse", mouse, "-j", "2", "--transcript", "{DIR}", "IN.MAZ", "IN2.MAZ"},
         "IN.MAZ.txt",
         {}},
        {"transcript of the window",
         "quorvan-sim",
         {"--mouse", mouse, "--show", "--transcript", "{DIR}", "IN.MAZ"},
         "IN.MAZ.txt",
         WINDOW_KEYS},
    };
}

TEST(HostileOutputs, AFullDiskLeavesNothingUnderTheName) {
    const FullFileSystem full;
    if (!full.mounted()) GTEST_SKIP() << full.why_not();
    const std::string inputs = inputs_folder();
    for (const FileWriter& w : file_writers()) {
        const std::vector<std::string> before = test::entry_names(full.dir());
        const test::ProgramResult r =
            run_into(w.program, placed(w.args, full.dir()), w.env, inputs, "/dev/null");
        EXPECT_EQ(r.exit_code, 1) << w.name << ": " << r.err;
        EXPECT_NE(r.err.find(full.dir() + "/" + w.file), std::string::npos) << w.name << r.err;
        EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << w.name << r.err;
        // Neither the file nor a temporary of it.
        EXPECT_EQ(test::entry_names(full.dir()), before) << w.name;
    }
}

TEST(HostileOutputs, APlantedLinkIsNeverWrittenThrough) {
    const std::string inputs = inputs_folder();
    for (const FileWriter& w : file_writers()) {
        const std::string dir = test::temp_dir();
        const std::string victim = test::temp_dir() + "/victim";
        std::ofstream(victim) << "theirs";
        // At the name, and where temporaries were once put beside it.
        for (const std::string& name : {std::string(w.file), "." + std::string(w.file) + ".0.part",
                                        "." + std::string(w.file) + ".1.part"})
            fs::create_symlink(victim, dir + "/" + name);
        const test::ProgramResult r =
            run_into(w.program, placed(w.args, dir), w.env, inputs, "/dev/null");
        EXPECT_EQ(test::read_file(victim), "theirs") << w.name << ": " << r.err;
        const fs::path written = fs::path(dir) / w.file;
        if (w.refuses_links) {
            EXPECT_EQ(r.exit_code, 1) << w.name;
            EXPECT_TRUE(fs::is_symlink(written)) << w.name;
        } else {
            EXPECT_EQ(r.exit_code, 0) << w.name << ": " << r.err;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written))) << w.name;
            EXPECT_GT(fs::file_size(written), 0u) << w.name;
        }
    }
}

TEST(HostileOutputs, APipeAtTheNameIsLeftAloneWithoutWaiting) {
    const std::string inputs = inputs_folder();
    for (const FileWriter& w : file_writers()) {
        const std::string dir = test::temp_dir();
        const std::string fifo = dir + "/" + w.file;
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        const test::ProgramResult r =
            run_into(w.program, placed(w.args, dir), w.env, inputs, "/dev/null");
        EXPECT_NE(r.exit_code, TIMED_OUT) << w.name << ": waited on the pipe";
        EXPECT_EQ(r.exit_code, 1) << w.name << ": " << r.err;
        EXPECT_NE(r.err.find(fifo), std::string::npos) << w.name << ": " << r.err;
        EXPECT_TRUE(fs::is_fifo(fifo)) << w.name;
    }
}

TEST(HostileOutputs, StandardOutputThatCannotBeWrittenFails) {
    const std::string inputs = inputs_folder();
    const std::string mouse = flood_fill_mouse();
    const struct {
        const char* name;
        const char* program;
        std::vector<std::string> args;
        std::vector<std::string> env;
    } writers[] = {
        {"maze text", "quorvan-maze", {"show", "IN.MAZ"}, {}},
        {"maze check", "quorvan-maze", {"check", "IN.MAZ"}, {}},
        {"usage", "quorvan-sim", {"--help"}, {}},
        {"table", "quorvan-sim", {"IN.MAZ"}, {}},
        {"JSON", "quorvan-sim", {"--json", "IN.MAZ"}, {}},
        {"CSV", "quorvan-sim", {"--csv", "IN.MAZ", "IN2.MAZ"}, {}},
        {"mouse's rows", "quorvan-sim", {"--mouse", mouse, "--json", "IN.MAZ"}, {}},
        {"summary", "quorvan-sim", {"--summary", "ROWS.csv"}, {}},
        {"window's row", "quorvan-sim", {"--mouse", mouse, "--show", "IN.MAZ"}, WINDOW_KEYS},
    };
    const FullFileSystem full;
    std::vector<std::string> targets = {"/dev/full"};
    if (full.mounted()) targets.push_back(full.dir() + "/out");
    for (const auto& w : writers) {
        for (const std::string& target : targets) {
            const test::ProgramResult r = run_into(w.program, w.args, w.env, inputs, target);
            EXPECT_EQ(r.exit_code, 1) << w.name << " into " << target << ": " << r.err;
            EXPECT_NE(r.err.find(": standard output: No space left on device"), std::string::npos)
                << w.name << " into " << target << ": " << r.err;
        }
    }
    if (!full.mounted()) GTEST_SKIP() << "only /dev/full: " << full.why_not();
}

// A mouse that, on the 16 x 16 maze, ends only once the file "closed" is there, and elsewhere
// runs for ever; each start is a line of "starts".
const char WAITING_MOUSE[] = R"(import os, sys, time
with open("starts", "a") as log:
    log.write("start\n")
print("mazeWidth", flush=True)
if sys.stdin.readline().strip() == "16":
    while not os.path.exists("closed"):
        time.sleep(0.01)
    sys.exit(0)
time.sleep(300)
)";

TEST(HostileOutputs, AReaderGoneEndsTheBatchAndItsMice) {
    const std::string dir = test::temp_dir();
    std::ofstream(dir + "/mouse.py") << WAITING_MOUSE;
    // The 16 x 16 maze first; the other worker meanwhile starts a mouse that never ends.
    std::vector<std::string> args = {"30",      test::run_dir() + "/quorvan-sim",
                                     "--mouse", std::string(QUORVAN_PYTHON3) + " mouse.py",
                                     "-j",      "2"};
    const int mazes = 8;
    std::ofstream(dir + "/A.MAZ", std::ios::binary) << test::maze_fixture("spiral.txt");
    args.push_back("A.MAZ");
    for (int i = 1; i < mazes; ++i) {
        const std::string name = "B" + std::to_string(i) + ".MAZ";
        std::ofstream(dir + "/" + name, std::ios::binary)
            << test::maze_fixture("eight_by_eight.txt");
        args.push_back(name);
    }
    const test::StartedProgram sim =
        test::start_program("timeout", args, dir, true, dir + "/errors.txt");
    ASSERT_GT(sim.pid, 0);
    // The header, then the reader goes: the first row can no longer be written.
    std::string header;
    for (char c = 0; c != '\n' && ::read(sim.output, &c, 1) == 1;) header += c;
    ::close(sim.output);
    std::ofstream(dir + "/closed") << "";
    const int status = test::wait_for_program(sim.pid);
    const std::string err = test::read_file(dir + "/errors.txt");
    EXPECT_EQ(header.rfind("maze ", 0), 0u) << header;
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_NE(WEXITSTATUS(status), TIMED_OUT) << "the batch ran on: " << err;
    EXPECT_EQ(WEXITSTATUS(status), 1) << err;
    EXPECT_NE(err.find("quorvan-sim: standard output: Broken pipe; stopped after 0 of 8 mazes"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find(" could not be read\n"), std::string::npos) << err; // no summary
    // The mice of the first mazes only, the one that ran on ended: the rest never started.
    const std::string starts = test::read_file(dir + "/starts");
    EXPECT_LT(std::count(starts.begin(), starts.end(), '\n'), mazes) << starts;
}

} // namespace
