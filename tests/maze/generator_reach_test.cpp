// Mazes generated from the base maze GENMAZE.DAT of the run folder: the goal can be
// reached from the start in every one of them, over a thousand seeds and five
// junction counts, and they are mazes, not open fields.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_check.h"
#include "maze/maze_generator.h"
#include "screens/current_maze.h"
#include "support/test_support.h"

namespace {

TEST(GeneratedMazes, GoalReachableFromTheStartForEverySeedAndCount) {
    Maze base{};
    test::boot("");
    load_maze_data(test::run_dir() + "/GENMAZE.DAT", base, "no GENMAZE.DAT");
    EXPECT_EQ(base[START_CELL], WALL_EAST | WALL_SOUTH | WALL_WEST); // open to the north only
    for (const int count : {10, 25, 50, 75, 100}) {
        int reached = 0;
        long walls = 0;
        for (std::uint32_t seed = 0; seed < 1000; ++seed) {
            const Maze maze = generate_walls(seed, count, base);
            reached += goal_moves(maze) >= 0;
            walls += interior_walls(maze);
        }
        EXPECT_EQ(reached, 1000) << count << " junctions";
        // Of the 480 interior walls, a fair part stands however many junctions open.
        EXPECT_GT(walls / 1000, 180) << count << " junctions";
    }
}

} // namespace
