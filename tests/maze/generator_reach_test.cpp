// Mazes generated from the base maze GENMAZE.DAT of the run folder: the goal can be
// reached from the start in every one of them, over a thousand seeds and five
// junction counts, and they are mazes, not open fields.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_generator.h"
#include "support/test_support.h"

namespace {

bool goal_reached(const Maze& maze) {
    std::array<bool, 256> seen{};
    std::vector<int> queue = {START_CELL};
    seen[START_CELL] = true;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int c = queue[next];
        if (is_goal_cell(static_cast<std::uint8_t>(c))) return true;
        const std::array<std::pair<std::uint8_t, int>, 4> moves = {
            {{WALL_NORTH, 1}, {WALL_EAST, 16}, {WALL_SOUTH, -1}, {WALL_WEST, -16}}};
        for (const auto& [side, step] : moves)
            if (!(maze[c] & side) && !seen[c + step]) {
                seen[c + step] = true;
                queue.push_back(c + step);
            }
    }
    return false;
}

int interior_walls(const Maze& maze) {
    int n = 0;
    for (int c = 0; c < 256; ++c) {
        n += c / 16 < 15 && (maze[c] & WALL_EAST);
        n += c % 16 < 15 && (maze[c] & WALL_NORTH);
    }
    return n;
}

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
            reached += goal_reached(maze);
            walls += interior_walls(maze);
        }
        EXPECT_EQ(reached, 1000) << count << " junctions";
        // Of the 480 interior walls, a fair part stands however many junctions open.
        EXPECT_GT(walls / 1000, 180) << count << " junctions";
    }
}

} // namespace
