// The maze's size and goal region at the end of the rows of both kinds of mouse, and the
// summary's figures for each size when a batch has mazes of several sizes, also when made
// from CSV rows, old ones without those columns among them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/test_support.h"
#include "tools/companion/hosted_rows.h"
#include "tools/companion/own_rows.h"
#include "tools/companion/summary.h"

namespace {

// A 5 x 3 maze with its goal in two cells off the centre.
Maze small_maze() {
    Maze maze(Grid{5, 3});
    repair_maze(maze);
    GoalRegion goal;
    goal.add(maze.grid().cell_at(4, 2));
    // Added after (4, 2), yet the rows below are expected to list 0:1 first: the goal cells are
    // written in an order of their own, not in the order they were added.
    goal.add(maze.grid().cell_at(0, 1));
    maze.set_goal(goal);
    return maze;
}

// Stands for the number of columns, which holds as long as no field has a comma inside it. Here
// that is true of the names and the messages.
int commas(const std::string& line) {
    return static_cast<int>(std::count(line.begin(), line.end(), ','));
}

// Sets only the figures these tests give to the summary and leaves the rest at their defaults. The
// end is the same for all runs, so the "ends" line simply counts them.
HostedFigures hosted_run(bool solved, double score, std::int64_t motions) {
    HostedFigures run;
    run.end = "exit 0";
    run.solved = solved;
    run.score = score;
    run.motions = motions;
    return run;
}

} // namespace

// The maze's fields follow the run's figures, before the columns added after them.
TEST(MazeFields, SizeAndGoalEndTheRowsOfBothMice) {
    const Maze maze = small_maze();
    const std::string json_end = ", \"width\": 5, \"height\": 3, \"goal\": [[0, 1], [4, 2]]";
    // The cells are parted by spaces and their coordinates by a colon, so the whole goal stays one
    // CSV field however many cells it has.
    const std::string csv_end = ",5,3,0:1 4:2";
    HostedResult hosted_result;
    hosted_result.end = "exit 0";
    // Left as constructed, like the hosted result: the size and goal come from the maze, so no
    // mouse has to run.
    Simulation sim;
    for (const OutputForm form : {OutputForm::json, OutputForm::csv}) {
        std::string hosted_row, own_row;
        append_hosted_row(hosted_row, form, "SMALL.TXT", "mouse", maze, hosted_result);
        append_own_row(own_row, form, "SMALL.TXT", maze, sim, ContestResult{});
        const std::string& end = form == OutputForm::json ? json_end : csv_end;
        EXPECT_NE(hosted_row.find(end), std::string::npos) << hosted_row;
        EXPECT_NE(own_row.find(end), std::string::npos) << own_row;
    }
    // Every CSV row has the header's columns, a file that holds no maze too.
    std::string hosted_none, own_none;
    append_hosted_unreadable_row(hosted_none, OutputForm::csv, "X", "mouse",
                                 "cannot open the file");
    append_own_unreadable_row(own_none, OutputForm::csv, "X", "cannot open the file");
    // Rows are read by the position of their columns, so a row for an unreadable file must still
    // carry a comma for each figure it lacks.
    EXPECT_EQ(commas(hosted_none), commas(hosted_header(OutputForm::csv)));
    EXPECT_EQ(commas(own_none), commas(own_header(OutputForm::csv)));
    // The commas at both ends make sure that these are whole column names in this order, with
    // further columns after them.
    EXPECT_NE(hosted_header(OutputForm::csv).find(",ms,width,height,goal,"), std::string::npos);
    EXPECT_NE(own_header(OutputForm::csv).find(",blocked_steps,width,height,goal,"),
              std::string::npos);
    // The contest's columns end both.
    EXPECT_TRUE(hosted_header(OutputForm::csv).ends_with(contest_csv_header(false) + '\n'));
    EXPECT_TRUE(own_header(OutputForm::csv).ends_with(contest_csv_header(true) + '\n'));
    // The table is as it was.
    std::string table;
    append_hosted_row(table, OutputForm::table, "SMALL.TXT", "mouse", maze, hosted_result);
    EXPECT_EQ(table.find("width"), std::string::npos);
    EXPECT_EQ(table.find("0:1"), std::string::npos);
}

