// quorvan-sim --mouse with scripted mice: transcripts and statistics against hand-worked runs,
// the small mice on contest mazes, the report's forms and the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "hosted/hosted_support.h"
#include "maze/maze_formats.h"
#include "support/mazes.h"

using namespace hostedtest;
namespace fs = std::filesystem;

namespace {

// Each test gets a folder of its own with two small mazes in it. The program is run with that
// folder, so maze names and the transcript folder are given as relative names and the files it
// writes are read back under dir.
class SimMouse : public testing::Test {
  protected:
    void SetUp() override {
        dir = test::temp_dir();
        write_maze(dir + "/OPEN.MAZ", test::open_maze());
        // The wall north of (2, 2) closes the next step of a staircase that goes east, north, east
        // from (0, 1), so a diagonal move has to stop there. The wall east of (3, 2) bounds the
        // corridor after it. Moving either wall changes the hand-worked figures of the staircase
        // test.
        Maze stair = test::open_maze();
        test::add_wall(stair, 2, 2, WALL_NORTH);
        test::add_wall(stair, 3, 2, WALL_EAST);
        write_maze(dir + "/STAIR.MAZ", stair);
    }
    std::string dir;
};

} // namespace

TEST_F(SimMouse, StaircaseTranscriptAndFiguresAsWorkedOutByHand) {
    const test::ProgramResult r = sim(
        {"--mouse", replay("staircase.txt"), "--json", "--transcript", "talk", "STAIR.MAZ"}, dir);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The fixture is both the script the mouse replays and the transcript expected, so the two
    // must agree to the byte. A change to staircase.txt changes the input and the expectation
    // together, and the figures below must then be worked out again.
    EXPECT_EQ(read_file(dir + "/talk/STAIR.MAZ.txt"), read_file(fixture_path("staircase.txt")));
    EXPECT_EQ(field(r.out, "maze"), "STAIR.MAZ");
    EXPECT_EQ(field(r.out, "end"), "exit 0");
    EXPECT_EQ(field(r.out, "motions"), "8");
    EXPECT_EQ(field(r.out, "lines"), "39");
    // (0,0), (0,1), (1,1), (1,2) crossed on the staircase, (2,2) where it stopped, (3,2).
    EXPECT_EQ(field(r.out, "cells_visited"), "6");
    EXPECT_EQ(field(r.out, "goal_reached_at_motion"), "null");
    // Three diagonal half-steps of 42.3 ms, three straight ones and two more motions of 30,
    // two eighth turns of 30: 336.9 ms.
    EXPECT_EQ(field(r.out, "ms"), "337");
    // The goal is never reached, so the best-run figures stay at -1 and the score at 2000. The one
    // run begun at the start is still open, which is why its distance and turns equal the totals.
    EXPECT_NE(r.out.find("\"stats\": {\"total-distance\": 17, \"total-turns\": 3, "
                         "\"best-run-distance\": -1, \"best-run-turns\": -1, "
                         "\"current-run-distance\": 17, \"current-run-turns\": 3, "
                         "\"total-effective-distance\": 11, \"best-run-effective-distance\": -1, "
                         "\"current-run-effective-distance\": 11, \"score\": 2000}"),
              std::string::npos)
        << r.out;
    // A line that gets no reply is only reported: the mouse still ends with exit 0 and so does the
    // program.
    EXPECT_NE(r.err.find("quorvan-sim: STAIR.MAZ: 'turnLeft 2': takes no argument (no reply)\n"),
              std::string::npos)
        << r.err;
}

