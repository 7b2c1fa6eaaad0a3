// The soundness check: each fault found, counted, located and named.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "maze/maze_check.h"
#include "maze/maze_formats.h"

namespace {

// The spiral fixture: one corridor from the start into the goal, 252 moves long.
Maze spiral() {
    std::ifstream in(std::string(QUORVAN_SOURCE_DIR) + "/tests/maze/fixtures/spiral.txt");
    std::ostringstream text;
    text << in.rdbuf();
    const MazeRead read = read_text_maze(text.str(), "spiral.txt");
    EXPECT_FALSE(read.error);
    return read.maze;
}

// Only the boundary walls, and the start cell closed to the east as contest rules want.
Maze open_field() {
    Maze maze{};
    for (int i = 0; i < 16; ++i) {
        maze[i] |= WALL_WEST;
        maze[16 * 15 + i] |= WALL_EAST;
        maze[16 * i] |= WALL_SOUTH;
        maze[16 * i + 15] |= WALL_NORTH;
    }
    maze[0x00] |= WALL_EAST;
    maze[0x10] |= WALL_WEST;
    return maze;
}

} // namespace

TEST(FormatsCheck, SoundMazesPassWithTheirShortestRoute) {
    const MazeCheck spiral_check = check_maze(spiral());
    EXPECT_TRUE(maze_is_sound(spiral_check));
    EXPECT_TRUE(maze_faults(spiral_check).empty());
    EXPECT_EQ(spiral_check.goal_moves, 252);

    // Up column 1 and along to (7, 7): 1 + 6 + 7 moves.
    const MazeCheck field = check_maze(open_field());
    EXPECT_TRUE(maze_is_sound(field));
    EXPECT_EQ(field.goal_moves, 14);
}

TEST(FormatsCheck, EachFaultIsNamedWithItsFirstPlace) {
    const struct {
        const char* name;
        std::function<void(Maze&)> spoil;
        std::vector<std::string> faults;
    } cases[] = {
        {"high bits",
         [](Maze& m) {
             m[0x35] |= 0x10;
             m[0x90] |= 0x80;
         },
         {"bits above the four wall bits in 2 cells (first (3, 5))"}},
        {"open boundary",
         [](Maze& m) { m[0x05] &= ~WALL_WEST; },
         {"boundary open on 1 side (first west of (0, 5))"}},
        {"one-sided wall",
         [](Maze& m) { m[0x05] &= ~WALL_EAST; },
         {"1 wall recorded in only one of the two cells (first between (0, 5) and (1, 5))"}},
        {"blocked corridor",
         [](Maze& m) {
             m[0x05] |= WALL_NORTH;
             m[0x06] |= WALL_SOUTH;
         },
         {"goal not reachable from the start"}},
        {"start open east",
         [](Maze& m) {
             m[0x00] &= ~WALL_EAST;
             m[0x10] &= ~WALL_WEST;
         },
         {"start cell not open only to the north (open to the east)"}},
        {"start closed",
         [](Maze& m) {
             m[0x00] |= WALL_NORTH;
             m[0x01] |= WALL_SOUTH;
         },
         {"goal not reachable from the start",
          "start cell not open only to the north (closed to the north)"}},
    };
    for (const auto& c : cases) {
        Maze maze = spiral();
        c.spoil(maze);
        const MazeCheck check = check_maze(maze);
        EXPECT_FALSE(maze_is_sound(check)) << c.name;
        EXPECT_EQ(maze_faults(check), c.faults) << c.name;
    }
}

TEST(FormatsCheck, EmptyBytesShowEveryFaultCounted) {
    Maze maze{};
    maze[0xFF] = 0xF3; // north and east walls, and bits above them
    const MazeCheck check = check_maze(maze);
    EXPECT_EQ(check.high_bits.count, 1);
    EXPECT_EQ(check.high_bits.first_cell, 0xFF);
    EXPECT_EQ(check.open_boundary.count, 62); // 64 boundary sides less the two of (15, 15)
    EXPECT_EQ(check.open_boundary.first_cell, 0x00);
    EXPECT_EQ(check.open_boundary.first_side, WALL_SOUTH);
    EXPECT_EQ(check.disagreeing_walls.count, 0);
    EXPECT_EQ(check.goal_moves, 14); // no walls at all: the straight way to (7, 7)
    const std::vector<std::string> faults = maze_faults(check);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[2], "start cell not open only to the north (open to the east, south, west)");
}

TEST(FormatsCheck, GoalReachedOnlyWhereBothCellsAreOpen) {
    // Walls recorded by one cell still block the way, in either direction.
    Maze maze = open_field();
    for (int y = 0; y < 16; ++y) maze[16 * 3 + y] |= WALL_EAST; // x 3 | x 4, west side only
    MazeCheck check = check_maze(maze);
    EXPECT_EQ(check.goal_moves, -1);
    EXPECT_EQ(check.disagreeing_walls.count, 16);

    maze = open_field();
    for (int y = 0; y < 16; ++y) maze[16 * 4 + y] |= WALL_WEST; // the same wall, east side only
    check = check_maze(maze);
    EXPECT_EQ(check.goal_moves, -1);
    EXPECT_EQ(check.disagreeing_walls.first_cell, 0x30);
}
