// Mice that misbehave: every way a run can end is said, nothing hangs, nothing is left
// running, and what they send wrong is reported once per kind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "hosted/hosted_support.h"
#include "support/mazes.h"

using namespace hostedtest;

namespace {

class SimMouseEnds : public testing::Test {
  protected:
    void SetUp() override {
        dir = test::temp_dir();
        write_maze(dir + "/OPEN.MAZ", test::open_maze());
    }
    test::ProgramResult run(const std::string& mode, std::vector<std::string> options = {}) {
        std::vector<std::string> args = {"--mouse", bad_mouse(mode), "--json"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("OPEN.MAZ");
        return sim(args, dir);
    }
    std::string dir;
};

bool process_gone(int pid) {
    for (int i = 0; i < 200; ++i) {
        if (kill(pid, 0) != 0) return true;
        // Killed and waiting to be reaped by whoever inherited it counts as gone.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string pid_field, name, state;
        if (stat >> pid_field >> name >> state && state == "Z") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

// Every end is said, and only a mouse that ended by itself with exit 0 passes the batch.
TEST_F(SimMouseEnds, EveryEndIsSaid) {
    const struct {
        const char* mode;
        std::vector<std::string> options;
        const char* end;
        const char* motions;
        int exit_code;
    } cases[] = {
        {"spin", {"--max-motions", "50"}, "motion limit", "50", 1},
        {"chatter", {"--time-limit", "0.3"}, "time limit", "0", 1},
        {"abort", {}, "signal SIGABRT", "16", 1},
        {"wait", {"--silence", "0.3"}, "silent", "0", 1},
        // Computing after an answered line is no silence; only the time limit bounds it.
        {"think", {"--silence", "0.3"}, "exit 0", "1", 0},
        // Replies it has not read yet are all kept for it.
        {"eager", {"--silence", "0.3", "--time-limit", "4"}, "exit 0", "0", 0},
        {"quit", {}, "exit 3", "0", 1},
        {"huge", {}, "line too long", "0", 1},
        {"close", {}, "exit 0", "3", 0},
        {"unended", {}, "exit 0", "0", 0},
    };
    for (const auto& c : cases) {
        const auto began = std::chrono::steady_clock::now();
        const test::ProgramResult r = run(c.mode, c.options);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_EQ(r.exit_code, c.exit_code) << c.mode << ": " << r.err;
        EXPECT_EQ(field(r.out, "end"), c.end) << c.mode << ": " << r.out;
        EXPECT_EQ(field(r.out, "motions"), c.motions) << c.mode;
        EXPECT_LT(seconds, 5) << c.mode; // no limit of 10 s or more was waited for
    }
}

TEST_F(SimMouseEnds, WhatEachEndLeavesCounted) {
    // Motion 51 was asked for: neither made nor counted, its line counted.
    test::ProgramResult r = run("spin", {"--max-motions", "50"});
    EXPECT_EQ(field(r.out, "lines"), "51");
    EXPECT_EQ(field(r.out, "total-turns"), "50");
    // Crashed into the north wall after 15 cells, then aborted.
    r = run("abort");
    EXPECT_EQ(field(r.out, "total-distance"), "30");
    EXPECT_EQ(field(r.out, "cells_visited"), "16");
    // Its last line without a line end is no line: said, not carried out. Its error lines
    // come out named.
    r = run("unended");
    EXPECT_EQ(field(r.out, "lines"), "1");
    EXPECT_NE(r.err.find("OPEN.MAZ: first error line\nOPEN.MAZ: last error line\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("quorvan-sim: OPEN.MAZ: 'moveForward': the last line has no line end: "
                         "not carried out\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(field(r.out, "total-distance"), "0");
    // No reply to the mouse that closed its input: its motions are made all the same.
    r = run("close");
    EXPECT_EQ(field(r.out, "total-turns"), "1");
    EXPECT_EQ(field(r.out, "total-distance"), "4");
    // A mouse that never reads its replies: no deadlock, the time limit ends it.
    r = run("deaf", {"--time-limit", "0.5"});
    EXPECT_EQ(field(r.out, "end"), "time limit");
    EXPECT_GT(std::stol(field(r.out, "lines")), 100000);
    r = run("eager");
    EXPECT_EQ(field(r.out, "lines"), "300000");
}

namespace {

// The ids a mouse of bad_mouse's fork and hold modes wrote: the mouse's and its child's.
std::vector<int> ids_in(const std::string& file) {
    std::ifstream in(file);
    std::vector<int> ids;
    for (int id = 0; in >> id;) ids.push_back(id);
    return ids;
}

} // namespace

TEST_F(SimMouseEnds, NoProcessIsLeftBehind) {
    // A child that stays in the mouse's group, and children that leave it: its own
    // session, its own group. None outlives the run.
    for (const char* how : {"", "setsid", "setpgid"}) {
        const std::string pid_file = dir + "/child" + how + ".pid";
        const test::ProgramResult r = run(test::join("fork ", quoted(pid_file), " ", how));
        EXPECT_EQ(field(r.out, "end"), "exit 0") << how << ": " << r.err;
        EXPECT_EQ(field(r.out, "motions"), "1") << how;
        const std::vector<int> ids = ids_in(pid_file);
        ASSERT_EQ(ids.size(), 2u) << how;
        for (int pid : ids) {
            ASSERT_GT(pid, 1);
            EXPECT_TRUE(process_gone(pid)) << how << ": process " << pid << " still runs";
            if (!process_gone(pid)) kill(pid, SIGKILL);
        }
    }
}

TEST_F(SimMouseEnds, AKilledHostTakesItsMiceWithIt) {
    write_maze(dir + "/SECOND.MAZ", test::open_maze());
    const std::string prefix = dir + "/held";
    const std::string sim_path = test::run_dir() + "/quorvan-sim";
    const std::string mouse = bad_mouse("hold " + quoted(prefix));
    std::vector<std::string> words = {sim_path, "--mouse",  mouse,       "-j",
                                      "2",      "OPEN.MAZ", "SECOND.MAZ"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t host = -1;
    ASSERT_EQ(posix_spawn(&host, sim_path.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Both mice running (each has moved once and holds a child in a session of its own).
    std::vector<int> ids;
    for (int i = 0; i < 1000 && ids.size() < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ids.clear();
        for (const std::string& name : test::entry_names(dir))
            if (name.rfind("held-", 0) == 0 && name.find(".part") == std::string::npos)
                for (int id : ids_in(dir + "/" + name)) ids.push_back(id);
    }
    kill(host, SIGKILL);
    int status = 0;
    waitpid(host, &status, 0);
    ASSERT_EQ(ids.size(), 4u) << "the mice did not start";
    for (int pid : ids) {
        EXPECT_TRUE(process_gone(pid)) << "process " << pid << " outlived its host";
        if (!process_gone(pid)) kill(pid, SIGKILL);
    }
}

namespace {

// Runs the program in a session whose controlling terminal is a new pseudo-terminal, and
// gives that terminal's settings after it has ended.
termios settings_after_run_on_a_terminal(const std::vector<std::string>& words,
                                         const std::string& folder) {
    termios after{};
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return after;
    const std::string name = ptsname(master);
    const int watched = open(name.c_str(), O_RDWR | O_NOCTTY);
    std::vector<char*> argv;
    std::vector<std::string> copy = words;
    for (std::string& word : copy) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const int terminal = open(name.c_str(), O_RDWR); // becomes the controlling terminal
        const int null = open("/dev/null", O_RDWR);
        if (terminal < 0 || null < 0 || chdir(folder.c_str()) != 0) _exit(126);
        dup2(null, 0), dup2(null, 1), dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    tcgetattr(watched, &after);
    close(watched);
    close(master);
    return after;
}

} // namespace

TEST_F(SimMouseEnds, AMouseCannotReachTheTerminal) {
    // Run where there is a controlling terminal, a mouse that sets it raw without echo (not
    // stopped for it: it ignores the signal that stops a background process doing so).
    const termios after = settings_after_run_on_a_terminal(
        {test::run_dir() + "/quorvan-sim", "--mouse",
         "sh -c 'trap \"\" TTOU; stty raw -echo </dev/tty'", "OPEN.MAZ"},
        dir);
    EXPECT_TRUE(after.c_lflag & ECHO) << "the mouse turned the terminal's echo off";
    EXPECT_TRUE(after.c_lflag & ICANON) << "the mouse set the terminal raw";

    // What it writes to its standard error comes out escaped, as names are.
    const test::ProgramResult r = run("escapes");
    EXPECT_EQ(field(r.out, "end"), "exit 0") << r.err;
    EXPECT_NE(r.err.find("OPEN.MAZ: \\x1B[2J\\x1B]0;title\\x07red\\x09line\\\\end\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
}

TEST_F(SimMouseEnds, AFloodOfErrorLinesIsCutAtAMegabytePerMaze) {
    // Of the 32768 lines of 100 bytes, those that fit in 1 MiB with the maze's name before
    // each are passed on, the others dropped and counted; with one worker as with many.
    write_maze(dir + "/SECOND.MAZ", test::open_maze());
    const struct {
        const char* maze;
        std::size_t kept; // 1048576 / (name + ": " + 100)
        const char* dropped;
    } mazes[] = {{"OPEN.MAZ", 9532, "2323600"}, {"SECOND.MAZ", 9362, "2340600"}};
    std::string one_worker;
    for (const char* jobs : {"1", "2"}) {
        const test::ProgramResult r = sim({"--mouse", bad_mouse("flood"), "--mouse-log", "-", "-j",
                                           jobs, "OPEN.MAZ", "SECOND.MAZ"},
                                          dir);
        EXPECT_EQ(r.exit_code, 0) << jobs;
        for (const auto& m : mazes) {
            const std::string line = test::join(m.maze, ": ", std::string(99, 'x'), "\n");
            std::size_t kept = 0;
            for (std::size_t at = r.err.find(line); at != std::string::npos;
                 at = r.err.find(line, at + line.size()))
                ++kept;
            EXPECT_EQ(kept, m.kept) << "-j " << jobs << ": " << m.maze;
            EXPECT_NE(r.err.find(test::join("quorvan-sim: ", m.maze, ": ... ", m.dropped,
                                            " bytes of its standard error dropped, past 1 MiB\n")),
                      std::string::npos)
                << "-j " << jobs << ": " << m.maze;
        }
        if (one_worker.empty()) one_worker = r.err;
        EXPECT_TRUE(r.err == one_worker) << "-j " << jobs << " printed otherwise";
    }
}

TEST_F(SimMouseEnds, LinesWithoutAReplyReportedOncePerKind) {
    write_maze(dir + "/SECOND.MAZ", test::open_maze());
    const test::ProgramResult r =
        sim({"--mouse", bad_mouse("garbage"), "--json", "OPEN.MAZ", "SECOND.MAZ"}, dir);
    EXPECT_EQ(r.exit_code, 0);
    for (const std::string& run : lines_of(r.out)) {
        EXPECT_EQ(field(run, "end"), "exit 0") << run;
        EXPECT_EQ(field(run, "lines"), "14") << run;
    }
    const std::string expected =
        "quorvan-sim: OPEN.MAZ: unknown command 'hello' (no reply)\n"
        "quorvan-sim: OPEN.MAZ: unknown command 'MOVEFORWARD' (no reply)\n"
        "quorvan-sim: OPEN.MAZ: unknown command '?\?\?\?' (no reply)\n"
        "quorvan-sim: OPEN.MAZ: 'moveForward abc': count not a whole number in the 32-bit range, "
        "taken as 0\n"
        "quorvan-sim: OPEN.MAZ: 'moveForward 1 2': takes at most one argument (no reply)\n"
        "quorvan-sim: OPEN.MAZ: 'mazeWidth 5': takes no argument (no reply)\n"
        "quorvan-sim: OPEN.MAZ: 'getStat': wrong arguments (no reply)\n"
        "quorvan-sim: OPEN.MAZ: 'getStat nothing': unknown statistic (no reply)\n"
        "quorvan-sim: OPEN.MAZ: 'setColor 0 0 z': wrong arguments (no reply)\n"
        "2 files: 0 solved, 2 not solved, 0 could not be read\n";
    EXPECT_EQ(r.err.substr(0, expected.size()), expected);
}