TEST_F(SimMouse, RunsResetAndScoreAsWorkedOutByHand) {
    // To the goal, back, Reset pressed after motion 8, a second run with the penalty.
    const test::ProgramResult r = sim({"--mouse", replay("runs.txt"), "--reset-after", "8",
                                       "--json", "--transcript", "talk", "OPEN.MAZ"},
                                      dir);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_file(dir + "/talk/OPEN.MAZ.txt"), read_file(fixture_path("runs.txt")));
    EXPECT_EQ(field(r.out, "mouse"), replay("runs.txt"));
    // On the contest clock (classic: 90 mm half-steps, search at 424 mm/s with its turn of
    // 406 ms at 376 mm/s, 4200 mm/s² and 2121 mm/s fast, the fast 90 of 530 ms at 597 mm/s):
    // the first run searches 13 half-steps north, turns and searches 12 east into the goal;
    // it goes on to the cell's centre and stops, turns about in place (410 ms), runs back
    // west and down the west column through known cells, a fast 90 between. Reset: the
    // second run is the first made fast, scored with a thirtieth of the 8.836 s before it
    // and the Reset's 2 s: 2.104 + 0.295 + 2. The fastest run: a half-step east, 45 degrees
    // left and the diagonal into the goal.
    EXPECT_EQ(r.out.substr(r.out.find(", \"end\"")),
              ", \"end\": \"exit 0\", \"motions\": 11, \"lines\": 28, \"cells_visited\": 15, "
              "\"goal_reached_at_motion\": 3, \"stats\": {\"total-distance\": 84, "
              "\"total-turns\": 5, \"best-run-distance\": 28, \"best-run-turns\": 1, "
              "\"current-run-distance\": 28, \"current-run-turns\": 1, "
              "\"total-effective-distance\": 63, \"best-run-effective-distance\": 16, "
              "\"current-run-effective-distance\": 31, \"score\": 23.8}, \"ms\": 2820, "
              "\"width\": 16, \"height\": 16, \"goal\": [[7, 7], [7, 8], [8, 7], [8, 8]], "
              "\"crashes\": 0, \"first_crash\": null, \"reset_at_motion\": 8, "
              "\"fastest_ms\": 1503, \"contest\": {\"rules\": \"apec\", \"profile\": \"classic\", "
              "\"score_ms\": 4399, \"best_run_ms\": 2104, \"search_ms\": 8836, \"runs\": "
              "[{\"time_ms\": 5764, \"search_before_ms\": 0}, {\"time_ms\": 2104, "
              "\"search_before_ms\": 8836}], \"best_ratio\": 1.400}}\n");
    // Six moves of 14 half-steps at 30 ms, five quarter turns of 60 ms; slow: 130 ms each.
    const test::ProgramResult slow = sim({"--mouse", replay("runs.txt"), "--reset-after", "8",
                                          "--speed", "slow", "--json", "OPEN.MAZ"},
                                         dir);
    EXPECT_EQ(field(slow.out, "ms"), std::to_string(6 * 14 * 130 + 5 * 60));
}

TEST_F(SimMouse, SmallMiceOnContestMazes) {
    const fs::path mazes = test::shared_mazes_dir();
    if (!fs::is_directory(mazes)) GTEST_SKIP() << test::no_shared_mazes();
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(mazes))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    files.resize(std::min<std::size_t>(files.size(), 8));

    std::vector<std::string> args = {"--mouse", python_mouse("flood_fill.py"), "--json"};
    args.insert(args.end(), files.begin(), files.end());
    const test::ProgramResult flood = sim(args, dir);
    EXPECT_EQ(flood.exit_code, 0) << flood.err;
    const std::vector<std::string> runs = lines_of(flood.out);
    ASSERT_EQ(runs.size(), files.size());
    for (const std::string& run : runs) {
        EXPECT_EQ(field(run, "end"), "exit 0") << run;
        EXPECT_NE(field(run, "goal_reached_at_motion"), "null") << run;
        // There, back and there again: the last run is no worse than the first, the best.
        EXPECT_NE(field(run, "best-run-distance"), "-1") << run;
        EXPECT_LE(std::stod(field(run, "best-run-distance")),
                  std::stod(field(run, "current-run-distance")))
            << run;
        EXPECT_LT(std::stod(field(run, "score")), 2000) << run;
    }
    EXPECT_NE(flood.err.find("quorvan-sim: " + fs::path(files[0]).filename().string() +
                             ": the mouse wrote 1 line on its standard error, not kept "
                             "(--mouse-log DIR keeps them, --mouse-log - shows them)\n"),
              std::string::npos)
        << flood.err;

    args = {"--mouse", wall_follower(), "--max-motions", "3000", "--json"};
    args.insert(args.end(), files.begin(), files.end());
    const test::ProgramResult follower = sim(args, dir);
    for (const std::string& run : lines_of(follower.out)) {
        const std::string end = field(run, "end");
        EXPECT_TRUE(end == "exit 0" || end == "motion limit") << run;
        if (end == "exit 0") // it stops where it first stands in the goal
            EXPECT_EQ(field(run, "goal_reached_at_motion"), field(run, "motions")) << run;
        else
            EXPECT_EQ(field(run, "motions"), "3000") << run;
    }
}

