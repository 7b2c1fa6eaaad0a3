// quorvan-sim over a folder of mixed files: the order, the CSV rows, the summary, and the
// progress bar only on a terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/mazes.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using test::closed_goal_maze;
using test::open_maze;

namespace {

const auto fixture = test::maze_fixture;

// Writes the bytes unchanged and replaces an existing file. The folder must exist already. The
// temporary stream closes at the end of the statement, so the content is complete before a program
// is started on it.
void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// One byte per cell in index order, which is the 256-byte form of a binary maze file.
std::string bytes_of(const Maze& maze) {
    return std::string(maze.begin(), maze.end());
}

// A last line without a newline still counts, and a final newline adds no empty line: "a\nb" and
// "a\nb\n" both give two.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The fields of a CSV row without quotes, empty ones included.
std::vector<std::string> fields_of(const std::string& row) {
    // Starts with one empty field, so a row always has one field more than it has commas: ",,"
    // gives three.
    std::vector<std::string> fields(1);
    for (char c : row) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The ring of ten cells in the south-west corner and the corridor from (2, 2) to 0x77:
// its shortest route costs 24 (north three times, round the top of the ring, then east and
// north), everything else walled in.
Maze ring_maze() {
    // Starts from cells closed on all four sides and opens just the listed passages, so no way
    // exists that the lists do not show.
    Maze maze;
    maze.fill(15);
    // The first list returns to 0x00 and so closes the ring; the second leaves it at 0x22. From
    // 0x00 the way over 0x03 takes 16 moves with 4 turns, the way over 0x10 only 14 moves but 6
    // turns when starting northward. A turn adds 2, as in OPEN.MAZ's row (length 14, 1 turn, cost
    // 16), so they cost 24 and 26: the route with more cells is the cheaper one.
    const std::vector<std::vector<std::uint8_t>> passages = {
        {0x00, 0x01, 0x02, 0x03, 0x13, 0x12, 0x22, 0x21, 0x11, 0x10, 0x00},
        {0x22, 0x32, 0x42, 0x52, 0x62, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77}};
    for (const auto& passage : passages) {
        for (std::size_t k = 1; k < passage.size(); ++k) {
            // Neighbours in a list must be adjacent cells, since heading_of_move gives
            // Heading::none for any other pair.
            const Heading side = heading_of_move(passage[k - 1], passage[k]);
            // The wall is cleared in both cells that share it, or they would disagree about it.
            // From 0x00 to 0x01 that is the north side of 0x00 and the south side of 0x01.
            maze[passage[k - 1]] &= ~wall_bit(side);
            maze[passage[k]] &= ~wall_bit(opposite(side));
        }
    }
    return maze;
}

// Runs the program with standard error on a new terminal; returns what the terminal got.
std::string run_on_terminal(const std::string& program, const std::vector<std::string>& args,
                            const std::string& dir, int& exit_code) {
    int master = -1, slave = -1;
    // On failure exit_code keeps the caller's value, which is why the callers start it at -1.
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {};
    // The child is a copy of the test process. It must leave through execv or _exit, never by
    // returning, or a second copy of the tests would run on.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(master);
        // Input and output go to /dev/null, so standard error is the only stream the program finds
        // to be a terminal.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(slave, STDERR_FILENO);
        // 126 marks a folder that could not be entered and 127 a program that could not be
        // started, both distinct from the 1 that the tests expect.
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::setenv("QUORVAN_HOST", "headless", 1);
        // execv takes pointers to non-const characters but does not change them. The strings
        // belong to program and args, which stay alive until the call.
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(slave);
    // The parent's copy of slave had to be closed first: while it was open, the read below would
    // not end when the child does.
    std::string seen;
    char buffer[4096];
    // Reading ends with an error once the child has closed its side.
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
    ::close(master);
    // Waiting comes after the reading, because a terminal buffers only a little: a child with more
    // to write would block, and the parent would wait for it forever.
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and gives -1.
    exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return seen;
}

// Each test gets its own folder. Ten visible files lie in set: six mazes that can be read, three
// broken ones and notes.txt. The counts in the tests (9 rows, 10 steps of the bar) follow from
// these, so a file added here changes them.
class QuorvanSimFolder : public testing::Test {
  protected:
    void SetUp() override {
        dir = test::temp_dir();
        const std::string set = dir + "/set";
        fs::create_directories(set + "/deeper");
        write_file(set + "/OPEN.MAZ", bytes_of(open_maze()));
        write_file(set + "/CLOSED.MAZ", bytes_of(closed_goal_maze()));
        write_file(set + "/RING.MAZ", bytes_of(ring_maze()));
        write_file(set + "/spiral.txt", fixture("spiral.txt"));
        write_file(set + "/spiral_cells.txt", fixture("spiral_cells.txt"));
        write_file(set + "/ragged.txt", fixture("ragged.txt"));
        write_file(set + "/truncated.txt", fixture("truncated.txt"));
        write_file(set + "/eight_by_eight.txt", fixture("eight_by_eight.txt"));
        write_file(set + "/notes.txt", "Mazes of the 1987 heats.\n");
        write_file(set + "/SHORT.MAZ", std::string(100, '\0'));
        // Neither hidden files nor folders inside are run.
        write_file(set + "/.OPEN.MAZ", bytes_of(open_maze()));
        // Not reached through set, but a test names this folder directly to get a second file
        // called OPEN.MAZ.
        write_file(set + "/deeper/OPEN.MAZ", bytes_of(open_maze()));
    }
    test::ProgramResult sim(const std::vector<std::string>& args) {
        return test::run_program(test::run_dir() + "/quorvan-sim", args, {}, dir);
    }
    std::string dir;
};

} // namespace

TEST_F(QuorvanSimFolder, CsvRowsInNameOrderAndTheSummaryOfThem) {
    const test::ProgramResult r = sim({"--csv", "set"});
    EXPECT_EQ(r.exit_code, 1);

    const std::vector<std::string> lines = lines_of(r.out);
    // One header and nine rows, three of them for files that could not be read.
    ASSERT_EQ(lines.size(), 10u) << r.out; // notes.txt, in no maze form, is passed over
    EXPECT_EQ(lines[0], "maze,result,cells_explored,exploration_steps,optimum_length,"
                        "optimum_turns,optimum_cost,shortest_cost,is_shortest,explore_ms,"
                        "optimum_ms,return_ms,fast_run_ms,blocked_steps,width,height,goal,"
                        "goal_cell,motions,goal_reached_at_motion,total-distance,total-turns,"
                        "best-run-distance,best-run-turns,current-run-distance,current-run-turns,"
                        "total-effective-distance,best-run-effective-distance,"
                        "current-run-effective-distance,score,crashes,first_crash_motion,"
                        "first_crash_cell,first_crash_heading,reset_at_motion,"
                        "fastest_ms,rules,profile,score_ms,best_run_ms,search_ms,runs,best_ratio,"
                        "optimum_path_ms,optimum_path_ratio");
    std::map<std::string, std::vector<std::string>> rows;
    std::vector<std::string> order, unreadable;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = fields_of(lines[i]);
        // Asserted before the fields are used by index; all indices below are positions in the
        // header, counted from 0.
        ASSERT_EQ(fields.size(), 45u) << lines[i];
        if (fields[1] == "unreadable") {
            // A row that says so, every figure, the maze's fields and the contest's empty.
            EXPECT_EQ(lines[i], fields[0] + ",unreadable" + std::string(43, ','));
            unreadable.push_back(fields[0]);
            continue;
        }
        order.push_back(fields[0]);
        rows[fields[0]] = fields;
    }
    // Names are ordered by byte value, so capitals come before small letters and RING.MAZ stands
    // ahead of eight_by_eight.txt.
    ASSERT_EQ(order,
              (std::vector<std::string>{"CLOSED.MAZ", "OPEN.MAZ", "RING.MAZ", "eight_by_eight.txt",
                                        "spiral.txt", "spiral_cells.txt"}));
    EXPECT_EQ(unreadable, (std::vector<std::string>{"SHORT.MAZ", "ragged.txt", "truncated.txt"}));
    // North along column 0, one quarter turn, east along row 7: 7 + 3 + 6.
    // Then the contest's: the figures of QuorvanSim.TheMouseOnTheContestClock.
    EXPECT_EQ(lines[2], "OPEN.MAZ,0x77,15,14,14,1,16,16,yes,900,750,1020,1480,0,16,16,"
                        "7:7 7:8 8:7 8:8,7:7,66,15,112,10,28,1,28,1,112,28,28,41.2,0,,,,,"
                        "1503,apec,classic,2514,2104,12295,5764:0;2104:12295,"
                        "1.400,2104,1.400");
    const std::vector<std::string>& closed = rows["CLOSED.MAZ"];
    EXPECT_EQ(closed[1], "impossible");
    // Without a route to the goal there is no optimum, return or fast run to report. Field 9, the
    // exploration time, is not in this list: the mouse did explore, and the sums below read it.
    for (int field : {4, 5, 6, 7, 8, 10, 11, 12, 13}) EXPECT_EQ(closed[field], "") << field;
    const std::vector<std::string>& ring = rows["RING.MAZ"];
    EXPECT_EQ(ring[7], "24");
    // Ties the yes or no to the two costs, whichever way it falls.
    // MazesWithoutAShortestOptimumPathListed fixes it to no for this maze.
    EXPECT_EQ(ring[8], ring[6] == "24" ? "yes" : "no");
    // The same maze drawn and listed runs the same.
    std::vector<std::string> drawn = rows["spiral.txt"], listed = rows["spiral_cells.txt"];
    // The file names are the one field in which the two rows may differ.
    drawn[0] = listed[0] = "";
    EXPECT_EQ(drawn, listed);
    EXPECT_EQ(drawn[8], "yes"); // a spiral has one way in
    // An 8 x 8 maze runs to its centre, whose cells are numbered 8 x + y.
    const std::vector<std::string>& eight = rows["eight_by_eight.txt"];
    // With 8 x + y the centre cells are (3,3) = 27, (3,4) = 28, (4,3) = 35 and (4,4) = 36, in hex
    // 1B, 1C, 23 and 24.
    EXPECT_TRUE(eight[1] == "0x1B" || eight[1] == "0x1C" || eight[1] == "0x23" ||
                eight[1] == "0x24")
        << eight[1];
    // Two empty costs would compare equal below, so the cost must be there first.
    ASSERT_NE(eight[7], "");
    EXPECT_EQ(eight[8], eight[6] == eight[7] ? "yes" : "no");
    EXPECT_EQ(eight[14] + " " + eight[15] + " " + eight[16], "8 8 3:3 3:4 4:3 4:4");

