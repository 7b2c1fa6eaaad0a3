// The maze forms at sizes other than 16 x 16: fixtures of 1 x 1 to 64 x 64 with goals off the
// centre, round trips between the forms, and the half-size contest mazes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "maze/maze_check.h"
#include "maze/maze_formats.h"
#include "support/mazes.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const auto fixture = test::maze_fixture;

// A maze as a failure shows it: its size, its goal cells and its drawing.
std::string describe(const Maze& maze) {
    std::string text =
        std::to_string(maze.width()) + " x " + std::to_string(maze.height()) + ", goal cells";
    for (const Cell cell : maze.goal().cells()) text += " " + std::to_string(cell);
    return text + "\n" + format_text_maze(maze);
}

testing::AssertionResult same_maze(const Maze& read, const Maze& expected) {
    if (read == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "read " << describe(read) << "expected " << describe(expected);
}

// The closed boundary of the grid only.
Maze boundary(Grid grid) {
    Maze maze(grid);
    repair_maze(maze);
    return maze;
}

GoalRegion region(const Grid& grid, const std::vector<std::pair<int, int>>& cells) {
    GoalRegion goal;
    for (const auto& [x, y] : cells) goal.add(grid.cell_at(x, y));
    return goal;
}

// One corridor column by column: up column 0, down column 1, and so on, each column open
// to the next at its far end.
Maze serpentine(Grid grid, const std::vector<std::pair<int, int>>& goal) {
    Maze maze = boundary(grid);
    for (int x = 0; x + 1 < grid.width; ++x)
        for (int y = 0; y < grid.height; ++y)
            if (y != (x % 2 == 0 ? grid.height - 1 : 0)) set_wall(maze, x, y, WALL_EAST);
    maze.set_goal(region(grid, goal));
    return maze;
}

// An open field, the start walled to the east, and a 3 x 3 goal at (15, 2) to (17, 4)
// walled all round but for the west side of (15, 3).
Maze boxed_goal() {
    const Grid grid{21, 21};
    Maze maze = boundary(grid);
    set_wall(maze, 0, 0, WALL_EAST);
    for (int i = 0; i < 3; ++i) {
        if (i != 1) set_wall(maze, 15, 2 + i, WALL_WEST);
        set_wall(maze, 17, 2 + i, WALL_EAST);
        set_wall(maze, 15 + i, 2, WALL_SOUTH);
        set_wall(maze, 15 + i, 4, WALL_NORTH);
    }
    std::vector<std::pair<int, int>> goal;
    for (int x = 15; x <= 17; ++x)
        for (int y = 2; y <= 4; ++y) goal.emplace_back(x, y);
    maze.set_goal(region(grid, goal));
    return maze;
}

struct Fixture {
    const char* file;
    Maze maze;
    int goal_moves, entrances;
    bool sound;
};

std::vector<Fixture> fixtures() {
    Maze single = boundary(Grid{1, 1});
    return {
        // The only cell is the start and the centre goal; it cannot open to the north.
        {"size_1x1.txt", single, 0, 0, false},
        {"size_5x5.txt", serpentine(Grid{5, 5}, {{4, 4}}), 24, 1, true},
        {"size_21x21.txt", boxed_goal(), 18, 1, true},
        {"size_32x32.txt", serpentine(Grid{32, 32}, {{31, 0}, {31, 1}}), 32 * 32 - 2, 1, true},
        {"size_64x64.txt", serpentine(Grid{64, 64}, {{63, 0}, {63, 1}}), 64 * 64 - 2, 1, true},
    };
}

// What a maze read back from a form is: the same walls, and the centre for a goal where the
// form holds none.
Maze as_read_from(MazeFormat format, Maze maze) {
    if (!form_holds_goal(format, maze)) maze.set_goal(GoalRegion::centre(maze.grid()));
    return maze;
}

// Each form the maze can be written in reads back as the maze, the goal as the form keeps it.
void expect_round_trips(const Maze& maze) {
    const MazeRead text = read_maze_bytes(format_text_maze(maze), "text");
    ASSERT_FALSE(text.error) << error_message(*text.error);
    EXPECT_EQ(text.format, MazeFormat::text);
    EXPECT_TRUE(same_maze(text.maze, maze));
    EXPECT_EQ(format_text_maze(text.maze), format_text_maze(maze));

    const MazeRead cells = read_maze_bytes(format_cell_list(maze), "cells");
    ASSERT_FALSE(cells.error) << error_message(*cells.error);
    EXPECT_EQ(cells.format, MazeFormat::cell_list);
    EXPECT_TRUE(same_maze(cells.maze, as_read_from(MazeFormat::cell_list, maze)));

    const std::optional<std::string> binary = format_binary_maze(maze);
    EXPECT_EQ(binary.has_value(), maze.grid() == PROGRAM_GRID);
    if (!binary) return;
    const MazeRead back = read_maze_bytes(*binary, "binary");
    ASSERT_FALSE(back.error) << error_message(*back.error);
    EXPECT_TRUE(same_maze(back.maze, as_read_from(MazeFormat::binary, maze)));
}

} // namespace

