// The maze at sizes other than 16 x 16: cell numbers, the centre goal, walls, repair, check
// and the shortest route over a grid whose sides differ.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_check.h"
#include "maze/shortest_route.h"

namespace {

// Checks the maze model on small grids, mostly with unequal sides, where mixing up width and
// height gives a wrong cell. Coordinates written by hand become cell numbers through cells_at,
// which keeps their order, and most wall tests start from open_maze, whose only walls are the
// boundary that repair_maze closes. Walls and goals are then changed and the results of the check,
// the route search and the goal description compared with values worked out by hand.
std::vector<Cell> cells_at(const Grid& grid, const std::vector<std::pair<int, int>>& xy) {
    std::vector<Cell> cells;
    for (const auto& [x, y] : xy) cells.push_back(grid.cell_at(x, y));
    return cells;
}

// Only the closed boundary.
Maze open_maze(Grid grid) {
    Maze maze(grid);
    repair_maze(maze);
    return maze;
}

// A cell's number is x * height + y. With height 3, (4, 2) is 4 * 3 + 2 = 14, and back again 14 /
// 3 = 4 and 14 % 3 = 2.
TEST(MazeSizes, CellsNumberColumnByColumn) {
    const Grid grid{5, 3};
    EXPECT_EQ(grid.cell_at(0, 2), 2);
    EXPECT_EQ(grid.cell_at(1, 0), 3);
    EXPECT_EQ(grid.cell_at(4, 2), 14);
    EXPECT_EQ(grid.cell_x(14), 4);
    EXPECT_EQ(grid.cell_y(14), 2);
    EXPECT_EQ(grid.neighbour(grid.cell_at(2, 1), Heading::east), grid.cell_at(3, 1));
    EXPECT_EQ(grid.neighbour(grid.cell_at(2, 1), Heading::north), grid.cell_at(2, 2));
    EXPECT_TRUE(grid.inside_after(grid.cell_at(3, 2), Heading::east));
    EXPECT_FALSE(grid.inside_after(grid.cell_at(4, 1), Heading::east));
    EXPECT_FALSE(grid.inside_after(grid.cell_at(1, 2), Heading::north)); // the top row
    // Cells 5 and 6 have consecutive numbers but lie in different columns, so a difference of 1
    // alone must not count as a move north.
    EXPECT_EQ(grid.heading_of_move(grid.cell_at(1, 2), grid.cell_at(2, 0)), Heading::none);
    EXPECT_EQ(grid.heading_of_move(grid.cell_at(1, 2), grid.cell_at(0, 2)), Heading::west);
    // The cell above the top of one column is not the foot of the next.
    EXPECT_EQ(grid.heading_of_move(grid.cell_at(0, 2), grid.cell_at(1, 0)), Heading::none);
}

// A side of n covers (n - 1) / 2 to n / 2: 4 gives 1 and 2, 7 gives 3 alone, so a 4 x 7 grid has
// the two goal cells (1, 3) and (2, 3). The expected cells are listed in rising cell number, as
// the comparison is of ordered lists.
TEST(MazeSizes, CentreGoalIsTwoCellsWideOnEvenSidesAndOneOnOdd) {
    const struct {
        Grid grid;
        std::vector<std::pair<int, int>> goal;
    } cases[] = {
        {{16, 16}, {{7, 7}, {7, 8}, {8, 7}, {8, 8}}},
        {{1, 1}, {{0, 0}}},
        {{5, 5}, {{2, 2}}},
        {{21, 21}, {{10, 10}}},
        {{32, 32}, {{15, 15}, {15, 16}, {16, 15}, {16, 16}}},
        {{4, 7}, {{1, 3}, {2, 3}}},
        {{64, 1}, {{31, 0}, {32, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid.width << " x " << c.grid.height);
        EXPECT_EQ(GoalRegion::centre(c.grid).cells(), cells_at(c.grid, c.goal));
        EXPECT_EQ(Maze(c.grid).goal().cells(), cells_at(c.grid, c.goal));
    }
    // A maze made without a grid must keep the fixed 16 x 16 goal, GOAL_CELLS, in the same order.
    const std::vector<Cell> program(GOAL_CELLS.begin(), GOAL_CELLS.end());
    EXPECT_EQ(Maze{}.goal().cells(), program);
    EXPECT_TRUE(Maze{}.is_program_maze());
    EXPECT_FALSE(Maze(Grid{16, 15}).is_program_maze());
}

TEST(MazeSizes, GridsOutsideOneToSixtyFourAreRefused) {
    // Each side is tested at fault on its own, with the other in range, so a check of one side or
    // of the cell count alone would not pass.
    for (const Grid grid : {Grid{0, 5}, Grid{5, 0}, Grid{65, 64}, Grid{64, 65}, Grid{-1, 3}})
        EXPECT_THROW(Maze{grid}, std::invalid_argument) << grid.width << " x " << grid.height;
    EXPECT_NO_THROW(Maze(Grid{64, 64}));
}

TEST(MazeSizes, EqualityTakesTheGridAndTheGoal) {
    Maze a(Grid{8, 4}), b(Grid{8, 4});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Maze(Grid{4, 8})); // the same number of cells, no wall anywhere
    GoalRegion corner;
    corner.add(a.grid().cell_at(7, 3));
    b.set_goal(corner);
    EXPECT_NE(a, b);
    EXPECT_TRUE(b.is_goal(a.grid().cell_at(7, 3)));
    // The cell (3, 1) belongs to the centre goal of an 8 x 4 grid, so this shows that set_goal
    // replaces the old region and does not add to it.
    EXPECT_FALSE(b.is_goal(a.grid().cell_at(3, 1)));
    // A goal cell beyond the grid is not taken.
    corner.add(40);
    // An 8 x 4 maze has cells 0 to 31, so 40 is dropped and only cell 31, the corner, is left.
    b.set_goal(corner);
    EXPECT_EQ(b.goal().size(), 1);
}

TEST(MazeSizes, WallsReachTheRightNeighbourWhenTheSidesDiffer) {
    const Grid grid{3, 7};
    Maze maze = open_maze(grid);
    const Maze empty = maze;
    set_wall(maze, 1, 4, WALL_EAST);
    EXPECT_EQ(maze[grid.cell_at(1, 4)], WALL_EAST);
    // Column 2 is the last of three, so its east wall is the boundary; the west wall is the other
    // side of the one just set at (1, 4).
    EXPECT_EQ(maze[grid.cell_at(2, 4)], WALL_EAST | WALL_WEST);
    set_wall(maze, 1, 6, WALL_NORTH); // the boundary: nothing changes
    set_wall(maze, 2, 3, WALL_EAST);
    clear_wall(maze, 0, 5, WALL_WEST);
    toggle_wall(maze, 0, 5, WALL_NORTH);
    EXPECT_EQ(maze[grid.cell_at(0, 5)], WALL_WEST | WALL_NORTH);
    EXPECT_EQ(maze[grid.cell_at(0, 6)], WALL_WEST | WALL_NORTH | WALL_SOUTH);
    toggle_wall(maze, 0, 5, WALL_NORTH);
    // Takes away the wall set at (1, 4) from its other side. With the toggle undone and the
    // boundary calls without effect, the maze must equal the empty one again.
    clear_wall(maze, 2, 4, WALL_WEST);
    EXPECT_EQ(maze, empty);
}

TEST(MazeSizes, RepairClosesTheBoundaryOfItsOwnGrid) {
    for (const Grid grid : {Grid{1, 1}, Grid{64, 64}, Grid{2, 9}}) {
        SCOPED_TRACE(testing::Message() << grid.width << " x " << grid.height);
        Maze maze(grid);
        maze[grid.cell_at(grid.width - 1, 0)] = 0xF0 | WALL_WEST; // one-sided when wide
        EXPECT_TRUE(repair_maze(maze));
        const MazeCheck check = check_maze(maze);
        EXPECT_EQ(check.open_boundary.count, 0);
        EXPECT_EQ(check.high_bits.count, 0);
        EXPECT_EQ(check.disagreeing_walls.count, 0);
        // A second repair finds nothing to change and reports false, so the result of the first is
        // stable.
        EXPECT_FALSE(repair_maze(maze));
    }
    EXPECT_EQ(open_maze(Grid{1, 1})[0], WALL_NORTH | WALL_EAST | WALL_SOUTH | WALL_WEST);
}

TEST(MazeSizes, CheckAndRouteFindTheGoalRegionWhereverItLies) {
    // 6 x 4, open but for a wall east of column 2 in rows 0 to 2; the goal the north-east
    // corner cell and its west neighbour.
    const Grid grid{6, 4};
    Maze maze = open_maze(grid);
    // The wall leaves (2, 3) to (3, 3) as the only way east, which forces routes through the top
    // row.
    for (int y = 0; y < 3; ++y) set_wall(maze, 2, y, WALL_EAST);
    GoalRegion goal;
    goal.add(grid.cell_at(5, 3));
    goal.add(grid.cell_at(4, 3));
    maze.set_goal(goal);

    const MazeCheck check = check_maze(maze);
    EXPECT_EQ(check.goal_moves, 3 + 4); // north to row 3, east to (4, 3)
    EXPECT_EQ(check.goal_entrances, 3); // from (3, 3), (4, 2) and (5, 2)
    // An open grid leaves the start cell open to the east as well, so this one fault is expected
    // although the goal can be reached.
    EXPECT_EQ(maze_faults(check), (std::vector<std::string>{
                                      "start cell not open only to the north (open to the east)"}));

    const ShortestRoute route = find_shortest_route(maze);
    EXPECT_EQ(route.cells,
              cells_at(grid, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}));
    // Seven moves but only six counted as 1: the one that turns east into (1, 3) counts as
    // STEP_QUARTER_TURN.
    EXPECT_EQ(route.cost, 3 + STEP_QUARTER_TURN + 3);
    EXPECT_EQ(route_cost(route.cells, Heading::north, grid), route.cost);
    // In the program's grid those cell numbers are no route.
    EXPECT_EQ(route_cost(route.cells, Heading::north), -1);

    // Walled off: no route, no entrance; faults name cells in the maze's own grid.
    set_wall(maze, 3, 3, WALL_EAST);
    // With the wall east of (3, 3), these two close the remaining entrances counted above, from
    // (4, 2) and (5, 2).
    set_wall(maze, 4, 2, WALL_NORTH);
    set_wall(maze, 5, 2, WALL_NORTH);
    // The bit is cleared directly because clear_wall leaves the boundary as it is.
    maze[grid.cell_at(5, 1)] &= ~WALL_EAST;
    const MazeCheck closed = check_maze(maze);
    EXPECT_EQ(closed.goal_moves, -1);
    EXPECT_EQ(closed.goal_entrances, 0);
    EXPECT_EQ(find_shortest_route(maze).cost, -1);
    EXPECT_EQ(maze_faults(closed)[0], "boundary open on 1 side (first east of (5, 1))");
}

// A region that fills a rectangle is named by its two opposite corners; other shapes are listed
// cell by cell in rising cell number. So (3, 4), (4, 4), (3, 5), numbered 100, 132 and 101, come
// out with (3, 5) before (4, 4).
TEST(MazeSizes, GoalRegionInWords) {
    const Grid grid{32, 32};
    const struct {
        std::vector<std::pair<int, int>> cells;
        const char* words;
    } cases[] = {
        {{{16, 16}}, "(16, 16)"},
        {{{15, 15}, {15, 16}, {16, 15}, {16, 16}}, "(15, 15) to (16, 16)"},
        {{{3, 4}, {4, 4}, {3, 5}}, "(3, 4), (3, 5), (4, 4)"},
        {{{0, 31}, {31, 0}}, "(0, 31), (31, 0)"},
    };
    for (const auto& c : cases) {
        Maze maze(grid);
        GoalRegion goal;
        for (const Cell cell : cells_at(grid, c.cells)) goal.add(cell);
        maze.set_goal(goal);
        EXPECT_EQ(describe_goal_region(maze), c.words);
    }
    EXPECT_EQ(describe_goal_region(Maze{}), "(7, 7) to (8, 8)");
}

} // namespace
