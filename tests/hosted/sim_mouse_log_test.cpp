// A mouse's own standard error: in the transcript among the protocol's lines, in their order
// and marked as its own; passed on for a run of one maze; counted in a batch of many, with a
// line saying how many there were and where they went, unless asked for (--mouse-log -).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hosted/hosted_support.h"
#include "support/mazes.h"

using namespace hostedtest;
namespace fs = std::filesystem;

namespace {

class SimMouseLog : public testing::Test {
  protected:
    void SetUp() override {
        dir = test::temp_dir();
        write_maze(dir + "/OPEN.MAZ", test::open_maze());
        write_maze(dir + "/SECOND.MAZ", test::open_maze());
        // Each line of its own written before the query that follows it, or after the reply
        // it speaks of: the order of the two streams is the mouse's own.
        script("talker.sh", "echo 'thinking' >&2\n"
                            "echo wallRight\n"
                            "read a\n"
                            "echo \"got $a\" >&2\n"
                            "echo moveForward\n"
                            "read b\n"
                            "echo 'done' >&2\n");
    }
    void script(const std::string& name, const std::string& body) const {
        std::ofstream(dir + "/" + name) << "#!/bin/sh\n" << body;
        fs::permissions(dir + "/" + name, fs::perms::owner_all);
    }
    std::string dir;
};

} // namespace

TEST_F(SimMouseLog, ItsLinesInTheTranscriptInTheirOrder) {
    const test::ProgramResult r =
        sim({"--mouse", "./talker.sh", "--transcript", "talk", "OPEN.MAZ"}, dir);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_file(dir + "/talk/OPEN.MAZ.txt"), "# thinking\n"
                                                     "> wallRight\n"
                                                     "< false\n"
                                                     "# got false\n"
                                                     "> moveForward\n"
                                                     "< ack\n"
                                                     "# done\n");
    // One maze: its lines come out on standard error as well, after the maze's name.
    EXPECT_EQ(r.err.rfind("OPEN.MAZ: thinking\nOPEN.MAZ: got false\nOPEN.MAZ: done\n", 0), 0u)
        << r.err;
}

TEST_F(SimMouseLog, ABatchSaysHowManyLinesAndWhereTheyWent) {
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> said;     // on standard error, in this order
        std::vector<std::string> not_said; // nowhere on it
    } cases[] = {
        {{},
         {"quorvan-sim: OPEN.MAZ: the mouse wrote 3 lines on its standard error, not kept "
          "(--mouse-log DIR keeps them, --mouse-log - shows them)\n",
          "quorvan-sim: SECOND.MAZ: the mouse wrote 3 lines on its standard error, not kept "},
         {"OPEN.MAZ: thinking"}},
        {{"--transcript", "talk"},
         {"quorvan-sim: OPEN.MAZ: the mouse wrote 3 lines on its standard error, in talk/"
          "OPEN.MAZ.txt\n",
          "quorvan-sim: SECOND.MAZ: the mouse wrote 3 lines on its standard error, in talk/"
          "SECOND.MAZ.txt\n"},
         {"thinking"}},
        {{"--mouse-log", "logs", "--transcript", "talk"},
         {"quorvan-sim: OPEN.MAZ: the mouse wrote 3 lines on its standard error, in logs/"
          "OPEN.MAZ.log and talk/OPEN.MAZ.txt\n",
          "quorvan-sim: SECOND.MAZ: the mouse wrote 3 lines on its standard error, in logs/"
          "SECOND.MAZ.log and talk/SECOND.MAZ.txt\n"},
         {"thinking"}},
        {{"--mouse-log", "-"},
         {"OPEN.MAZ: thinking\nOPEN.MAZ: got false\nOPEN.MAZ: done\n",
          "SECOND.MAZ: thinking\nSECOND.MAZ: got false\nSECOND.MAZ: done\n"},
         {"the mouse wrote"}},
    };
    for (const auto& c : cases) {
        for (const char* jobs : {"-j1", "-j2"}) {
            std::vector<std::string> args = {"--mouse", "./talker.sh", jobs};
            args.insert(args.end(), c.options.begin(), c.options.end());
            args.insert(args.end(), {"OPEN.MAZ", "SECOND.MAZ"});
            const test::ProgramResult r = sim(args, dir);
            EXPECT_EQ(r.exit_code, 0) << r.err;
            std::size_t at = 0;
            for (const std::string& said : c.said) {
                at = r.err.find(said, at);
                EXPECT_NE(at, std::string::npos) << jobs << ": " << said << "\n" << r.err;
            }
            for (const std::string& not_said : c.not_said)
                EXPECT_EQ(r.err.find(not_said), std::string::npos) << jobs << ": " << r.err;
        }
    }
}