TEST_F(SimMouse, TableCsvAndSummary) {
    Maze blocked = test::open_maze();
    test::add_wall(blocked, 0, 3, WALL_NORTH);
    write_maze(dir + "/BLOCKED.MAZ", blocked);
    const std::vector<std::string> mazes = {"OPEN.MAZ", "BLOCKED.MAZ", "MISSING.MAZ"};
    std::vector<std::string> args = {"--mouse", replay("runs.txt"), "--reset-after", "8"};
    args.insert(args.end(), mazes.begin(), mazes.end());
    const test::ProgramResult table = sim(args, dir);
    EXPECT_EQ(table.exit_code, 1); // a file could not be read
    const std::vector<std::string> rows = lines_of(table.out);
    ASSERT_EQ(rows.size(), 3u) << table.out;
    EXPECT_EQ(rows[0], "maze          end               motions      lines    cells  goal at "
                       "best run    score         ms  crashes    first crash  contest s  fastest s"
                       "  ratio");
    EXPECT_EQ(rows[1], "OPEN.MAZ      exit 0                 11         28       15        3 "
                       "      17     23.8       2820        0              -      4.399      1.503"
                       "  1.400");
    // The script's first move crashes into the wall after three cells, in (0, 3) facing
    // north: the mouse ends at the reply it did not expect, and has made no run.
    EXPECT_EQ(rows[2], "BLOCKED.MAZ   exit 1                  1          1        4        - "
                       "       -     2000        180        1        1 0,3 n          -      1.503"
                       "      -");
    EXPECT_NE(table.err.find("quorvan-sim: MISSING.MAZ: cannot open the file\n"), std::string::npos)
        << table.err;
    EXPECT_NE(table.err.find("3 files: 1 solved, 1 not solved, 1 could not be read\n"
                             "ends: 1 exit 0, 1 exit 1\n"
                             "best score 23.8 (OPEN.MAZ)\n"
                             "motions: mean 6.0, worst 11 (OPEN.MAZ)\n"
                             "crashes: 1 in 1 of 2 mazes (the first in BLOCKED.MAZ)\n"),
              std::string::npos)
        << table.err;
    EXPECT_NE(table.err.find("\ncontest apec: 1 scored, mean 4.399 s, best 4.399 s (OPEN.MAZ); "
                             "best run / fastest run: mean 1.400\n"),
              std::string::npos)
        << table.err;

    const test::ProgramResult csv =
        sim({"--csv", "--mouse", "a 'b, c'", "OPEN.MAZ"}, dir); // no such program
    EXPECT_EQ(csv.exit_code, 2);
    EXPECT_NE(csv.err.find("quorvan-sim: cannot start 'a', looked for in the folders of PATH: No "
                           "such file or directory"),
              std::string::npos)
        << csv.err;
    const test::ProgramResult rowed =
        sim({"--csv", "--mouse", replay("runs.txt"), "--reset-after", "8", "OPEN.MAZ"}, dir);
    const std::vector<std::string> csv_rows = lines_of(rowed.out);
    ASSERT_EQ(csv_rows.size(), 2u);
    EXPECT_EQ(csv_rows[0],
              "maze,mouse,end,motions,lines,cells_visited,goal_reached_at_motion,total-distance,"
              "total-turns,best-run-distance,best-run-turns,current-run-distance,"
              "current-run-turns,total-effective-distance,best-run-effective-distance,"
              "current-run-effective-distance,score,ms,width,height,goal,crashes,"
              "first_crash_motion,first_crash_cell,first_crash_heading,reset_at_motion,"
              "fastest_ms,rules,profile,score_ms,best_run_ms,search_ms,runs,best_ratio");
    EXPECT_EQ(csv_rows[1].substr(csv_rows[1].find(",exit 0,")),
              ",exit 0,11,28,15,3,84,5,28,1,28,1,63,16,31,23.8,2820,16,16,7:7 7:8 8:7 8:8,0,,,,8,"
              "1503,apec,classic,4399,2104,8836,5764:0;2104:8836,1.400");
}