TEST(SummaryBySize, FiguresForEachSizeOnlyWhenMixed) {
    BatchSummary one_size(MouseKind::hosted);
    one_size.add("A.MAZ", PROGRAM_GRID, hosted_run(true, 100, 300));
    one_size.add("B.MAZ", PROGRAM_GRID, hosted_run(false, 2000, 500));
    // Both mazes have one size, so no lines by size follow. The mean is (300 + 500) / 2 = 400.0
    // and includes the unsolved run, while the best score comes from the solved one.
    EXPECT_EQ(one_size.text(), "2 files: 1 solved, 1 not solved, 0 could not be read\n"
                               "ends: 2 exit 0\n"
                               "best score 100 (A.MAZ)\n"
                               "motions: mean 400.0, worst 500 (B.MAZ)\n");

    BatchSummary mixed(MouseKind::hosted);
    mixed.add("A.MAZ", PROGRAM_GRID, hosted_run(true, 100, 300));
    mixed.add("HALF.TXT", Grid{32, 32}, hosted_run(true, 80, 900));
    mixed.add("B.MAZ", PROGRAM_GRID, hosted_run(false, 2000, 500));
    mixed.add("SMALL.TXT", Grid{5, 3}, hosted_run(true, 30, 20));
    // A file that could not be read has no size: it raises the total to 5 files but appears in
    // none of the groups, whose counts add up to 4.
    mixed.add_unreadable();
    // The overall mean is (300 + 900 + 500 + 20) / 4 = 430.0, without the unreadable file. The
    // groups go from the smallest size to the largest, although 16 x 16 was added first and 5 x 3
    // last.
    EXPECT_EQ(mixed.text(), "5 files: 3 solved, 1 not solved, 1 could not be read\n"
                            "ends: 4 exit 0\n"
                            "best score 30 (SMALL.TXT)\n"
                            "motions: mean 430.0, worst 900 (HALF.TXT)\n"
                            "5 x 3: 1 file: 1 solved, 0 not solved\n"
                            "5 x 3: ends: 1 exit 0\n"
                            "5 x 3: best score 30 (SMALL.TXT)\n"
                            "5 x 3: motions: mean 20.0, worst 20 (SMALL.TXT)\n"
                            "16 x 16: 2 files: 1 solved, 1 not solved\n"
                            "16 x 16: ends: 2 exit 0\n"
                            "16 x 16: best score 100 (A.MAZ)\n"
                            "16 x 16: motions: mean 400.0, worst 500 (B.MAZ)\n"
                            "32 x 32: 1 file: 1 solved, 0 not solved\n"
                            "32 x 32: ends: 1 exit 0\n"
                            "32 x 32: best score 80 (HALF.TXT)\n"
                            "32 x 32: motions: mean 900.0, worst 900 (HALF.TXT)\n");
}

TEST(SummaryBySize, FromCsvRowsOldAndNew) {
    const std::string dir = test::temp_dir();
    // The columns from goal_reached_at_motion to score, with the comma before ms. The leading
    // comma leaves the first of them empty, so no run here reached the goal: all count as not
    // solved, and the expected text has no best score line.
    const std::string stats = ",0,0,-1,-1,0,0,0,-1,0,2000,";
    std::ofstream(dir + "/runs.csv")
        << "maze,mouse,end,motions,lines,cells_visited,goal_reached_at_motion,total-distance,"
           "total-turns,best-run-distance,best-run-turns,current-run-distance,current-run-turns,"
           "total-effective-distance,best-run-effective-distance,"
           "current-run-effective-distance,score,ms\n"
        << "OLD.MAZ,m,exit 0,7,9,1," << stats << "0\n"
        << "NEW.MAZ,m,exit 0,5,9,1," << stats << "0,16,16,7:7 7:8 8:7 8:8\n"
        << "HALF.TXT,m,exit 0,3,9,1," << stats << "0,32,32,15:15\n";
    // Runs in the temporary folder, so the plain file name is enough to find the rows.
    const test::ProgramResult r =
        test::run_program(test::run_dir() + "/quorvan-sim", {"--summary", "runs.csv"}, {}, dir);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The old row ends at ms and is counted as 16 x 16, beside the new row that states this size:
    // (7 + 5) / 2 = 6.0. Over all three rows the mean is (7 + 5 + 3) / 3 = 5.0.
    EXPECT_EQ(r.out, "3 files: 0 solved, 3 not solved, 0 could not be read\n"
                     "ends: 3 exit 0\n"
                     "motions: mean 5.0, worst 7 (OLD.MAZ)\n"
                     "16 x 16: 2 files: 0 solved, 2 not solved\n"
                     "16 x 16: ends: 2 exit 0\n"
                     "16 x 16: motions: mean 6.0, worst 7 (OLD.MAZ)\n"
                     "32 x 32: 1 file: 0 solved, 1 not solved\n"
                     "32 x 32: ends: 1 exit 0\n"
                     "32 x 32: motions: mean 3.0, worst 3 (HALF.TXT)\n");
    // A size that no maze has is no row of quorvan-sim.
    std::ofstream(dir + "/bad.csv") << "X.MAZ,m,exit 0,3,9,1," << stats << "0,65,32,1:1\n";
    const test::ProgramResult bad =
        test::run_program(test::run_dir() + "/quorvan-sim", {"--summary", "bad.csv"}, {}, dir);
    // A bad row fails the whole summary with 2; it is not counted as a file that could not be
    // read.
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_NE(bad.err.find("line 1: not a row of quorvan-sim --csv"), std::string::npos) << bad.err;
}
