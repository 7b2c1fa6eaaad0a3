// quorvan-sim --mouse over mazes of several sizes: JSON and CSV rows with each maze's size
// and goal region, the summary's figures for each size, and --show drawing a maze of another
// size with its goal marked, for a hosted mouse and for Quorvan's own with its costs.
#include <gtest/gtest.h>

#include <fstream>

#include "hosted/hosted_support.h"
#include "maze/maze_formats.h"
#include "screens/maze_layout.h"
#include "support/mazes.h"
#include "support/test_support.h"
#include "ui/screenshot_reader.h"

using namespace hostedtest;

namespace {

void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string flood_fill() {
    return python_mouse("flood_fill.py", "--goal-cells");
}

Maze fixture_maze(const std::string& name) {
    MazeRead read = read_maze_bytes(test::maze_fixture(name), name);
    repair_maze(read.maze);
    return read.maze;
}

class SimMouseSizes : public testing::Test {
  protected:
    void SetUp() override {
        dir = test::temp_dir();
        write_maze(dir + "/OPEN.MAZ", test::open_maze());
        for (const char* name : {"size_5x5.txt", "size_21x21.txt"})
            write_text(dir + "/" + name, test::maze_fixture(name));
    }
    std::string dir;
};

} // namespace

TEST_F(SimMouseSizes, RowsAndSummaryForEachSize) {
    const test::ProgramResult r =
        hostedtest::sim({"--mouse", flood_fill(), "--json", "-j", "2", "."}, dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> rows = lines_of(r.out);
    ASSERT_EQ(rows.size(), 3u) << r.out;
    const struct {
        const char* maze;
        const char* size;
        const char* goal;
    } expected[] = {
        {"OPEN.MAZ", "\"width\": 16, \"height\": 16", "[[7, 7], [7, 8], [8, 7], [8, 8]]"},
        {"size_21x21.txt", "\"width\": 21, \"height\": 21",
         "[[15, 2], [15, 3], [15, 4], [16, 2], [16, 3], [16, 4], [17, 2], [17, 3], [17, 4]]"},
        {"size_5x5.txt", "\"width\": 5, \"height\": 5", "[[4, 4]]"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(field(rows[i], "maze"), expected[i].maze);
        EXPECT_EQ(field(rows[i], "end"), "exit 0") << rows[i];
        EXPECT_NE(field(rows[i], "goal_reached_at_motion"), "null") << rows[i];
        const std::string maze =
            std::string(", ") + expected[i].size + ", \"goal\": " + expected[i].goal;
        EXPECT_NE(rows[i].find(maze), std::string::npos) << rows[i];
    }
    EXPECT_NE(r.err.find("3 files: 3 solved, 0 not solved, 0 could not be read\n"),
              std::string::npos)
        << r.err;
    for (const char* line : {"\n5 x 5: 1 file: 1 solved, 0 not solved\n",
                             "\n16 x 16: 1 file: 1 solved, 0 not solved\n",
                             "\n21 x 21: 1 file: 1 solved, 0 not solved\n"})
        EXPECT_NE(r.err.find(line), std::string::npos) << line << r.err;

    const test::ProgramResult csv =
        hostedtest::sim({"--mouse", flood_fill(), "--csv", "size_5x5.txt"}, dir);
    EXPECT_EQ(csv.exit_code, 0) << csv.err;
    const std::vector<std::string> csv_rows = lines_of(csv.out);
    ASSERT_EQ(csv_rows.size(), 2u) << csv.out;
    EXPECT_NE(csv_rows[0].find(",width,height,goal"), std::string::npos) << csv_rows[0];
    EXPECT_NE(csv_rows[1].find(",5,5,4:4"), std::string::npos) << csv_rows[1];
}

TEST_F(SimMouseSizes, OwnMouseShownWithItsCostsOnOtherSizes) {
    test::boot(); // the palette the screenshots are read with
    const std::string shot = dir + "/own21.png";
    const test::ProgramResult r =
        test::run_program(test::run_dir() + "/quorvan-sim", {"--show", "size_21x21.txt"},
                          {"QUORVAN_KEYS=wait:3000 screen:" + shot + " Esc"}, dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const shot::Image image = shot::read_png(shot);
    ASSERT_EQ(image.width, 640);
    const auto colour_at = [&](int x, int y) {
        return image.rgb[static_cast<std::size_t>(y) * image.width + x];
    };
    const MazeLayout layout = MazeLayout::of(Grid{21, 21});
    // The start cell's west side, learnt, in light red along the middle of its band.
    EXPECT_EQ(colour_at(layout.column_left(0) + layout.band / 2,
                        layout.row_top(0) + layout.band + layout.floor() / 2),
              shot::rgb(12));
    // The costs as cell text on the floor of (0, 3), which every fill reaches.
    int text_pixels = 0;
    const int floor_x = layout.column_left(0) + layout.band,
              floor_y = layout.row_top(3) + layout.band;
    for (int y = floor_y; y < floor_y + layout.floor(); ++y)
        for (int x = floor_x; x < floor_x + layout.floor(); ++x)
            text_pixels += colour_at(x, y) == shot::rgb(15);
    EXPECT_GE(text_pixels, 5);

    // A start in the goal region: the run is over at once, and stays on the screen until Esc
    // or Enter, whatever other key comes first.
    write_text(dir + "/size_1x1.txt", test::maze_fixture("size_1x1.txt"));
    const std::string one = dir + "/one.png";
    const test::ProgramResult ended =
        test::run_program(test::run_dir() + "/quorvan-sim", {"--show", "size_1x1.txt"},
                          {"QUORVAN_KEYS=wait:2000 x screen:" + one + " Enter"}, dir);
    ASSERT_EQ(ended.exit_code, 0) << ended.err;
    EXPECT_EQ(shot::read_png(one).width, 640);
}

TEST_F(SimMouseSizes, ShowDrawsTheMazesOwnSizeAndGoal) {
    test::boot(); // the palette the screenshots are read with
    // A mouse that turns on the spot: every goal cell keeps its mark, free of cell text.
    const std::string shot = dir + "/spin.png";
    const test::ProgramResult r =
        test::run_program(test::run_dir() + "/quorvan-sim",
                          {"--mouse", bad_mouse("spin"), "--show", "size_21x21.txt"},
                          {"QUORVAN_KEYS=wait:500 screen:" + shot + " Esc"}, dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("size_21x21.txt stopped "), std::string::npos) << r.out;
    const shot::Image image = shot::read_png(shot);
    ASSERT_EQ(image.width, 640);
    const Maze maze = fixture_maze("size_21x21.txt");
    const MazeLayout layout = MazeLayout::of(maze.grid());
    ASSERT_EQ(layout.pitch, 19);
    const auto colour_at = [&](int x, int y) {
        return image.rgb[static_cast<std::size_t>(y) * image.width + x];
    };
    for (std::size_t c = 0; c < maze.size(); ++c) {
        const Cell cell = static_cast<Cell>(c);
        const int left = layout.cell_left(cell) + layout.band;
        const int top = layout.cell_top(cell) + layout.band;
        int yellow = 0;
        for (int y = top; y < top + layout.floor(); ++y)
            for (int x = left; x < left + layout.floor(); ++x)
                yellow += colour_at(x, y) == shot::rgb(14);
        const bool marked = cell == START_CELL || maze.is_goal(cell);
        EXPECT_EQ(yellow > 0, marked)
            << maze.grid().cell_x(cell) << "," << maze.grid().cell_y(cell);
        // The west band's middle: white where the cell has its west wall.
        const bool west = colour_at(layout.cell_left(cell) + layout.band / 2,
                                    top + layout.floor() / 2) == shot::rgb(15);
        EXPECT_EQ(west, has_wall(maze, cell, Heading::west)) << c;
    }
}