TEST_F(SimMouse, EachMouseRunsOnItsWorkersCpuUnlessLeftFree) {
    // The CPUs the mouse may run on, as the system lists them ("0-3,8"), and this test's.
    const auto allowed = [](std::string text) {
        const std::size_t at = text.find("Cpus_allowed_list:");
        if (at == std::string::npos) return std::string("?");
        text.erase(0, at + std::strlen("Cpus_allowed_list:"));
        // A tab, escaped as \x09 where the mouse wrote it.
        text.erase(0, text.rfind("\\x09", 0) == 0 ? 4 : text.find_first_not_of("\t "));
        return text.substr(0, text.find('\n'));
    };
    const std::string own = allowed(read_file("/proc/self/status"));
    if (own.find_first_of(",-") == std::string::npos) GTEST_SKIP() << "one CPU: " << own;
    const std::string mouse = "sh -c 'grep Cpus_allowed_list /proc/self/status >&2'";
    for (const char* jobs : {"1", "2"}) {
        for (const bool free : {false, true}) {
            std::vector<std::string> args = {"--mouse", mouse, "--mouse-log", "-", "-j", jobs};
            if (free) args.push_back("--no-pin");
            for (const char* maze : {"OPEN.MAZ", "STAIR.MAZ"}) args.push_back(maze);
            const test::ProgramResult r = sim(args, dir);
            for (const char* maze : {"OPEN.MAZ", "STAIR.MAZ"}) {
                const std::size_t line = r.err.find(test::join(maze, ": Cpus_allowed_list"));
                ASSERT_NE(line, std::string::npos) << r.err;
                const std::string cpus = allowed(r.err.substr(line));
                ASSERT_FALSE(cpus.empty());
                if (free)
                    EXPECT_EQ(cpus, own) << "-j " << jobs << ": " << maze;
                else
                    EXPECT_EQ(cpus.find_first_of(",-"), std::string::npos)
                        << "-j " << jobs << ": " << maze << " may run on " << cpus;
            }
        }
    }
}

TEST_F(SimMouse, MouseFolderQuotedWordsAndBadOptions) {
    const std::string folder = dir + "/my mice";
    fs::create_directories(folder);
    {
        std::ofstream script(folder + "/say it.sh");
        script << "#!/bin/sh\necho mazeWidth\nread width\necho \"$1 $width\" >&2\n"
                  "printf 'partial error'>&2\nexit 4\n";
    }
    fs::permissions(folder + "/say it.sh", fs::perms::owner_all);
    const test::ProgramResult r =
        sim({"--mouse", "'./say it.sh' \"two  words\"", "--mouse-dir", folder, "OPEN.MAZ"}, dir);
    EXPECT_EQ(r.exit_code, 1) << r.err; // the mouse ended with exit 4
    EXPECT_NE(r.err.find("OPEN.MAZ: two  words 16\nOPEN.MAZ: partial error\n"), std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("OPEN.MAZ      exit 4 "), std::string::npos) << r.out;

    const struct {
        std::vector<std::string> args;
        const char* says;
    } refused[] = {
        {{"--mouse", "'open", "OPEN.MAZ"}, "unterminated single quote"},
        {{"--mouse", "", "OPEN.MAZ"}, "no command"},
        {{"--mouse", "x", "--mouse-dir", "nowhere", "OPEN.MAZ"}, "no such folder"},
        {{"--mouse", "x", "--max-motions", "-1", "OPEN.MAZ"}, "a whole number wanted"},
        {{"--mouse", "x", "--reset-after", "0", "OPEN.MAZ"}, "above 0 wanted"},
        {{"--mouse", "x", "--silence", "soon", "OPEN.MAZ"}, "seconds above 0 wanted"},
        {{"--mouse", "x", "--time-limit=0", "OPEN.MAZ"}, "seconds above 0 wanted"},
        {{"--mouse", "x", "--json", "--csv", "OPEN.MAZ"}, "choose one"},
        {{"--mouse", "x"}, "usage"},
    };
    for (const auto& c : refused) {
        const test::ProgramResult bad = sim(c.args, dir);
        EXPECT_EQ(bad.exit_code, 2) << c.says;
        EXPECT_NE(bad.err.find(c.says), std::string::npos) << bad.err;
        EXPECT_EQ(bad.out, "") << c.says;
    }
}

