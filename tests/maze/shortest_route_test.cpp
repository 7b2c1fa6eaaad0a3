// The cheapest turn-weighted route through the true walls, on mazes worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "maze/maze.h"
#include "maze/shortest_route.h"
#include "sim/planner.h"
#include "support/mazes.h"

namespace {

using CellList = std::vector<Cell>;

constexpr Cell at(int x, int y) {
    return cell_at(x, y);
}

using test::open_maze;

// Every cell walled in on all four sides, then passages opened between cells in a row.
Maze walled_maze(const std::vector<CellList>& passages) {
    Maze maze;
    maze.fill(15);
    for (const CellList& passage : passages) {
        for (std::size_t k = 1; k < passage.size(); ++k) {
            const Cell a = passage[k - 1], b = passage[k];
            const Heading side = heading_of_move(a, b);
            maze[a] &= ~wall_bit(side);
            maze[b] &= ~wall_bit(opposite(side));
        }
    }
    return maze;
}

// A ring of ten cells in the south-west corner and a corridor from (2, 2) to the goal
// cell 0x77. The ring reaches (2, 2) at cost 12 both ways round: from the south (east,
// north, east, north: four turns) and from the west (north three times, east, south,
// east: three turns). Only the way from the west goes on straight to the east.
const CellList RING = {at(0, 0), at(0, 1), at(0, 2), at(0, 3), at(1, 3), at(1, 2),
                       at(2, 2), at(2, 1), at(1, 1), at(1, 0), at(0, 0)};
const CellList CORRIDOR = {at(2, 2), at(3, 2), at(4, 2), at(5, 2), at(6, 2), at(7, 2),
                           at(7, 3), at(7, 4), at(7, 5), at(7, 6), at(7, 7)};

} // namespace

TEST(ShortestRoute, OpenMazeGoesNorthThenEastToTheNearestGoalCell) {
    const ShortestRoute route = find_shortest_route(open_maze());
    // Seven steps north, a quarter turn and six more steps east: 7 + 3 + 6.
    EXPECT_EQ(route.cost, 16);
    CellList expected;
    for (int y = 0; y <= 7; ++y) expected.push_back(at(0, y));
    for (int x = 1; x <= 7; ++x) expected.push_back(at(x, 7));
    EXPECT_EQ(route.cells, expected);
}

TEST(ShortestRoute, KeepsBothHeadingsOfACellReachedAtEqualCost) {
    const Maze maze = walled_maze({RING, CORRIDOR});
    const ShortestRoute route = find_shortest_route(maze);
    // 3 north, 3 + 3 + 3 round the top of the ring, 5 east, 3 + 4 north.
    EXPECT_EQ(route.cost, 24);
    CellList expected = {at(0, 0), at(0, 1), at(0, 2), at(0, 3), at(1, 3), at(1, 2)};
    expected.insert(expected.end(), CORRIDOR.begin(), CORRIDOR.end());
    EXPECT_EQ(route.cells, expected);

    // The planner's fill keeps one heading per cell: the first to reach (2, 2), facing
    // north, so it turns into the corridor and pays 2 more.
    sim::Planner planner(maze);
    planner.start_run(maze);
    planner.fill_costs(START_CELL, Heading::north);
    EXPECT_EQ(planner.cost[0x77], 26);
}

TEST(ShortestRoute, TurnsCostThreeEach) {
    // A staircase east and north from the start to (3, 3), then north to (3, 7) and east
    // to the goal: every step of the staircase is a quarter turn.
    CellList stairs = {at(0, 0)};
    for (int k = 0; k < 3; ++k) {
        stairs.push_back(at(k + 1, k));
        stairs.push_back(at(k + 1, k + 1));
    }
    for (int y = 4; y <= 7; ++y) stairs.push_back(at(3, y));
    for (int x = 4; x <= 7; ++x) stairs.push_back(at(x, 7));
    const ShortestRoute route = find_shortest_route(walled_maze({stairs}));
    EXPECT_EQ(route.cost, 6 * 3 + 4 * 1 + 3 + 3 * 1);
    EXPECT_EQ(route.cells, stairs);
}

TEST(ShortestRoute, NoRouteWhenTheGoalIsWalledOff) {
    // The goal square closed by walls that only one of the two cells records, either the
    // goal cells themselves or their neighbours outside.
    Maze inside = open_maze(), outside = open_maze();
    for (std::uint8_t goal : GOAL_CELLS) inside[goal] = 15;
    for (int k = 7; k <= 8; ++k) {
        outside[at(6, k)] |= WALL_EAST;
        outside[at(9, k)] |= WALL_WEST;
        outside[at(k, 6)] |= WALL_NORTH;
        outside[at(k, 9)] |= WALL_SOUTH;
    }
    for (const Maze& maze : {inside, outside}) {
        const ShortestRoute route = find_shortest_route(maze);
        EXPECT_EQ(route.cost, -1);
        EXPECT_TRUE(route.cells.empty());
    }
    // One opening on the north side of 0x78: north to row 9, east to column 7, south.
    outside[at(7, 9)] &= ~WALL_SOUTH;
    const ShortestRoute route = find_shortest_route(outside);
    EXPECT_EQ(route.cost, 9 + 3 + 6 + 3);
    ASSERT_FALSE(route.cells.empty());
    EXPECT_EQ(route.cells.back(), 0x78);
}

TEST(ShortestRoute, RouteCostCountsEachStepFromTheHeading) {
    const struct {
        CellList route;
        Heading heading;
        int cost;
    } cases[] = {
        {{at(0, 0)}, Heading::north, 0},
        {{at(0, 0), at(0, 1), at(0, 2)}, Heading::north, 2},
        {{at(0, 0), at(1, 0)}, Heading::north, 3},
        {{at(0, 0), at(0, 1), at(1, 1), at(2, 1)}, Heading::north, 5},
        {{at(0, 1), at(0, 0)}, Heading::north, 6},
        {{at(0, 0), at(1, 1)}, Heading::north, -1},
        {{at(0, 15), at(1, 0)}, Heading::east, -1},
        {{at(0, 0), at(0, 1)}, Heading{3}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(route_cost(c.route, c.heading), c.cost);
}