TEST(FormatsSizes, FixturesReadAsTheyAreDrawn) {
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.file);
        const MazeRead read = read_maze_bytes(fixture(f.file), f.file);
        ASSERT_FALSE(read.error) << error_message(*read.error);
        EXPECT_EQ(read.format, MazeFormat::text);
        EXPECT_EQ(read.maze.grid(), f.maze.grid());
        EXPECT_EQ(read.maze.goal().cells(), f.maze.goal().cells());
        EXPECT_TRUE(same_maze(read.maze, f.maze));
        const MazeCheck check = check_maze(read.maze);
        EXPECT_EQ(check.goal_moves, f.goal_moves);
        EXPECT_EQ(check.goal_entrances, f.entrances);
        EXPECT_EQ(maze_is_sound(check), f.sound) << testing::PrintToString(maze_faults(check));
        expect_round_trips(read.maze);
    }
    // The 32 x 32 fixture is drawn as the text form writes it.
    const MazeRead half = read_maze_bytes(fixture("size_32x32.txt"), "half");
    EXPECT_EQ(format_text_maze(half.maze), fixture("size_32x32.txt"));
}

TEST(FormatsSizes, CellListIsAsLargeAsItsCellsAndHasTheCentreGoal) {
    // The 5 x 5 corridor listed row by row: the same walls; its goal the centre cell.
    const MazeRead read = read_maze_bytes(fixture("size_5x5.num"), "size_5x5.num");
    ASSERT_FALSE(read.error) << error_message(*read.error);
    EXPECT_EQ(read.format, MazeFormat::cell_list);
    const Maze drawn = serpentine(Grid{5, 5}, {{2, 2}});
    EXPECT_TRUE(same_maze(read.maze, drawn));
    EXPECT_EQ(format_cell_list(drawn).substr(0, 24), "0 0 0 1 1 1\n0 1 0 1 0 1\n");

    // Sides of different lengths: 3 columns of 2 rows, and 1 x 64.
    const MazeRead wide = read_cell_list("2 1 1 1 0 0\n0 0 0 0 1 1\n1 0 0 0 1 0\n2 0 0 1 1 0\n"
                                         "0 1 1 0 0 1\n1 1 1 0 0 0\n",
                                         "wide");
    ASSERT_FALSE(wide.error) << error_message(*wide.error);
    EXPECT_TRUE(same_maze(wide.maze, boundary(Grid{3, 2})));
    std::string column;
    for (int y = 0; y < 64; ++y)
        column += "0 " + std::to_string(y) + (y == 63 ? " 1" : " 0") + " 1" +
                  (y == 0 ? " 1" : " 0") + " 1\n";
    const MazeRead tall = read_cell_list(column, "tall");
    ASSERT_FALSE(tall.error) << error_message(*tall.error);
    EXPECT_TRUE(same_maze(tall.maze, boundary(Grid{1, 64})));
    EXPECT_EQ(tall.maze.goal().cells(), (std::vector<Cell>{31, 32}));
}