    for (const char* message : {
             "set/SHORT.MAZ: not a maze: 100 bytes; a binary maze file has 256\n",
             "set/notes.txt: skipped, no maze in any form\n",
             "set/ragged.txt: not a maze: line 12: ragged grid: 64 characters",
             "set/truncated.txt: not a maze: line 20: truncated grid",
         })
        EXPECT_NE(r.err.find(message), std::string::npos) << message << "\n" << r.err;
    // Files left out on purpose are passed over silently: no message may name the hidden file or
    // the inner folder.
    EXPECT_EQ(r.err.find(".OPEN.MAZ"), std::string::npos);
    EXPECT_EQ(r.err.find("deeper"), std::string::npos);
    EXPECT_EQ(r.err.find("set/eight_by_eight.txt"), std::string::npos);

    // The summary says what the rows say.
    long steps = 0, explore_ms = 0, run_ms = 0, worst_steps = -1, worst_explore = -1,
         worst_run = -1;
    std::string steps_maze, explore_maze, run_maze;
    int shortest = 0;
    int scored = 0;
    long score_ms = 0, best_score = -1;
    std::string best_maze;
    std::vector<double> ratios, path_ratios;
    // Runs over the six mazes that were read, the impossible one included, in the order of the
    // rows.
    for (const std::string& name : order) {
        const std::vector<std::string>& f = rows[name];
        const long s = std::stol(f[3]), e = std::stol(f[9]);
        // A whole run is the exploration plus those phases that took place. OPEN.MAZ gives 900 +
        // 750 + 1020 + 1480 = 4150 ms; CLOSED.MAZ has its exploration alone.
        long all = e;
        for (int phase : {10, 11, 12})
            if (!f[phase].empty()) all += std::stol(f[phase]);
        steps += s;
        explore_ms += e;
        run_ms += all;
        const auto note = [&](long value, long& worst, std::string& maze) {
            // A tie keeps the maze that came first. The worst values start at -1, so even a 0 is
            // taken.
            if (value <= worst) return;
            worst = value;
            maze = name;
        };
        note(s, worst_steps, steps_maze);
        note(e, worst_explore, explore_maze);
        note(all, worst_run, run_maze);
        shortest += f[8] == "yes";
        // Unscored mazes leave the field empty. They are kept out of the mean, which divides by
        // scored and not by the six mazes.
        if (!f[38].empty()) {
            const long score = std::stol(f[38]);
            ++scored;
            score_ms += score;
            // -1 stands for no score yet, and an equal score leaves the earlier maze as the best.
            if (best_score < 0 || score < best_score) {
                best_score = score;
                best_maze = name;
            }
        }
        if (!f[42].empty()) ratios.push_back(std::stod(f[42]));
        if (!f[44].empty()) path_ratios.push_back(std::stod(f[44]));
    }
    // Expects at least one value, as it divides by the number of them.
    const auto mean_of = [](const std::vector<double>& values) {
        double total = 0;
        for (double value : values) total += value;
        return total / static_cast<double>(values.size());
    };
    // scored is a divisor in the expected text below.
    ASSERT_GT(scored, 0);
    char contest[256];
    std::snprintf(contest, sizeof contest,
                  "contest apec: %d scored, mean %.3f s, best %.3f s (%s); best run / fastest run: "
                  "mean %.3f; optimum path / fastest run: mean %.3f\n",
                  scored, score_ms / 1000.0 / scored, best_score / 1000.0, best_maze.c_str(),
                  mean_of(ratios), mean_of(path_ratios));
    char expected[512], optimum[128];
    // Divided by 6, since the impossible maze was explored as well; the three unreadable files
    // have no figures to add.
    std::snprintf(expected, sizeof expected,
                  "9 files: 5 solved, 1 impossible, 3 could not be read\n"
                  "exploration: mean %.1f steps, worst %ld steps (%s); mean %.1f ms, worst %ld ms "
                  "(%s)\n"
                  "whole run: mean %.1f ms, worst %ld ms (%s)\n",
                  steps / 6.0, worst_steps, steps_maze.c_str(), explore_ms / 6.0, worst_explore,
                  explore_maze.c_str(), run_ms / 6.0, worst_run, run_maze.c_str());
    // 20 is 100 / 5, the share of one solved maze in percent: four of five print 80.0.
    std::snprintf(optimum, sizeof optimum,
                  "optimum path a shortest route: %d of 5 solved (%.1f %%)\n", shortest,
                  20.0 * shortest);
    const std::size_t at = r.err.find("9 files:");
    ASSERT_NE(at, std::string::npos) << r.err;
    // Compared as one piece, so the order of the lines counts and nothing may stand between them.
    const std::string whole = std::string(expected) + contest + optimum;
    EXPECT_EQ(r.err.substr(at, whole.size()), whole);
    // Then the figures of each size, the smaller first.
    const std::size_t eights = r.err.find("\n8 x 8: 1 file: 1 solved, 0 impossible\n", at);
    EXPECT_NE(eights, std::string::npos) << r.err;
    // The five are OPEN, CLOSED, RING and the two spirals. Unreadable files have no size and
    // appear under neither heading.
    const std::size_t sixteens = r.err.find("\n16 x 16: 5 files: 4 solved, 1 impossible\n", at);
    EXPECT_NE(sixteens, std::string::npos) << r.err;
    EXPECT_GT(sixteens, eights);
}

