// Contest-style mazes of any size: sound, one way into the goal, loops that defeat wall
// followers, a wall at every post, the same maze for the same seed.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "maze/contest_generator.h"
#include "maze/maze_check.h"
#include "maze/maze_formats.h"

namespace {

bool open_side(const Maze& maze, Cell cell, Heading side) {
    const Grid& grid = maze.grid();
    return grid.inside_after(cell, side) && !has_wall(maze, cell, side) &&
           !has_wall(maze, grid.neighbour(cell, side), opposite(side));
}

Heading turned(Heading heading, int quarter_turns) {
    return HEADINGS[(heading_index(heading) + quarter_turns + 4) % 4];
}

// Walks from the start facing north with one hand on the wall (left: -1, right: +1) until
// it stands in a goal cell or comes back to a place and heading it had; true if in the goal.
bool wall_follower_finds_goal(const Maze& maze, int hand) {
    std::set<std::pair<Cell, Heading>> seen;
    Cell cell = START_CELL;
    Heading heading = Heading::north;
    while (seen.emplace(cell, heading).second) {
        if (maze.is_goal(cell)) return true;
        for (int turn : {hand, 0, -hand, 2}) {
            const Heading side = turned(heading, turn);
            if (!open_side(maze, cell, side)) continue;
            heading = side;
            cell = maze.grid().neighbour(cell, side);
            break;
        }
    }
    return false;
}

// Whether any wall, the boundary counted, meets the post at the south-west corner of (x, y).
bool post_has_wall(const Maze& maze, int x, int y) {
    const Grid& grid = maze.grid();
    if (x == 0 || y == 0 || x == grid.width || y == grid.height) return true;
    const Cell ne = grid.cell_at(x, y), sw = grid.cell_at(x - 1, y - 1);
    return has_wall(maze, ne, Heading::west) || has_wall(maze, ne, Heading::south) ||
           has_wall(maze, sw, Heading::north) || has_wall(maze, sw, Heading::east);
}

bool post_inside_goal(const Maze& maze, int x, int y) {
    const Grid& grid = maze.grid();
    for (int cx : {x - 1, x})
        for (int cy : {y - 1, y})
            if (!grid.contains(cx, cy) || !maze.is_goal(grid.cell_at(cx, cy))) return false;
    return true;
}

int open_interior_sides(const Maze& maze) {
    int n = 0;
    for (Cell cell = 0; cell < maze.size(); ++cell)
        n += open_side(maze, cell, Heading::north) + open_side(maze, cell, Heading::east);
    return n;
}

} // namespace

TEST(ContestGenerator, EveryMazeIsSoundWithOneEntranceAndDefeatsWallFollowers) {
    for (const Grid grid : {Grid{5, 5}, Grid{16, 16}, Grid{21, 21}, Grid{32, 32}, Grid{64, 64},
                            Grid{7, 40}, Grid{64, 5}}) {
        for (std::uint64_t seed : {0ull, 1ull, 2ull, 77ull, 123456789ull, ~0ull}) {
            SCOPED_TRACE(testing::Message()
                         << grid.width << " x " << grid.height << " seed " << seed);
            const Maze maze = generate_contest_maze(grid, seed);
            ASSERT_EQ(maze.grid(), grid);
            EXPECT_EQ(maze.goal(), GoalRegion::centre(grid));
            const MazeCheck check = check_maze(maze);
            EXPECT_TRUE(maze_is_sound(check)) << testing::PrintToString(maze_faults(check));
            EXPECT_EQ(check.goal_entrances, 1);
            EXPECT_FALSE(wall_follower_finds_goal(maze, -1)) << format_text_maze(maze);
            EXPECT_FALSE(wall_follower_finds_goal(maze, +1)) << format_text_maze(maze);
            // More open sides than a tree of the cells has: loops.
            EXPECT_GE(open_interior_sides(maze), grid.cells());
            for (int x = 0; x <= grid.width; ++x) {
                for (int y = 0; y <= grid.height; ++y) {
                    if (post_inside_goal(maze, x, y)) continue;
                    EXPECT_TRUE(post_has_wall(maze, x, y)) << "post " << x << ", " << y;
                }
            }
        }
    }
}

TEST(ContestGenerator, WallFollowersFindAGoalOnTheirWall) {
    // One corridor up column 0, down column 1 and so on: both hands follow it to the end.
    Maze corridor(Grid{5, 5});
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 5; ++y)
            if (y != (x % 2 == 0 ? 4 : 0)) set_wall(corridor, x, y, WALL_EAST);
    repair_maze(corridor);
    GoalRegion end;
    end.add(corridor.grid().cell_at(4, 4));
    corridor.set_goal(end);
    EXPECT_TRUE(wall_follower_finds_goal(corridor, -1));
    EXPECT_TRUE(wall_follower_finds_goal(corridor, +1));
}

TEST(ContestGenerator, TheSeedDecidesTheMaze) {
    const Grid grid{32, 32};
    EXPECT_EQ(format_text_maze(generate_contest_maze(grid, 42)),
              format_text_maze(generate_contest_maze(grid, 42)));
    std::set<std::string> drawings;
    for (std::uint64_t seed = 0; seed < 20; ++seed)
        drawings.insert(format_text_maze(generate_contest_maze(grid, seed)));
    EXPECT_EQ(drawings.size(), 20u);
}

TEST(ContestGenerator, SidesUnderFiveAreRefused) {
    for (const Grid grid : {Grid{4, 16}, Grid{16, 4}, Grid{1, 1}, Grid{65, 16}}) {
        EXPECT_FALSE(contest_maze_fits(grid));
        EXPECT_THROW(generate_contest_maze(grid, 1), std::invalid_argument);
    }
    EXPECT_TRUE(contest_maze_fits(Grid{5, 64}));
}