TEST(FormatsSizes, TextMarksAndShapes) {
    // The 8 x 8 fixture marks the four centre cells.
    const MazeRead eight = read_maze_bytes(fixture("eight_by_eight.txt"), "eight");
    ASSERT_FALSE(eight.error) << error_message(*eight.error);
    EXPECT_EQ(eight.maze.grid(), (Grid{8, 8}));
    EXPECT_EQ(eight.maze.goal().cells(), GoalRegion::centre(Grid{8, 8}).cells());

    // 16 columns of 17 rows, the marks where the 16 x 16 centre would be: rows 8 and 9 of 17.
    const MazeRead tall = read_maze_bytes(fixture("tall.txt"), "tall");
    ASSERT_FALSE(tall.error) << error_message(*tall.error);
    const Grid grid{16, 17};
    EXPECT_EQ(tall.maze.grid(), grid);
    EXPECT_EQ(tall.maze.goal().cells(), region(grid, {{7, 8}, {7, 9}, {8, 8}, {8, 9}}).cells());
    EXPECT_NE(tall.maze.goal().cells(), GoalRegion::centre(grid).cells());

    // 'G' anywhere in a cell's width marks it; 'S' is taken wherever it stands.
    const MazeRead marked = read_maze_bytes("+---+---+\n"
                                            "|  G  S |\n"
                                            "+   +   +\n"
                                            "|S      |\n"
                                            "+---+---+\n",
                                            "marked");
    ASSERT_FALSE(marked.error) << error_message(*marked.error);
    Maze two = boundary(Grid{2, 2});
    two.set_goal(region(Grid{2, 2}, {{0, 1}}));
    EXPECT_TRUE(same_maze(marked.maze, two));
}

TEST(FormatsSizes, SizesPastSixtyFourAndBrokenGridsAreRefused) {
    const std::string row65 = "o" + [] {
        std::string s;
        for (int i = 0; i < 65; ++i) s += "---o";
        return s;
    }();
    std::string tall = "o---o\n";
    for (int y = 0; y < 65; ++y) tall += "|   |\no---o\n";
    const struct {
        const char* name;
        std::string text;
        int line;
        const char* what;
    } cases[] = {
        {"65 columns", row65 + "\n", 1, "the north border spans 65 columns; a maze has 1 to 64"},
        {"65 rows", tall, 130, "the grid goes on past 64 rows; a maze has 1 to 64"},
        {"border alone", "o---o---o\n", 1, "truncated grid: it ends after line 1"},
        {"no south border", "o---o\n|   |\n", 2, "truncated grid: it ends after line 2"},
        {"bad south border", "o---o\n|   |\n#---o\n", 3,
         "'#' at column 1 where a post ('o' or '+') belongs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MazeRead read = read_maze_bytes(c.text, c.name);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->line, c.line);
        EXPECT_NE(read.error->what.find(c.what), std::string::npos) << read.error->what;
    }
    // 64 of each is the largest maze.
    std::string border = "o", open = "o";
    for (int i = 0; i < 64; ++i) border += "---o", open += "   o";
    const std::string cells = "|" + std::string(4 * 64 - 1, ' ') + "|\n";
    std::string text = border + "\n";
    for (int y = 0; y < 64; ++y) text += cells + (y == 63 ? border : open) + "\n";
    const MazeRead read = read_maze_bytes(text, "largest");
    ASSERT_FALSE(read.error) << error_message(*read.error);
    EXPECT_TRUE(same_maze(read.maze, boundary(Grid{64, 64})));
}

TEST(FormatsSizes, HalfSizeContestMazesReadCheckAndConvert) {
    const fs::path dir = test::shared_half_mazes_dir();
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no half-size mazes beside the project";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = test::read_file(file.string());
        const MazeRead read = read_maze_bytes(bytes, file.string());
        ASSERT_FALSE(read.error) << error_message(*read.error);
        // Every cell marked 'G' is in the goal, and nothing else.
        EXPECT_EQ(read.maze.goal().size(), std::count(bytes.begin(), bytes.end(), 'G'));
        const MazeCheck check = check_maze(read.maze);
        EXPECT_TRUE(maze_is_sound(check)) << testing::PrintToString(maze_faults(check));
        EXPECT_GE(check.goal_entrances, 1);
        expect_round_trips(read.maze);
    }
}
