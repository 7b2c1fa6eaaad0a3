// Wall operations on the current maze and the repair of mazes read from files.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "maze/maze.h"
#include "screens/current_maze.h"

namespace {

// The walls every maze has: the closed boundary only.
Maze boundary_maze() {
    Maze maze{};
    // The zeroed maze has no walls at all; the repair adds the outer ones. Every test that starts
    // from this maze therefore relies on repair_maze closing the boundary.
    repair_maze(maze);
    return maze;
}

// Cells whose bytes differ between two mazes.
std::vector<int> changed_cells(const Maze& a, const Maze& b) {
    std::vector<int> cells;
    // Cells are collected in ascending order, so callers must list the cells they expect in that
    // order too.
    for (int c = 0; c < 256; ++c)
        if (a[c] != b[c]) cells.push_back(c);
    return cells;
}

TEST(MazeWalls, BoundaryMazeHasOnlyTheOuterWalls) {
    const Maze maze = boundary_maze();
    // The high hex digit of an index is x and the low one is y, so 0x0F is x 0, y 15: the
    // north-west corner.
    EXPECT_EQ(maze[0x00], WALL_SOUTH | WALL_WEST);
    EXPECT_EQ(maze[0x0F], WALL_NORTH | WALL_WEST);
    EXPECT_EQ(maze[0xF0], WALL_SOUTH | WALL_EAST);
    EXPECT_EQ(maze[0xFF], WALL_NORTH | WALL_EAST);
    EXPECT_EQ(maze[0x35], 0);
    EXPECT_EQ(maze[0x30], WALL_SOUTH);
}

struct WallCase {
    // The arguments of the call.
    int x, y, side;
    // The byte of the named cell, then that of its neighbour, which records the same wall as the
    // opposite side.
    int cell, bit, other_cell, other_bit;
};

TEST(MazeWalls, SetAndClearChangeBothSidesOfAWall) {
    // One step north adds 1 to the index and one step east adds 16, so the neighbours of 0x35 are
    // 0x36 and 0x45. The last two rows touch boundary cells, whose bytes already hold walls.
    const WallCase cases[] = {
        {3, 5, WALL_NORTH, 0x35, WALL_NORTH, 0x36, WALL_SOUTH},
        {3, 5, WALL_EAST, 0x35, WALL_EAST, 0x45, WALL_WEST},
        {3, 5, WALL_SOUTH, 0x35, WALL_SOUTH, 0x34, WALL_NORTH},
        {3, 5, WALL_WEST, 0x35, WALL_WEST, 0x25, WALL_EAST},
        {0, 0, WALL_NORTH, 0x00, WALL_NORTH, 0x01, WALL_SOUTH},
        {14, 15, WALL_EAST, 0xEF, WALL_EAST, 0xFF, WALL_WEST},
    };
    for (const WallCase& w : cases) {
        SCOPED_TRACE(testing::Message() << "x " << w.x << " y " << w.y << " side " << w.side);
        const Maze empty = boundary_maze();
        current_maze = empty;
        set_wall(w.x, w.y, w.side);
        // The smaller index comes first to match changed_cells: the west wall of 0x35 gives 0x25,
        // 0x35.
        EXPECT_EQ(
            changed_cells(empty, current_maze),
            (std::vector<int>{std::min(w.cell, w.other_cell), std::max(w.cell, w.other_cell)}));
        // The new bit must join those already there: 0x00 keeps its south and west walls when it
        // gains a north one.
        EXPECT_EQ(current_maze[w.cell], empty[w.cell] | w.bit);
        EXPECT_EQ(current_maze[w.other_cell], empty[w.other_cell] | w.other_bit);
        set_wall(w.x, w.y, w.side); // repeating is harmless
        EXPECT_EQ(changed_cells(empty, current_maze).size(), 2u);
        clear_wall(w.x, w.y, w.side);
        EXPECT_EQ(current_maze, empty);
    }
}

TEST(MazeWalls, NorthWallIsClearedFromTheCellAbove) {
    const Maze empty = boundary_maze();
    current_maze = empty;
    set_wall(3, 5, WALL_NORTH);
    EXPECT_EQ(current_maze[0x35], WALL_NORTH);
    EXPECT_EQ(current_maze[0x36], WALL_SOUTH);
    // The south side of (3, 6) is the same wall as the north side of (3, 5), so clearing it must
    // empty both bytes.
    clear_wall(3, 6, WALL_SOUTH);
    EXPECT_EQ(current_maze, empty);
}

TEST(MazeWalls, BoundarySidesAndBadArgumentsChangeNothing) {
    Maze full;
    // Clearing starts from a maze with every wall, where a wall wrongly removed would show.
    full.fill(0x0F);
    const Maze empty = boundary_maze();
    struct Call {
        void (*operation)(int, int, int);
        int x, y, side;
        const Maze* start;
    };
    // Side 3 has two bits set, 0 has none and 16 lies above the four wall bits. The last three
    // calls name cells outside the maze by the side that faces into it, so a valid neighbour is
    // not enough.
    const Call calls[] = {
        {set_wall, 15, 4, WALL_EAST, &empty},  {clear_wall, 0, 9, WALL_WEST, &full},
        {clear_wall, 3, 0, WALL_SOUTH, &full}, {clear_wall, 3, 15, WALL_NORTH, &full},
        {set_wall, 3, 5, 3, &empty},           {set_wall, 3, 5, 0, &empty},
        {clear_wall, 3, 5, 16, &full},         {set_wall, 16, 5, WALL_WEST, &empty},
        {set_wall, -1, 5, WALL_EAST, &empty},  {set_wall, 5, 16, WALL_SOUTH, &empty},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(testing::Message() << call.x << "," << call.y << " side " << call.side);
        current_maze = *call.start;
        call.operation(call.x, call.y, call.side);
        EXPECT_EQ(current_maze, *call.start);
    }
}

TEST(MazeWalls, ToggleFlipsBothBytesAndTwiceRestores) {
    Maze start = boundary_maze();
    start[0x44] |= WALL_NORTH; // a one-sided wall: toggling still flips both bytes
    current_maze = start;
    toggle_wall(4, 4, WALL_NORTH);
    // The lone north bit of 0x44 goes out while the missing south bit of 0x45 comes on: each byte
    // is flipped by itself, not set to match the other.
    EXPECT_EQ(current_maze[0x44], 0);
    EXPECT_EQ(current_maze[0x45], WALL_SOUTH);
    toggle_wall(4, 4, WALL_EAST);
    EXPECT_EQ(current_maze[0x44], WALL_EAST);
    EXPECT_EQ(current_maze[0x54], WALL_WEST);
    toggle_wall(4, 4, WALL_EAST);
    toggle_wall(4, 4, WALL_NORTH);
    EXPECT_EQ(current_maze, start);
    // These two walls share the corner cell 0xFF, whose boundary bits must survive both pairs of
    // toggles.
    toggle_wall(14, 15, WALL_EAST);
    toggle_wall(15, 14, WALL_NORTH);
    toggle_wall(15, 14, WALL_NORTH);
    toggle_wall(14, 15, WALL_EAST);
    EXPECT_EQ(current_maze, start);
}

TEST(MazeWalls, GoalCellsAreTheFourCentreCells) {
    int goals = 0;
    // Each true result adds 1, so a total of four rules out any goal cell besides those named
    // below.
    for (int c = 0; c < 256; ++c) goals += is_goal_cell(static_cast<std::uint8_t>(c));
    EXPECT_EQ(goals, 4);
    EXPECT_TRUE(is_goal_cell(0x77) && is_goal_cell(0x78) && is_goal_cell(0x87) &&
                is_goal_cell(0x88));
    EXPECT_FALSE(is_goal_cell(START_CELL));
}

TEST(MazeRepair, ConsistentMazeIsLeftAlone) {
    current_maze = boundary_maze();
    set_wall(3, 5, WALL_NORTH);
    set_wall(7, 7, WALL_EAST);
    Maze maze = current_maze;
    // False means that nothing had to be changed; set_wall has already written both sides of each
    // wall.
    EXPECT_FALSE(repair_maze(maze));
    EXPECT_EQ(maze, current_maze);
}

TEST(MazeRepair, FixesStrayBitsOneSidedWallsAndTheBoundary) {
    struct Fault {
        const char* what;
        int cell;
        std::uint8_t value;
        int fixed_cell; // the cell the repair must change besides the faulty one, or -1
        std::uint8_t fixed_value;
        // What the faulty cell itself must hold after the repair.
        std::uint8_t cell_after;
    };
    // A one-sided wall is completed, not removed: east alone in 0x34 gives 0x44 a west wall. The
    // "all bits" row has -1 because four neighbours change, which the end of the test checks.
    const Fault faults[] = {
        {"upper bits", 0x35, 0xF0 | WALL_NORTH, 0x36, WALL_SOUTH, WALL_NORTH},
        {"all bits", 0x35, 0xFF, -1, 0, 0x0F},
        {"east only", 0x34, WALL_EAST, 0x44, WALL_WEST, WALL_EAST},
        {"west only", 0x44, WALL_WEST, 0x34, WALL_EAST, WALL_WEST},
        {"north only", 0x34, WALL_NORTH, 0x35, WALL_SOUTH, WALL_NORTH},
        {"south only", 0x35, WALL_SOUTH, 0x34, WALL_NORTH, WALL_SOUTH},
        {"open boundary", 0x00, 0x00, -1, 0, WALL_SOUTH | WALL_WEST},
        {"open corner", 0xFF, WALL_NORTH, -1, 0, WALL_NORTH | WALL_EAST},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        Maze maze = boundary_maze();
        // The whole byte is replaced, so a boundary cell also loses its outer walls here.
        maze[f.cell] = f.value;
        EXPECT_TRUE(repair_maze(maze));
        EXPECT_EQ(maze[f.cell], f.cell_after);
        if (f.fixed_cell >= 0) {
            EXPECT_EQ(maze[f.fixed_cell], f.fixed_value);
        }
        for (std::uint8_t walls : maze) EXPECT_LE(walls, 15);
        Maze again = maze;
        EXPECT_FALSE(repair_maze(again)); // the result is consistent
    }
    // "all bits" spreads to all four neighbours.
    Maze maze = boundary_maze();
    maze[0x35] = 0xFF;
    repair_maze(maze);
    EXPECT_EQ(maze[0x36], WALL_SOUTH);
    EXPECT_EQ(maze[0x34], WALL_NORTH);
    EXPECT_EQ(maze[0x45], WALL_WEST);
    EXPECT_EQ(maze[0x25], WALL_EAST);
}

} // namespace