TEST_F(SimMouse, BothKindsOfMouseRunMazesOfAnySizeToTheirGoalRegions) {
    // Files of three sizes with goals off the centre, and the program's own maze.
    const std::string fixtures = std::string(QUORVAN_SOURCE_DIR) + "/tests/maze/fixtures/";
    // The program's size with a goal cell marked off the centre.
    Maze off = test::open_maze();
    GoalRegion corner;
    corner.add(cell_at(1, 1));
    off.set_goal(corner);
    std::ofstream(dir + "/OFF.txt") << format_text_maze(off);
    const std::vector<std::string> files = {fixtures + "size_5x5.txt", fixtures + "size_21x21.txt",
                                            fixtures + "size_32x32.txt", dir + "/OPEN.MAZ",
                                            dir + "/OFF.txt"};
    std::vector<std::string> args = {"--mouse", python_mouse("flood_fill.py") + " --goal-cells",
                                     "--json"};
    args.insert(args.end(), files.begin(), files.end());
    const test::ProgramResult hosted = sim(args, dir);
    EXPECT_EQ(hosted.exit_code, 0) << hosted.err;
    const std::vector<std::string> runs = lines_of(hosted.out);
    ASSERT_EQ(runs.size(), files.size()) << hosted.out;
    for (const std::string& run : runs) {
        EXPECT_EQ(field(run, "end"), "exit 0") << run;
        EXPECT_NE(field(run, "goal_reached_at_motion"), "null") << run;
    }
    EXPECT_EQ(field(runs[1], "width"), "21") << runs[1];

    // Quorvan's own mouse ends its exploration in a cell of each file's goal region.
    args = {"--json"};
    args.insert(args.end(), files.begin(), files.end());
    const test::ProgramResult own = sim(args, dir);
    EXPECT_EQ(own.exit_code, 0) << own.err;
    const std::vector<std::string> rows = lines_of(own.out);
    ASSERT_EQ(rows.size(), files.size()) << own.out;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const MazeRead read = read_maze_bytes(read_file(files[i]), files[i]);
        ASSERT_FALSE(read.error) << files[i];
        const std::string goal = field(rows[i], "result");
        ASSERT_NE(goal, "impossible") << rows[i];
        const auto cell = static_cast<Cell>(std::stoi(goal));
        EXPECT_TRUE(read.maze.is_goal(cell)) << rows[i];
        EXPECT_EQ(field(rows[i], "width"), std::to_string(read.maze.width())) << rows[i];
        // The goal cell as x, y on the maze's own grid.
        const Grid& grid = read.maze.grid();
        EXPECT_NE(rows[i].find("\"goal_cell\": [" + std::to_string(grid.cell_x(cell)) + ", " +
                               std::to_string(grid.cell_y(cell)) + "]"),
                  std::string::npos)
            << rows[i];
    }
    EXPECT_EQ(field(rows[4], "result"), std::to_string(cell_at(1, 1)));
}

