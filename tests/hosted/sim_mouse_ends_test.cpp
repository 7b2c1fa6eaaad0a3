// Mice that misbehave: every way a run can end is said, nothing hangs, nothing is left
// running, and what they send wrong is reported once per kind.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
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

TEST_F(SimMouseEnds, EveryEndIsSaid) {
    const struct {
        const char* mode;
        std::vector<std::string> options;
        const char* end;
        const char* motions;
    } cases[] = {
        {"spin", {"--max-motions", "50"}, "motion limit", "50"},
        {"chatter", {"--time-limit", "0.3"}, "time limit", "0"},
        {"abort", {}, "signal SIGABRT", "16"},
        {"wait", {"--silence", "0.3"}, "silent", "0"},
        // Computing after an answered line is no silence; only the time limit bounds it.
        {"think", {"--silence", "0.3"}, "exit 0", "1"},
        // Replies it has not read yet are all kept for it.
        {"eager", {"--silence", "0.3", "--time-limit", "4"}, "exit 0", "0"},
        {"quit", {}, "exit 3", "0"},
        {"huge", {}, "line too long", "0"},
        {"close", {}, "exit 0", "3"},
        {"unended", {}, "exit 0", "0"},
    };
    for (const auto& c : cases) {
        const auto began = std::chrono::steady_clock::now();
        const test::ProgramResult r = run(c.mode, c.options);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_EQ(r.exit_code, 0) << c.mode << ": " << r.err;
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

TEST_F(SimMouseEnds, NoProcessIsLeftBehind) {
    const std::string pid_file = dir + "/child.pid";
    const test::ProgramResult r = run("fork " + quoted(pid_file));
    EXPECT_EQ(field(r.out, "end"), "exit 0") << r.err;
    EXPECT_EQ(field(r.out, "motions"), "1");
    std::ifstream in(pid_file);
    int pid = 0;
    ASSERT_TRUE(in >> pid);
    ASSERT_GT(pid, 1);
    EXPECT_TRUE(process_gone(pid)) << "the mouse's child " << pid << " still runs";
    if (!process_gone(pid)) kill(pid, SIGKILL);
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