// --mouse-log DIR keeps each maze's lines as the mouse wrote them, a file per maze named as
// its row, with one worker as with many; a link planted at a log's name is replaced, not
// written through.
TEST_F(SimMouseLog, AFileOfItsOwnPerMaze) {
    // Two of them share a name; a wall on the right at the start tells each one's log apart.
    const std::vector<std::string> mazes = {"a/X.MAZ", "b/X.MAZ", "C.MAZ",
                                            "D.MAZ",   "E.MAZ",   "F.MAZ"};
    for (std::size_t k = 0; k < mazes.size(); ++k) {
        Maze maze = test::open_maze();
        if (k % 2 == 1) test::add_wall(maze, 0, 0, WALL_EAST);
        fs::create_directories(fs::path(dir + "/set/" + mazes[k]).parent_path());
        write_maze(dir + "/set/" + mazes[k], maze);
    }
    std::vector<std::string> args = {"--mouse", "./talker.sh", "--mouse-log", "logs", "-j1"};
    for (const std::string& maze : mazes) args.push_back("set/" + maze);
    const std::string victim = dir + "/victim.txt";
    for (const char* jobs : {"-j1", "-j4"}) {
        args[4] = jobs;
        fs::remove_all(dir + "/logs");
        fs::create_directories(dir + "/logs");
        std::ofstream(victim) << "not the mouse's\n";
        fs::create_symlink(victim, dir + "/logs/C.MAZ.log");
        const test::ProgramResult r = sim(args, dir);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(test::entry_names(dir + "/logs"),
                  (std::vector<std::string>{"C.MAZ.log", "D.MAZ.log", "E.MAZ.log", "F.MAZ.log", "a",
                                            "b"}))
            << jobs;
        for (std::size_t k = 0; k < mazes.size(); ++k)
            EXPECT_EQ(read_file(dir + "/logs/" + mazes[k] + ".log"),
                      test::join("thinking\ngot ", k % 2 == 1 ? "true" : "false", "\ndone\n"))
                << jobs << " " << mazes[k];
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir + "/logs/C.MAZ.log"))) << jobs;
        EXPECT_EQ(read_file(victim), "not the mouse's\n") << jobs;
    }
    // In the window as well, beside the lines passed on.
    const test::ProgramResult shown =
        test::run_program(test::run_dir() + "/quorvan-sim",
                          {"--mouse", "./talker.sh", "--mouse-log", "shown", "--show", "OPEN.MAZ"},
                          {"QUORVAN_KEYS=wait:1000 Enter"}, dir);
    EXPECT_EQ(shown.exit_code, 0) << shown.err;
    EXPECT_EQ(read_file(dir + "/shown/OPEN.MAZ.log"), "thinking\ngot false\ndone\n");
    EXPECT_NE(shown.err.find("OPEN.MAZ: thinking\n"), std::string::npos) << shown.err;
}

// Past the transcripts' limit a log holds its whole lines up to it, then one saying where and
// why it was cut, and a note says so; the run goes on and all its lines are counted.
TEST_F(SimMouseLog, ALogIsCutAtTheLimit) {
    script("chatty.sh", "i=1\n"
                        "while [ $i -le 50 ]; do echo \"line $i\" >&2; i=$((i+1)); done\n"
                        "echo wallFront\n"
                        "read a\n");
    for (const char* jobs : {"-j1", "-j2"}) {
        fs::remove_all(dir + "/logs");
        const test::ProgramResult r =
            sim({"--mouse", "./chatty.sh", "--mouse-log", "logs", "--transcript-limit", "100", jobs,
                 "OPEN.MAZ", "SECOND.MAZ"},
                dir);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        std::string kept;
        int lines = 0;
        for (int i = 1; kept.size() + test::join("line ", std::to_string(i), "\n").size() <= 100;
             ++i, ++lines)
            kept += test::join("line ", std::to_string(i), "\n");
        for (const char* maze : {"OPEN.MAZ", "SECOND.MAZ"}) {
            EXPECT_EQ(read_file(dir + "/logs/" + maze + ".log"),
                      test::join(kept, "# cut here, after ", std::to_string(lines), " lines and ",
                                 std::to_string(kept.size()),
                                 " bytes: the limit of 100 bytes (--transcript-limit); the run "
                                 "went on\n"))
                << jobs << " " << maze;
            for (const std::string& note :
                 {test::join("quorvan-sim: ", maze,
                             ": the mouse wrote 50 lines on its standard error, in logs/", maze,
                             ".log\n"),
                  test::join("quorvan-sim: ", maze,
                             ": mouse's log cut at 100 bytes (--transcript-limit): logs/", maze,
                             ".log\n")})
                EXPECT_NE(r.err.find(note), std::string::npos) << jobs << ": " << note << r.err;
        }
    }
}