// What the command line says in its corners: help for a mouse of one's own, options that need
// --mouse, a missing command, and where a mouse that cannot start was looked for.
TEST_F(SimMouse, SmallThingsSaidAsTheyAre) {
    const std::string folder = dir + "/mice";
    fs::create_directories(folder);
    std::ofstream(folder + "/flood") << "not a program\n"; // there, but no program
    const struct {
        std::vector<std::string> args;
        int exit_code;
        const char* out; // how standard output begins
        std::string err; // what standard error holds
    } cases[] = {
        {{"--mouse", "--help"}, 0, "usage: quorvan-sim --mouse COMMAND", ""},
        {{"--help"}, 0, "usage: quorvan-sim [--speed", ""},
        {{"--max-motions", "5", "OPEN.MAZ"}, 2, "", "quorvan-sim: --max-motions needs --mouse\n"},
        {{"--mouse"}, 2, "", "quorvan-sim: --mouse: the command that starts the mouse wanted\n"},
        {{"--mouse", "./flood", "--mouse-dir", folder, "OPEN.MAZ"},
         2,
         "maze ",
         "quorvan-sim: cannot start './flood' in " + folder + ": Permission denied\n"},
        {{"--mouse", "./flood", "OPEN.MAZ"},
         2,
         "maze ",
         "quorvan-sim: cannot start './flood' in " + dir + ": No such file or directory\n"},
        {{"--mouse", "no-such-flood", "OPEN.MAZ"},
         2,
         "maze ",
         "quorvan-sim: cannot start 'no-such-flood', looked for in the folders of PATH: No such "
         "file or directory\n"},
        {{"--mouse", "flood", "--mouse-dir", folder, "OPEN.MAZ"},
         2,
         "maze ",
         "quorvan-sim: cannot start 'flood', looked for in the folders of PATH: No such file or "
         "directory; the one in " +
             folder + " is started as './flood'\n"},
    };
    for (const auto& c : cases) {
        const test::ProgramResult r = sim(c.args, dir);
        const std::string what = c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(r.exit_code, c.exit_code) << what;
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << what << ": " << r.out;
        EXPECT_EQ(r.err, c.err) << what;
    }
}

// Every move answered crash is counted, and the first one placed: the motion it was, the cell
// where the mouse stopped and the way it faced; the summary counts them too.
TEST_F(SimMouse, CrashesCountedAndTheFirstPlaced) {
    // North into the border at (0, 15); a move of no half-step; a diagonal from a cell centre,
    // blocked at once; east into the border at (15, 15). The mouse goes on after each.
    const test::ProgramResult r =
        sim({"--mouse", replay("crashes.txt"), "--json", "OPEN.MAZ"}, dir);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(field(r.out, "motions"), "7");
    EXPECT_NE(r.out.find(", \"crashes\": 4, \"first_crash\": {\"motion\": 1, \"cell\": [0, 15], "
                         "\"heading\": \"n\"}, \"reset_at_motion\": null, \"fastest_ms\": "),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("crashes: 4 in 1 of 1 maze (the first in OPEN.MAZ)\n"), std::string::npos)
        << r.err;

    // A mouse that ends itself at its first crash, 16 motions in, as many do: the run ends
    // by a signal, and the crash is there to say why.
    Maze side = test::open_maze();
    test::add_wall(side, 0, 9, WALL_NORTH);
    write_maze(dir + "/SIDE.MAZ", side);
    const test::ProgramResult csv =
        sim({"--mouse", bad_mouse("abort"), "--csv", "SIDE.MAZ", "OPEN.MAZ"}, dir);
    const std::vector<std::string> rows = lines_of(csv.out);
    ASSERT_EQ(rows.size(), 3u) << csv.out;
    EXPECT_EQ(rows[1].substr(rows[1].find(",signal SIGABRT,")).substr(0, 18), ",signal SIGABRT,10");
    // Then the contest's columns: the fastest run, the rules and the profile, and no run.
    EXPECT_EQ(rows[1].substr(rows[1].rfind(",7:7 7:8 8:7 8:8,") + 16),
              ",1,10,0:9,n,,1503,apec,classic,,,,,");
    EXPECT_EQ(rows[2].substr(rows[2].rfind(",7:7 7:8 8:7 8:8,") + 16),
              ",1,16,0:15,n,,1503,apec,classic,,,,,");
    EXPECT_NE(csv.err.find("crashes: 2 in 2 of 2 mazes (the first in SIDE.MAZ)\n"),
              std::string::npos)
        << csv.err;
    // The summary of the rows counts them as the batch did.
    std::ofstream(dir + "/rows.csv", std::ios::binary) << csv.out;
    const test::ProgramResult summary = sim({"--summary", "rows.csv"}, dir);
    EXPECT_NE(summary.out.find("crashes: 2 in 2 of 2 mazes (the first in SIDE.MAZ)\n"),
              std::string::npos)
        << summary.out;
}

