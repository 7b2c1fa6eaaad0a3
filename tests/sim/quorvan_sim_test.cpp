// quorvan-sim on maze files of our own: its JSON lines, its table, the contest figures, the speeds
// and bad files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/fastest_run.h"
#include "sim/motion_timing.h"
#include "support/mazes.h"
#include "support/test_support.h"

using test::closed_goal_maze;
using test::open_maze;

namespace {

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string bytes_of(const Maze& maze) {
    return std::string(maze.begin(), maze.end());
}

class QuorvanSim : public testing::Test {
  protected:
    void SetUp() override {
        dir = test::temp_dir();
        write_file(dir + "/OPEN.MAZ", bytes_of(open_maze()));
        write_file(dir + "/CLOSED.MAZ", bytes_of(closed_goal_maze()));
    }
    test::ProgramResult sim(const std::vector<std::string>& args) {
        return test::run_program(test::run_dir() + "/quorvan-sim", args, {}, dir);
    }
    std::string dir;
};

TEST_F(QuorvanSim, OneJsonLinePerMaze) {
    const test::ProgramResult r = sim({"--json", "OPEN.MAZ", "CLOSED.MAZ"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // No warnings: only the summary.
    EXPECT_EQ(r.err.rfind("2 files: 1 solved, 1 impossible, 0 could not be read\n", 0), 0u)
        << r.err;
    EXPECT_EQ(r.err.find("quorvan-sim:"), std::string::npos) << r.err;
    const std::string out_route = "[0, 1, 2, 3, 4, 5, 6, 7, 23, 39, 55, 71, 87, 103, 119]";
    // Out along column 0 and row 7; back south along column 7 and west along row 1, as the
    // empty maze the mouse starts from walls the start cell's east side. Fast run: 28 steps
    // of 40 ms and four turns there and back.
    const std::string open =
        "{\"maze\": \"OPEN.MAZ\", \"explore\": {\"result\": 119, \"cells\": " + out_route +
        "}, \"optimum\": {\"result\": 119, \"route\": " + out_route +
        ", \"cells\": [119]}, \"return\": {\"cells\": [119, 118, 117, 116, 115, 114, 113, "
        "97, 81, 65, 49, 33, 17, 1, 0]}, \"fast_run\": {\"route\": " +
        out_route +
        ", \"blocked_steps\": 0}, \"ms\": {\"explore\": 900, \"optimum\": 750, \"return\": 1020, "
        "\"fast_run\": 1480}, \"width\": 16, \"height\": 16, \"goal\": [[7, 7], [7, 8], [8, 7], "
        "[8, 8]]" +
        // The same moves counted as a hosted mouse's: 14 cells and a quarter turn out, 14 cells
        // and 3 turns back, and each leg of the fast run 14 cells and 3 turns (2 of them to
        // turn about before it): 66 motions, 56 cells of 2 half-steps, 10 turns. The best run
        // is the exploration's (the fast run's equals it, and its turn about comes before it
        // starts), 28 + 1, and the score 29 + 0.1 x (10 + 112).
        ", \"goal_cell\": [7, 7], \"is_shortest\": true, \"motions\": 66, "
        "\"goal_reached_at_motion\": 15, \"stats\": {\"total-distance\": 112, \"total-turns\": 10, "
        "\"best-run-distance\": 28, \"best-run-turns\": 1, \"current-run-distance\": 28, "
        "\"current-run-turns\": 1, \"total-effective-distance\": 112, "
        "\"best-run-effective-distance\": 28, \"current-run-effective-distance\": 28, "
        "\"score\": 41.2}, \"crashes\": 0, \"first_crash\": null, \"reset_at_motion\": null, "
        "\"fastest_ms\": ";
    ASSERT_GT(r.out.size(), open.size());
    EXPECT_EQ(r.out.substr(0, open.size()), open);
    const std::string closed = r.out.substr(r.out.find('\n') + 1);
    EXPECT_EQ(closed.rfind("{\"maze\": \"CLOSED.MAZ\", \"explore\": {\"result\": \"impossible\", "
                           "\"cells\": [0, 1, ",
                           0),
              0u)
        << closed;
    EXPECT_EQ(closed.find("\"optimum\":"), std::string::npos); // later phases left out
    EXPECT_NE(closed.find("}, \"ms\": {\"explore\": "), std::string::npos);
    // An impossible maze has no goal cell and no shortest route to judge, its motions all the
    // exploration's: 23 cells and 5 turns.
    EXPECT_NE(closed.find(", \"goal_cell\": null, \"is_shortest\": null, \"motions\": 28, "
                          "\"goal_reached_at_motion\": null, "),
              std::string::npos)
        << closed;
    // No way into the goal: no run, no fastest run.
    EXPECT_NE(closed.find(", \"fastest_ms\": null, \"contest\": {\"rules\": \"apec\", \"profile\": "
                          "\"classic\", \"score_ms\": null, \"best_run_ms\": null, \"search_ms\": "
                          "null, \"runs\": [], \"best_ratio\": null, \"optimum_path_ms\": null, "
                          "\"optimum_path_ratio\": null}}\n"),
              std::string::npos)
        << closed;
    EXPECT_EQ(closed.back(), '\n');
}

TEST_F(QuorvanSim, TheMouseOnTheContestClock) {
    // Classic: 90 mm half-steps, search at 424 mm/s with its turn of 406 ms at 376 mm/s,
    // 4200 mm/s² and 2121 mm/s fast, the fast 90 of 530 ms at 597 mm/s. The exploration
    // searches 13 half-steps north, turns and searches 12 east into the goal; it goes on
    // round the goal's corner and home along row 1, search turns between, a half-step fast
    // into the start cell, and turns about in place there (410 ms). The fast run is the
    // exploration's way through known cells; the optimum path is that way too.
    const auto search = [](double mm, double v_in, double v_out) {
        return sim::straight_ms(mm, v_in, v_out, 4200, 424);
    };
    const auto fast = [](double mm, double v_in, double v_out) {
        return sim::straight_ms(mm, v_in, v_out, 4200, 2121);
    };
    const double explore =
        search(1170, 0, 376) + 406 + sim::straight_to_end_ms(1080, 376, 4200, 424);
    const double before = search(1170, 0, 376) + 406 + search(1080, 376, 376) + 406 +
                          search(900, 376, 376) + 406 + search(1080, 376, 376) + 406 +
                          fast(90, 376, 0) + 410;
    const double fast_run =
        fast(1170, 0, 597) + 530 + sim::straight_to_end_ms(1080, 597, 4200, 2121);
    const double fastest =
        sim::find_fastest_run(open_maze(), *sim::builtin_profile("classic")).time_ms;
    const auto ms = [](double value) { return std::to_string(std::llround(value)); };
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.3f", fast_run / fastest);
    const std::string runs = "\"runs\": [{\"time_ms\": " + ms(explore) +
                             ", \"search_before_ms\": 0}, {\"time_ms\": " + ms(fast_run) +
                             ", \"search_before_ms\": " + ms(before) + "}]";
    const struct {
        const char* rules;
        double score;
    } cases[] = {
        {"apec", std::min(explore, fast_run + before / 30)}, {"uk", fast_run}, {"japan", fast_run}};
    for (const auto& c : cases) {
        const test::ProgramResult r = sim({"--json", "--rules", c.rules, "OPEN.MAZ"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_NE(
            r.out.find(", \"fastest_ms\": " + ms(fastest) + ", \"contest\": {\"rules\": \"" +
                       c.rules + "\", \"profile\": \"classic\", \"score_ms\": " + ms(c.score) +
                       ", \"best_run_ms\": " + ms(fast_run) + ", \"search_ms\": " + ms(before) +
                       ", " + runs + ", \"best_ratio\": " + ratio + ", \"optimum_path_ms\": " +
                       ms(fast_run) + ", \"optimum_path_ratio\": " + ratio + "}}\n"),
            std::string::npos)
            << c.rules << ": " << r.out;
    }
    // The half-size mouse on the same maze: its own name and figures.
    const test::ProgramResult half = sim({"--json", "--profile", "half", "OPEN.MAZ"});
    const double half_fastest =
        sim::find_fastest_run(open_maze(), *sim::builtin_profile("half")).time_ms;
    EXPECT_NE(half.out.find("\"fastest_ms\": " + ms(half_fastest) +
                            ", \"contest\": {\"rules\": \"apec\", \"profile\": \"half\""),
              std::string::npos)
        << half.out;
}

TEST_F(QuorvanSim, SpeedsSetTheSlideFrames) {
    const struct {
        const char* speed;
        const char* explore_ms; // 14 steps of 26, 6 or 2 frames, one quarter turn
    } cases[] = {{"slow", "3700"}, {"medium", "900"}, {"fast", "340"}};
    for (const auto& c : cases) {
        const test::ProgramResult r = sim({"--json", "--speed", c.speed, "OPEN.MAZ"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_NE(r.out.find(std::string("\"ms\": {\"explore\": ") + c.explore_ms + ","),
                  std::string::npos)
            << c.speed << ": " << r.out;
    }
    EXPECT_EQ(sim({"--speed", "warp", "OPEN.MAZ"}).exit_code, 2);
    EXPECT_EQ(sim({}).exit_code, 2);
}

TEST_F(QuorvanSim, ReadableTable) {
    const test::ProgramResult r = sim({"OPEN.MAZ", "CLOSED.MAZ"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(r.out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0].rfind("maze", 0), 0u);
    EXPECT_NE(lines[0].find("explore ms"), std::string::npos);
    // Name, goal, 15 cells explored in 14 steps, a path of 14 steps with 1 turn, the times;
    // the goal cell, a shortest route, and the protocol's motions, score and crashes; the
    // contest score, the fastest run in seconds, the best run and the optimum path against it.
    EXPECT_EQ(words(lines[1]),
              (std::vector<std::string>{"OPEN.MAZ", "0x77", "15", "14", "14", "1", "900", "750",
                                        "1020", "1480", "7,7", "yes", "66", "41.2", "0", "2.514",
                                        "1.503", "1.400", "1.400"}));
    const std::vector<std::string> closed = words(lines[2]);
    ASSERT_EQ(closed.size(), 19u);
    EXPECT_EQ(closed[1], "impossible");
    EXPECT_EQ(closed[4], "-");
    EXPECT_EQ(closed[10], "-");
    EXPECT_EQ(closed[13], "2000");
    EXPECT_EQ(std::vector<std::string>(closed.begin() + 15, closed.end()),
              (std::vector<std::string>{"-", "-", "-", "-"}));
    // The columns line up under the header.
    EXPECT_EQ(lines[1].size(), lines[0].size());
    EXPECT_EQ(lines[2].size(), lines[0].size());
}

TEST_F(QuorvanSim, BadFilesAreNamedAndTheRestStillRuns) {
    write_file(dir + "/SHORT.MAZ", std::string(100, '\0'));
    write_file(dir + "/NOTES.txt", "Mazes of the 1987 heats.\n");
    const test::ProgramResult r =
        sim({"--json", "MISSING.MAZ", "SHORT.MAZ", "NOTES.txt", "OPEN.MAZ"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("MISSING.MAZ: cannot open the file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("SHORT.MAZ: not a maze: 100 bytes"), std::string::npos) << r.err;
    // Named on the command line, a file in no maze form is an error all the same.
    EXPECT_NE(r.err.find("NOTES.txt: not a maze: neither"), std::string::npos) << r.err;
    // A JSON line for each file that holds no maze, as CSV has a row.
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0],
              "{\"maze\": \"MISSING.MAZ\", \"result\": \"unreadable\", \"why\": \"cannot open the "
              "file\"}");
    EXPECT_EQ(
        lines[1].rfind("{\"maze\": \"SHORT.MAZ\", \"result\": \"unreadable\", \"why\": \"not a "
                       "maze: 100 bytes",
                       0),
        0u)
        << lines[1];
    EXPECT_EQ(lines[3].rfind("{\"maze\": \"OPEN.MAZ\", \"explore\"", 0), 0u) << r.out;
}

// The empty maze the mouse starts from is the program's own, beside the tool: one where the
// user happens to stand changes nothing.
TEST_F(QuorvanSim, TheEmptyMazeNeverComesFromTheCurrentFolder) {
    const test::ProgramResult plain = sim({"--json", "OPEN.MAZ"});
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    for (const char* name : {"newmaze.dat", "NEWMAZE.DAT"}) {
        // An empty maze that walls the goal off would end every run as impossible.
        write_file(dir + "/" + name, bytes_of(closed_goal_maze()));
        const test::ProgramResult stray = sim({"--json", "OPEN.MAZ"});
        EXPECT_EQ(stray.exit_code, 0) << stray.err;
        EXPECT_EQ(stray.out, plain.out) << name;
        std::filesystem::remove(dir + "/" + name);
    }
}

TEST_F(QuorvanSim, AfterTwoDashesEveryArgumentIsAFile) {
    write_file(dir + "/-x.MAZ", bytes_of(open_maze()));
    write_file(dir + "/--json", bytes_of(open_maze()));
    test::ProgramResult r = sim({"-x.MAZ"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("unknown option -x.MAZ"), std::string::npos) << r.err;

    r = sim({"--csv", "--", "-x.MAZ", "--json", "--"});
    EXPECT_EQ(r.exit_code, 1) << r.err; // "--" the second time is a file, and there is none
    EXPECT_EQ(r.err.find("unknown option"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\n-x.MAZ,0x77,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n--json,0x77,"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("quorvan-sim: --: cannot open the file"), std::string::npos) << r.err;
}

// File names are bytes: in JSON they come out as valid UTF-8, each byte that is not UTF-8 as
// U+FFFD; on the terminal (the table, the messages, the summary) control bytes, bytes that are
// not UTF-8 and the backslash come out escaped.
TEST_F(QuorvanSim, NamesOfAnyBytesComeOutSafe) {
    const struct {
        std::string name, json, table;
    } cases[] = {
        {"A\x1b[2JB.MAZ", "A\\u001b[2JB.MAZ", "A\\x1B[2JB.MAZ"},
        {"C\xff\xc3(D.MAZ", "C\\ufffd\\ufffd(D.MAZ", "C\\xFF\\xC3(D.MAZ"},
        {"E\xc2\x9b"
         "2J.MAZ",
         "E\xc2\x9b"
         "2J.MAZ",
         "E\\xC2\\x9B2J.MAZ"}, // the C1 control CSI
        {"\xc3\x89T\xc3\x89.MAZ", "\xc3\x89T\xc3\x89.MAZ", "\xc3\x89T\xc3\x89.MAZ"},
        {"back\\slash\".MAZ", "back\\\\slash\\\".MAZ", "back\\\\slash\".MAZ"},
    };
    for (const auto& c : cases) {
        write_file(dir + "/" + c.name, bytes_of(open_maze()));
        const test::ProgramResult json = sim({"--json", c.name});
        EXPECT_EQ(json.exit_code, 0) << json.err;
        EXPECT_EQ(json.out.rfind("{\"maze\": \"" + c.json + "\", ", 0), 0u) << json.out;
        const test::ProgramResult table = sim({c.name});
        EXPECT_EQ(table.exit_code, 0) << table.err;
        const std::vector<std::string> row = words(table.out.substr(table.out.find('\n') + 1));
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(row[0], c.table);
        // The summary names the worst maze.
        EXPECT_NE(table.err.find("(" + c.table + ")"), std::string::npos) << table.err;
        std::filesystem::remove(dir + "/" + c.name);
    }
    const test::ProgramResult missing = sim({"\aGONE\x1b]0;x\a.MAZ"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.err.find("quorvan-sim: \\x07GONE\\x1B]0;x\\x07.MAZ: cannot open the file\n"),
              std::string::npos)
        << missing.err;
    const test::ProgramResult option = sim({"-\x1b[2J"});
    EXPECT_NE(option.err.find("unknown option -\\x1B[2J\n"), std::string::npos) << option.err;
}

TEST_F(QuorvanSim, PipesAndDevicesAreRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((dir + "/PIPE.MAZ").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir + "/ZERO.MAZ");
    const test::ProgramResult r = test::run_program(
        "timeout", {"20", test::run_dir() + "/quorvan-sim", "PIPE.MAZ", "ZERO.MAZ", "OPEN.MAZ"}, {},
        dir);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("PIPE.MAZ: not a regular file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ZERO.MAZ: not a regular file"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("OPEN.MAZ"), std::string::npos) << r.out;
}

} // namespace
