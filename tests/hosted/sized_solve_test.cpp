// The flood-fill mouse of the tests on mazes of other sizes with goals off the centre: it
// sizes itself from mazeWidth and mazeHeight, asks goalCells, and its runs end in that
// region, hosted as quorvan-sim hosts it. The fixtures of tests/maze/fixtures up to 32 x 32
// (the 64 x 64 one is a serpentine of 4096 cells: too long a walk for this mouse in a
// test), and carved mazes with loops up to 64 x 64.
#include <gtest/gtest.h>

#include "hosted/mouse_host.h"
#include "maze/maze_formats.h"
#include "support/carved_maze.h"
#include "support/mazes.h"

namespace {

hosted::HostOptions flood_fill_options(const std::string& name) {
    hosted::HostOptions options;
    options.words = {QUORVAN_PYTHON3,
                     std::string(QUORVAN_SOURCE_DIR) + "/tests/hosted/mice/flood_fill.py",
                     "--goal-cells"};
    options.maze_name = name;
    return options;
}

Maze fixture_maze(const std::string& name) {
    MazeRead read = read_maze_bytes(test::maze_fixture(name), name);
    EXPECT_FALSE(read.error) << name;
    repair_maze(read.maze);
    return read.maze;
}

} // namespace

TEST(SizedSolve, FloodFillReachesGoalsOffTheCentre) {
    const std::pair<Maze, std::string> mazes[] = {
        {fixture_maze("size_5x5.txt"), "size_5x5.txt"},
        {fixture_maze("size_21x21.txt"), "size_21x21.txt"},
        {fixture_maze("size_32x32.txt"), "size_32x32.txt"},
        {test::carved_maze({{5, 5}, 3, 10, {{3, 1}}}), "carved 5 x 5, one goal cell"},
        {test::carved_maze({{21, 21}, 5, 20, {{14, 3}, {15, 3}, {14, 4}, {15, 4}}}),
         "carved 21 x 21"},
        {test::carved_maze(
             {{32, 32}, 7, 25, {{24, 20}, {25, 20}, {26, 20}, {24, 21}, {25, 21}, {26, 21}}}),
         "carved 32 x 32, six goal cells"},
        {test::carved_maze({{64, 64}, 11, 40, {{50, 10}, {51, 10}, {50, 11}, {51, 11}}}),
         "carved 64 x 64"},
        {test::carved_maze({{7, 3}, 13, 0, {{6, 2}}}), "carved 7 x 3 without loops"},
    };
    for (const auto& [maze, name] : mazes) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(maze.goal().cells() == GoalRegion::centre(maze.grid()).cells());
        const int fewest = test::fewest_moves_to_goal(maze);
        ASSERT_GT(fewest, 0);
        hosted::MouseHost host(maze, flood_fill_options(name));
        std::string why;
        ASSERT_TRUE(host.start(why)) << why;
        host.run();
        const hosted::Session& session = host.session();
        // It exits only after its three legs: to the goal, back, and to the goal again.
        EXPECT_EQ(host.end(), "exit 0");
        EXPECT_TRUE(maze.is_goal(hosted::cell_of(maze.grid(), session.pose())));
        EXPECT_GT(session.goal_reached_at(), 0);
        // A run from the start ended in the region, no shorter than the maze allows.
        ASSERT_GE(session.stats().best.turns, 0);
        EXPECT_GE(session.stats().best.distance, 2 * fewest);
    }
}

TEST(SizedSolve, OneCellMazeStartsInItsGoal) {
    const Maze maze = fixture_maze("size_1x1.txt");
    ASSERT_EQ(maze.grid(), (Grid{1, 1}));
    hosted::MouseHost host(maze, flood_fill_options("size_1x1.txt"));
    std::string why;
    ASSERT_TRUE(host.start(why)) << why;
    host.run();
    EXPECT_EQ(host.end(), "exit 0");
    EXPECT_EQ(host.session().motions(), 0);
    EXPECT_EQ(host.session().goal_reached_at(), 0);
    EXPECT_EQ(host.session().goal(), std::vector<Cell>{START_CELL});
}
