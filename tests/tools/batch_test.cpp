// Both kinds of mouse through the one batch pipeline: the rows in the order of the list
// whatever the number of workers, the header only in the first part, the rows of files that
// hold no maze, the lines for standard error in their turn, the summary, the exit codes, and
// a hosted mouse's transcripts moved into place.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosted/hosted_support.h"
#include "support/mazes.h"
#include "support/test_support.h"
#include "tools/companion/batch_run.h"
#include "tools/companion/hosted_batch.h"
#include "tools/companion/options.h"
#include "tools/companion/own_batch.h"

namespace fs = std::filesystem;

namespace {

// What one batch run leaves behind, held together so that two whole runs can be compared with one
// ==. The code starts at -1, which is none of the exit codes these tests expect, so a value that
// was never set cannot pass for a result.
struct Written {
    int code = -1;
    std::string out, err;
    bool operator==(const Written&) const = default;
};

// Reads a stream back from its start after the batch has written to it, then closes it, so the
// caller must not use the pointer again. The flush comes first so that buffered output reaches the
// file before the rewind.
std::string contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    // Appends by the count fread returns, so a short last block adds no stale buffer bytes and
    // zero bytes in the output are kept.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

// Runs the batch on two new temporary files, so nothing of an earlier run shows in the result. The
// mouse belongs to the caller, and the tests pass the same one to several runs with different
// numbers of workers.
Written batch(const std::vector<std::string>& operands, const BatchSettings& settings,
              BatchMouse& mouse) {
    BatchStreams streams{std::tmpfile(), std::tmpfile()};
    Written w;
    w.code = run_batch(operands, settings, mouse, streams);
    w.out = contents(streams.out);
    w.err = contents(streams.err);
    return w;
}

void write_file(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before a batch opens it. The folder must exist already.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string bytes_of(const Maze& maze) {
    return std::string(maze.begin(), maze.end());
}

// The text between line ends. A final line end adds no empty line, so a header and three rows give
// 4, and empty text gives none.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first field of each CSV row.
std::vector<std::string> first_fields(const std::string& csv) {
    std::vector<std::string> names;
    // A line without a comma is kept whole, as find then gives npos. The header is a line like the
    // others, so its "maze" leads the expected lists.
    for (const std::string& line : lines_of(csv)) names.push_back(line.substr(0, line.find(',')));
    return names;
}

// Parts count from 1, and the defaults, part 1 of 1, take in the whole list.
BatchSettings settings(int jobs, std::size_t part = 1, std::size_t parts = 1) {
    BatchSettings s;
    s.jobs = jobs;
    s.part = Shard{part, parts};
    return s;
}

// Gives each test its own folder of mazes: one that can be solved, one with its goal walled off,
// and entries that must be refused or passed over.
class Batch : public testing::Test {
  protected:
    void SetUp() override {
        dir = test::temp_dir();
        fs::create_directories(dir + "/mazes/sub");
        write_file(dir + "/mazes/OPEN.MAZ", bytes_of(test::open_maze()));
        write_file(dir + "/mazes/CLOSED.MAZ", bytes_of(test::closed_goal_maze()));
        write_file(dir + "/mazes/SHORT.MAZ", std::string(100, '\0'));
        // Neither this hidden file nor the one in the subfolder below may turn up in the rows: a
        // folder operand stands for its visible files at the top level.
        write_file(dir + "/mazes/.hidden.MAZ", bytes_of(test::open_maze()));
        write_file(dir + "/mazes/sub/DEEP.MAZ", bytes_of(test::open_maze()));
        // A folder and then a file that does not exist. The list becomes CLOSED, OPEN and SHORT
        // from the folder, sorted by name, and then MISSING, since operands keep their order.
        operands = {dir + "/mazes", dir + "/MISSING.MAZ"};
    }
    std::string dir;
    std::vector<std::string> operands;
};

Maze empty_maze() {
    const std::string bytes = test::read_file(test::run_dir() + "/NEWMAZE.DAT");
    Maze maze{};
    // Copies no more than the smaller of the two sizes, so a file that is too short, or one read
    // as empty because it could not be opened, does not run past either end.
    std::copy_n(bytes.begin(), std::min(bytes.size(), maze.size()), maze.begin());
    return maze;
}

} // namespace

TEST_F(Batch, OwnMouseRowsInTheOrderOfTheListWhateverTheWorkers) {
    OwnBatch mouse(empty_maze(), 5, OutputForm::csv);
    // The run with one worker is the reference that the runs below are measured against.
    const Written one = batch(operands, settings(1), mouse);
    EXPECT_EQ(one.code, 1); // files that hold no maze
    EXPECT_EQ(first_fields(one.out), (std::vector<std::string>{"maze", "CLOSED.MAZ", "OPEN.MAZ",
                                                               "SHORT.MAZ", "MISSING.MAZ"}))
        << one.out;
    // The leading line end ties the match to the start of a row, and the commas after the word
    // show that the figures are left empty.
    EXPECT_NE(one.out.find("\nSHORT.MAZ,unreadable,,"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("\nOPEN.MAZ,0x77,15,14,"), std::string::npos) << one.out;
    const std::string lines = "quorvan-sim: " + dir + "/mazes/SHORT.MAZ: not a maze: 100 bytes";
    // rfind from position 0 matches only at the start: the complaint about SHORT.MAZ must be the
    // first thing on standard error.
    EXPECT_EQ(one.err.rfind(lines, 0), 0u) << one.err;
    EXPECT_NE(one.err.find("\nquorvan-sim: " + dir +
                           "/MISSING.MAZ: cannot open the file\n"
                           "4 files: 1 solved, 1 impossible, 2 could not be read\n"
                           "exploration: mean "),
              std::string::npos)
        << one.err;
    // Compares exit code, standard output and standard error at once, so messages that come out in
    // the order the workers finish would fail here too.
    for (const int jobs : {2, 3, 8}) EXPECT_EQ(batch(operands, settings(jobs), mouse), one) << jobs;

    // The parts put together are the whole run; only the first writes the header.
    const Written first = batch(operands, settings(2, 1, 2), mouse);
    // Of the four files the first part takes CLOSED and OPEN and the second SHORT and MISSING.
    // That is why only the second exits with 1, and why the first counts 0 unreadable.
    const Written second = batch(operands, settings(2, 2, 2), mouse);
    EXPECT_EQ(first.out + second.out, one.out);
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(first.err.find("2 files: 1 solved, 1 impossible, 0 could not be read\n"),
              std::string::npos)
        << first.err;

    OwnBatch table(empty_maze(), 5, OutputForm::table);
    const Written rows = batch(operands, settings(3), table);
    const std::vector<std::string> table_lines = lines_of(rows.out);
    ASSERT_EQ(table_lines.size(), 3u) << rows.out; // a file without a maze has no table row
    EXPECT_EQ(table_lines[0].rfind("maze          result", 0), 0u) << rows.out;
    // The form of the rows does not touch standard error: the files without a table row are still
    // reported there.
    EXPECT_EQ(rows.err, one.err);
}

TEST_F(Batch, HostedMouseRowsTranscriptsAndSummary) {
    SimOptions options;
    std::ostringstream out, err;
    // Kept in a variable because each row repeats the command in its second field.
    const std::string mouse_command = hostedtest::python_mouse("flood_fill.py");
    // It goes round the walled-off goal until the motion limit.
    ASSERT_FALSE(parse_sim_options({"--mouse", mouse_command, "--max-motions", "300", "--csv",
                                    "--transcript", dir + "/talk", "m"},
                                   options, out, err))
        << err.str();
    HostedBatch mouse(options);
    // The file that holds no maze stands in the middle, and OPEN comes before CLOSED, so the rows
    // must follow this list and not the alphabet. The "m" among the options is not run: the batch
    // gets these files instead.
    const std::vector<std::string> files = {dir + "/mazes/OPEN.MAZ", dir + "/mazes/SHORT.MAZ",
                                            dir + "/mazes/CLOSED.MAZ"};
    const Written many = batch(files, settings(3), mouse);
    EXPECT_EQ(many.code, 1) << many.err;
    const std::vector<std::string> rows = lines_of(many.out);
    ASSERT_EQ(rows.size(), 4u) << many.out;
    EXPECT_EQ(rows[0].rfind("maze,mouse,end,motions,", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1].rfind("OPEN.MAZ," + mouse_command + ",exit 0,", 0), 0u) << rows[1];
    EXPECT_EQ(rows[2].rfind("SHORT.MAZ," + mouse_command + ",unreadable,,", 0), 0u) << rows[2];
    EXPECT_EQ(rows[3].rfind("CLOSED.MAZ," + mouse_command + ",motion limit,300,", 0), 0u)
        << rows[3];
    // The mouse's own standard error is not mixed into a batch's: how many lines and where
    // they went is said, and they are in the transcript, marked as its own.
    EXPECT_EQ(many.err.find("OPEN.MAZ: score 37.9\n"), std::string::npos) << many.err;
    EXPECT_NE(many.err.find("quorvan-sim: OPEN.MAZ: the mouse wrote 1 line on its standard "
                            "error, in " +
                            dir + "/talk/OPEN.MAZ.txt\n"),
              std::string::npos)
        << many.err;
    // Three files but only two ends: a file that could not be read started no mouse, so it counts
    // in the first line alone.
    EXPECT_NE(many.err.find("3 files: 1 solved, 1 not solved, 1 could not be read\n"
                            "ends: 1 exit 0, 1 motion limit\n"
                            "best score 37.9 (OPEN.MAZ)\n"),
              std::string::npos)
        << many.err;
    // Written beside their place by the workers, moved there in turn.
    EXPECT_EQ(test::entry_names(dir + "/talk"),
              (std::vector<std::string>{"CLOSED.MAZ.txt", "OPEN.MAZ.txt"}));
    const std::string talk = test::read_file(dir + "/talk/OPEN.MAZ.txt");
    EXPECT_EQ(talk.rfind("> mazeWidth\n< 16\n", 0), 0u);
    // 13 is the length of "# score 37.9\n", so this must be the very last line of the transcript.
    EXPECT_EQ(talk.substr(talk.size() - 13), "# score 37.9\n");

    // One worker writes the mouse's standard error straight to the process's own.
    const Written one = batch(files, settings(1), mouse);
    // Standard error is left out of the comparison, because with one worker the mouse's lines
    // bypass the captured stream.
    EXPECT_EQ(one.code, many.code);
    EXPECT_EQ(one.out, many.out);
}

TEST_F(Batch, AMouseThatCannotStartEndsTheBatch) {
    SimOptions options;
    std::ostringstream out, err;
    ASSERT_FALSE(parse_sim_options({"--mouse", dir + "/no-such-mouse", "m"}, options, out, err))
        << err.str();
    HostedBatch mouse(options);
    for (const int jobs : {1, 2}) {
        const Written w = batch(operands, settings(jobs), mouse);
        // 2 sets this apart from the 1 of a batch that merely met unreadable files, although these
        // operands hold such files too.
        EXPECT_EQ(w.code, 2) << jobs;
        EXPECT_NE(w.err.find("quorvan-sim: cannot start '" + dir + "/no-such-mouse': "),
                  std::string::npos)
            << w.err;
        EXPECT_EQ(w.err.find(" could not be read\n"), std::string::npos) << w.err; // no summary
        EXPECT_EQ(lines_of(w.out).size(), 1u) << w.out; // the header only
    }
}

TEST_F(Batch, TwoMazesOfOneNameKeepTheirRowsAndTranscripts) {
    fs::create_directories(dir + "/other");
    // The same name as the open maze but with a walled-off goal, so the two runs end differently
    // and swapped rows or transcripts would show.
    write_file(dir + "/other/OPEN.MAZ", bytes_of(test::closed_goal_maze()));
    SimOptions options;
    std::ostringstream out, err;
    ASSERT_FALSE(
        parse_sim_options({"--mouse", hostedtest::python_mouse("flood_fill.py"), "--max-motions",
                           "300", "--csv", "--transcript", dir + "/talk", "m"},
                          options, out, err))
        << err.str();
    HostedBatch mouse(options);
    // One maze is named directly and the other found through its folder. Both would be called
    // OPEN.MAZ, so the parent folder is put before the name in the rows and in the transcripts'
    // paths.
    const std::vector<std::string> files = {dir + "/mazes/OPEN.MAZ", dir + "/other"};
    for (const int jobs : {1, 2}) {
        const Written w = batch(files, settings(jobs), mouse);
        EXPECT_EQ(first_fields(w.out),
                  (std::vector<std::string>{"maze", "mazes/OPEN.MAZ", "other/OPEN.MAZ"}))
            << w.out;
        EXPECT_NE(w.out.find("\nother/OPEN.MAZ," + hostedtest::python_mouse("flood_fill.py") +
                             ",motion limit,300,"),
                  std::string::npos)
            << w.out;
        // Each run's transcript in its own place, nothing else left beside them.
        EXPECT_EQ(test::entry_names(dir + "/talk"), (std::vector<std::string>{"mazes", "other"}));
        EXPECT_EQ(test::entry_names(dir + "/talk/other"), std::vector<std::string>{"OPEN.MAZ.txt"});
        const std::string open = test::read_file(dir + "/talk/mazes/OPEN.MAZ.txt");
        const std::string closed = test::read_file(dir + "/talk/other/OPEN.MAZ.txt");
        EXPECT_EQ(open.rfind("> mazeWidth\n< 16\n", 0), 0u);
        EXPECT_EQ(closed.rfind("> mazeWidth\n< 16\n", 0), 0u);
        EXPECT_NE(open, closed);
        // Clears the transcripts so that those of the run with one worker cannot satisfy the
        // checks on the run with two.
        fs::remove_all(dir + "/talk");
    }
}