namespace {

// The cell numbers of the JSON list that follows the key, from the position given on.
std::vector<int> cells_after(const std::string& json, const std::string& key, std::size_t from) {
    std::vector<int> cells;
    std::size_t at = json.find("\"" + key + "\": [", from);
    if (at == std::string::npos) return cells;
    at = json.find('[', at) + 1;
    const std::size_t end = json.find(']', at);
    std::istringstream in(json.substr(at, end - at));
    for (std::string number; std::getline(in, number, ',');) cells.push_back(std::stoi(number));
    return cells;
}

// The lines a hosted mouse sends to make the moves from cell to cell of the list (16 x 16
// cell numbers), facing north at first: quarter turns to each side, then one cell forward.
void append_moves(std::string& transcript, const std::vector<int>& cells, int& heading) {
    for (std::size_t k = 1; k < cells.size(); ++k) {
        const int dx = cells[k] / 16 - cells[k - 1] / 16, dy = cells[k] % 16 - cells[k - 1] % 16;
        const int side = dy == 1 ? 0 : dx == 1 ? 1 : dy == -1 ? 2 : 3; // n e s w
        const int turn = (side - heading + 4) % 4;
        if (turn == 3) transcript += "> turnLeft\n< ack\n";
        for (int t = 0; t < (turn == 3 ? 0 : turn); ++t) transcript += "> turnRight\n< ack\n";
        transcript += "> moveForward\n< ack\n";
        heading = side;
    }
}

} // namespace

// One table for both mice: Quorvan's own mouse's motions, statistics and score are those of a
// hosted mouse that makes the same moves, cell by cell.
TEST_F(SimMouse, OwnMouseCountsAsAHostedMouseMakingItsMoves) {
    const fs::path mazes = test::shared_mazes_dir();
    if (!fs::is_directory(mazes)) GTEST_SKIP() << "no contest mazes";
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(mazes))
        if (entry.path().extension() == ".MAZ") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    files.resize(std::min<std::size_t>(files.size(), 6));
    int compared = 0;
    for (const std::string& file : files) {
        const test::ProgramResult own = sim({"--json", file}, dir);
        ASSERT_EQ(own.exit_code, 0) << own.err;
        if (field(own.out, "blocked_steps") != "0") continue; // the way back is the way there
        // Exploration, the optimum path's search, the return, and the fast run there and back.
        std::string transcript;
        int heading = 0;
        const std::size_t optimum = own.out.find("\"optimum\": {");
        append_moves(transcript, cells_after(own.out, "cells", 0), heading);
        append_moves(transcript, cells_after(own.out, "cells", optimum), heading);
        append_moves(transcript, cells_after(own.out, "cells", own.out.find("\"return\": {")),
                     heading);
        std::vector<int> route = cells_after(own.out, "route", own.out.find("\"fast_run\": {"));
        append_moves(transcript, route, heading);
        std::reverse(route.begin(), route.end());
        append_moves(transcript, route, heading);
        std::ofstream(dir + "/moves.txt") << transcript;

        const test::ProgramResult hosted =
            sim({"--mouse", python_mouse("replay_mouse.py", quoted(dir + "/moves.txt")), "--json",
                 file},
                dir);
        ASSERT_EQ(field(hosted.out, "end"), "exit 0") << hosted.err;
        // The same motions, goal, statistics and crashes.
        const auto stats = [](const std::string& json) {
            const std::size_t at = json.find("\"stats\": {");
            return at == std::string::npos ? std::string()
                                           : json.substr(at, json.find('}', at) - at);
        };
        for (const char* name : {"motions", "goal_reached_at_motion", "crashes"})
            EXPECT_EQ(field(own.out, name), field(hosted.out, name)) << file << " " << name;
        EXPECT_NE(stats(own.out), "") << own.out;
        EXPECT_EQ(stats(own.out), stats(hosted.out)) << file;
        ++compared;
    }
    EXPECT_GT(compared, 0);
}
