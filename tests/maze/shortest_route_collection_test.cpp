// The shortest route over the contest mazes, against a plain relaxation to a fixed point.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "maze/maze.h"
#include "maze/shortest_route.h"
#include "sim/planner.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Bellman-Ford over (cell, heading): every state relaxed until nothing changes.
int relaxed_cost(const Maze& maze) {
    // best[c][h] is the lowest cost found so far of standing in cell c after entering it by
    // HEADINGS[h], with INT_MAX for not reached. Heading is part of the state because the next
    // step's price depends on it.
    std::array<std::array<int, 4>, 256> best;
    for (auto& row : best) row.fill(INT_MAX);
    // Index 0 has to be north's place in HEADINGS, since route_cost below is charged from north.
    best[START_CELL][0] = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 0; c < 256; ++c) {
            for (int h = 0; h < 4; ++h) {
                // Skipping unreached states also keeps the sum below from overflowing INT_MAX.
                if (best[c][h] == INT_MAX) continue;
                for (int i = 0; i < 4; ++i) {
                    const Heading side = HEADINGS[i];
                    const auto cell = static_cast<Cell>(c);
                    if (side == opposite(HEADINGS[h]) || has_wall(maze, cell, side)) continue;
                    // Tested before neighbour(), whose result indexes both the maze and the table.
                    if (!inside_after(cell, side)) continue;
                    const Cell next = neighbour(cell, side);
                    // A wall recorded by only one of the two cells still blocks the passage.
                    if (has_wall(maze, next, opposite(side))) continue;
                    // Straight on costs 1 and a quarter turn with its step 3, so north, north,
                    // east from the start comes to 1 + 1 + 3 = 5.
                    const int step = best[c][h] + (i == h ? 1 : 3);
                    // Strictly less: an equal cost must not set changed, or the passes would never
                    // end.
                    if (step < best[next][i]) {
                        best[next][i] = step;
                        changed = true;
                    }
                }
            }
        }
    }
    int result = INT_MAX;
    for (std::uint8_t goal : GOAL_CELLS)
        for (int cost_in : best[goal]) result = std::min(result, cost_in);
    // -1 matches the cost find_shortest_route gives when there is no route.
    return result == INT_MAX ? -1 : result;
}

} // namespace

TEST(ShortestRouteCollection, CheapestRouteThroughEveryContestMaze) {
    const fs::path dir = test::shared_mazes_dir();
    if (!fs::is_directory(dir)) GTEST_SKIP() << test::no_shared_mazes();
    int mazes = 0, cheaper_than_fill = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        // One byte per cell; a longer file would overrun the maze in the copy.
        if (bytes.size() != 256) continue;
        Maze maze;
        std::copy(bytes.begin(), bytes.end(), maze.begin());
        repair_maze(maze);
        ++mazes;
        const std::string name = entry.path().filename().string();

        const ShortestRoute route = find_shortest_route(maze);
        EXPECT_EQ(route.cost, relaxed_cost(maze)) << name;
        // Without a route there are no cells to walk, so only the cost is compared.
        if (route.cost < 0) continue;
        // The route walks open sides from the start to a goal cell and costs what it says.
        ASSERT_FALSE(route.cells.empty()) << name;
        EXPECT_EQ(route.cells.front(), START_CELL) << name;
        EXPECT_TRUE(is_goal_cell(route.cells.back())) << name;
        for (std::size_t k = 1; k < route.cells.size(); ++k) {
            const Heading heading = heading_of_move(route.cells[k - 1], route.cells[k]);
            ASSERT_NE(heading, Heading::none) << name;
            EXPECT_FALSE(has_wall(maze, route.cells[k - 1], heading)) << name << " step " << k;
        }
        EXPECT_EQ(route_cost(route.cells, Heading::north), route.cost) << name;

        // The planner's fill over the whole maze never does better, and sometimes worse.
        sim::Planner planner(maze);
        planner.start_run(maze);
        planner.fill_costs(START_CELL, Heading::north);
        const int fill = planner.cost[planner.pick_goal()];
        EXPECT_LE(route.cost, fill) << name;
        cheaper_than_fill += route.cost < fill;
    }
    // Without these counts an almost empty directory, or mazes where both methods always tie,
    // would pass unnoticed.
    EXPECT_GT(mazes, 200);
    EXPECT_GT(cheaper_than_fill, 0);
}