TEST_F(QuorvanSimFolder, FilesAndFoldersMixAndEmptyFoldersAreReported) {
    fs::create_directories(dir + "/empty");
    const test::ProgramResult r = sim({"--csv", "set/OPEN.MAZ", "empty", "set/deeper"});
    // Both mazes are solved, so the empty folder alone causes the 1. The summary below does not
    // count it as an unreadable file.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("quorvan-sim: empty: no files in the folder\n"), std::string::npos)
        << r.err;
    // Two files of the same name, each named by as much of its path as tells them apart.
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[1].rfind("set/OPEN.MAZ,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("deeper/OPEN.MAZ,", 0), 0u) << lines[2];
    // From the first comma on the rows must be equal, because both files hold the same maze.
    EXPECT_EQ(lines[1].substr(lines[1].find(',')), lines[2].substr(lines[2].find(',')));
    EXPECT_NE(r.err.find("2 files: 2 solved, 0 impossible, 0 could not be read\n"),
              std::string::npos)
        << r.err;
    // The two output forms exclude each other.
    EXPECT_EQ(sim({"--csv", "--json", "set"}).exit_code, 2);
}

TEST_F(QuorvanSimFolder, ProgressBarOnlyOnATerminal) {
    const test::ProgramResult piped = sim({"--csv", "set"});
    // On a pipe neither the carriage return nor any part of a bar may appear, whether it starts
    // filled or empty.
    EXPECT_EQ(piped.err.find('\r'), std::string::npos);
    EXPECT_EQ(piped.err.find("[#"), std::string::npos);
    EXPECT_EQ(piped.err.find("[-"), std::string::npos);

    int exit_code = -1;
    // One worker: a bar for every file (many workers redraw it less often).
    const std::string seen = run_on_terminal(test::run_dir() + "/quorvan-sim",
                                             {"-j", "1", "--csv", "set"}, dir, exit_code);
    EXPECT_EQ(exit_code, 1);
    // A bar per file as it starts, the count before the name.
    EXPECT_NE(seen.find("\r[------------------------------]   0/10  CLOSED.MAZ"), std::string::npos)
        << seen;
    // The bar has 30 places, so 7 of 10 files fill 21. spiral.txt is the eighth name in order,
    // with seven files behind it; notes.txt takes a step of the bar although the summary counts 9
    // files.
    const std::string seventh = std::string(21, '#') + std::string(9, '-');
    EXPECT_NE(seen.find("\r[" + seventh + "]   7/10  spiral.txt"), std::string::npos) << seen;
    // The bar is wiped before each message and before the summary.
    const std::string wiped = std::string(79, ' ') + "\r";
    // Looks directly in front of each message for the 79 blanks and the carriage return, so that
    // no remains of a bar share its line.
    for (std::size_t at = seen.find("quorvan-sim:"); at != std::string::npos;
         at = seen.find("quorvan-sim:", at + 1))
        EXPECT_EQ(seen.compare(at - wiped.size(), wiped.size(), wiped), 0) << at;
    const std::size_t summary = seen.find("9 files:");
    ASSERT_NE(summary, std::string::npos) << seen;
    // Finds the last bar ahead of the summary and asks for a wipe between the two.
    EXPECT_LT(seen.find(wiped, seen.rfind("\r[", summary)), summary);
    // Searches for "\r[" and not for "\r" alone, because the terminal itself turns each newline
    // into "\r\n".
    EXPECT_EQ(seen.find("\r[", summary), std::string::npos);
}

TEST_F(QuorvanSimFolder, ProgressBarWithManyWorkers) {
    int exit_code = -1;
    const std::string seen = run_on_terminal(test::run_dir() + "/quorvan-sim",
                                             {"-j", "4", "--csv", "set"}, dir, exit_code);
    EXPECT_EQ(exit_code, 1);
    EXPECT_NE(seen.find("\r[------------------------------]   0/10  CLOSED.MAZ"), std::string::npos)
        << seen;
    // The messages in the order of the files, each after the bar was wiped.
    const std::string wiped = std::string(79, ' ') + "\r";
    // Each message must lie further on than the one before it, so workers that finish early may
    // not print out of turn.
    std::size_t last = 0;
    for (const char* name : {"SHORT.MAZ", "notes.txt", "ragged.txt", "truncated.txt"}) {
        const std::size_t at = seen.find(std::string("quorvan-sim: set/") + name);
        ASSERT_NE(at, std::string::npos) << name << "\n" << seen;
        EXPECT_GT(at, last) << name;
        EXPECT_EQ(seen.compare(at - wiped.size(), wiped.size(), wiped), 0) << name;
        last = at;
    }
    const std::size_t summary = seen.find("9 files:");
    ASSERT_NE(summary, std::string::npos) << seen;
    EXPECT_LT(seen.find(wiped, seen.rfind("\r[", summary)), summary);
    EXPECT_EQ(seen.find("\r[", summary), std::string::npos);
}

// The mazes where the optimum path is no shortest route can be named, by the batch and by the
// summary of its rows alike.
TEST_F(QuorvanSimFolder, MazesWithoutAShortestOptimumPathListed) {
    const test::ProgramResult r = sim({"--csv", "--list-not-shortest", "set"});
    // OPEN.MAZ, both spirals and the 8 x 8 maze have a shortest optimum path; RING.MAZ is the
    // fifth. Finding both lines as one string also proves that the list directly follows its
    // count.
    const std::string listed = "optimum path a shortest route: 4 of 5 solved (80.0 %)\n"
                               "optimum path no shortest route: RING.MAZ\n";
    EXPECT_NE(r.err.find(listed), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no shortest route: OPEN.MAZ"), std::string::npos) << r.err;
    // Without the option the count stays but no maze is named.
    EXPECT_EQ(sim({"--csv", "set"}).err.find("no shortest route:"), std::string::npos);
    write_file(dir + "/rows.csv", r.out);
    // Reads back the rows just saved, with no maze file named. The list then comes on standard
    // output, not on standard error as in the batch.
    const test::ProgramResult summary = sim({"--summary", "--list-not-shortest", "rows.csv"});
    EXPECT_NE(summary.out.find(listed), std::string::npos) << summary.out;
}
