// The flood-fill mouse of the tests on mazes of other sizes with goals off the centre: it
// sizes itself from mazeWidth and mazeHeight, asks goalCells, and its runs end in that
// region, hosted as quorvan-sim hosts it.
#include <gtest/gtest.h>

#include "hosted/mouse_host.h"
#include "support/carved_maze.h"

namespace {

struct Case {
    test::CarvedMaze maze;
    const char* name;
};

} // namespace

TEST(SizedSolve, FloodFillReachesGoalsOffTheCentre) {
    const Case cases[] = {
        {{{5, 5}, 3, 10, {{3, 1}}}, "5 x 5, one goal cell"},
        {{{21, 21}, 5, 20, {{14, 3}, {15, 3}, {14, 4}, {15, 4}}}, "21 x 21"},
        {{{32, 32}, 7, 25, {{24, 20}, {25, 20}, {26, 20}, {24, 21}, {25, 21}, {26, 21}}},
         "32 x 32, six goal cells"},
        {{{64, 64}, 11, 40, {{50, 10}, {51, 10}, {50, 11}, {51, 11}}}, "64 x 64"},
        {{{7, 3}, 13, 0, {{6, 2}}}, "7 x 3 without loops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Maze maze = test::carved_maze(c.maze);
        const int fewest = test::fewest_moves_to_goal(maze);
        ASSERT_GT(fewest, 0);
        hosted::HostOptions options;
        options.words = {QUORVAN_PYTHON3,
                         std::string(QUORVAN_SOURCE_DIR) + "/tests/hosted/mice/flood_fill.py",
                         "--goal-cells"};
        options.maze_name = c.name;
        hosted::MouseHost host(maze, options);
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
        EXPECT_LT(hosted::stat_value(session.stats(), hosted::Stat::score), hosted::UNSOLVED_SCORE);
    }
}

TEST(SizedSolve, OneCellMazeStartsInItsGoal) {
    Maze maze(Grid{1, 1});
    repair_maze(maze);
    hosted::HostOptions options;
    options.words = {QUORVAN_PYTHON3,
                     std::string(QUORVAN_SOURCE_DIR) + "/tests/hosted/mice/flood_fill.py",
                     "--goal-cells"};
    options.maze_name = "one cell";
    hosted::MouseHost host(maze, options);
    std::string why;
    ASSERT_TRUE(host.start(why)) << why;
    host.run();
    EXPECT_EQ(host.end(), "exit 0");
    EXPECT_EQ(host.session().motions(), 0);
    EXPECT_EQ(host.session().goal_reached_at(), 0);
    EXPECT_EQ(host.session().goal(), std::vector<Cell>{START_CELL});
}
