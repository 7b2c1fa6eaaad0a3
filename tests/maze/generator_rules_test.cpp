// The maze generator's pure part: its random numbers, the junction choice, the rules at
// each junction, the goal's entrance, and what it keeps of the base maze.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_generator.h"

namespace {

constexpr std::array<int, 5> COUNTS = {10, 25, 50, 75, 100};

// Every wall standing, inside the goal too.
Maze all_walls() {
    Maze maze;
    maze.fill(0x0F);
    return maze;
}

// Repeats the choice generate_walls makes for the same seed and count, in the same order. The wall
// tests below use it to know where the junctions of a maze are, so the generator must make this
// choice from a fresh MazeRandom.
std::vector<std::uint8_t> junctions(std::uint32_t seed, int count) {
    MazeRandom random{seed};
    return choose_junctions(random, count);
}

// The goal is the four cells with x and y of 7 or 8. True for the eight cells that share a side
// with it, such as 0x67 at (6, 7), and false for the diagonal ones, such as 0x66.
bool beside_goal(std::uint8_t cell) {
    const int x = cell / 16, y = cell % 16;
    return ((x == 6 || x == 9) && (y == 7 || y == 8)) || ((y == 6 || y == 9) && (x == 7 || x == 8));
}

// The eight walls round the goal, open or not, as (cell beside the goal, its side).
struct GoalSide {
    std::uint8_t cell;
    // The side is seen from outside: the east wall of 0x67 is the west wall of goal cell 0x77.
    std::uint8_t side;
};
constexpr std::array<GoalSide, 8> GOAL_SIDES = {{
    {0x67, WALL_EAST},
    {0x68, WALL_EAST},
    {0x97, WALL_WEST},
    {0x98, WALL_WEST},
    {0x76, WALL_NORTH},
    {0x86, WALL_NORTH},
    {0x79, WALL_SOUTH},
    {0x89, WALL_SOUTH},
}};

// Gives the cells in the order of GOAL_SIDES. Each cell appears there once, so the cell alone
// names the opening. Only the outer cell's record is read.
std::vector<std::uint8_t> open_goal_sides(const Maze& maze) {
    std::vector<std::uint8_t> open;
    for (const GoalSide& s : GOAL_SIDES)
        if (!(maze[s.cell] & s.side)) open.push_back(s.cell);
    return open;
}

// A failed ASSERT returns from this function only, so the caller goes on with its next maze.
void expect_consistent(const Maze& maze) {
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) {
            const std::uint8_t walls = maze[16 * x + y];
            ASSERT_LE(walls, 15);
            ASSERT_TRUE(x > 0 || (walls & WALL_WEST));
            ASSERT_TRUE(x < 15 || (walls & WALL_EAST));
            ASSERT_TRUE(y > 0 || (walls & WALL_SOUTH));
            ASSERT_TRUE(y < 15 || (walls & WALL_NORTH));
            // The two sides are different bits, so ! turns each into a plain yes or no before they
            // are compared. The east neighbour is 16 further on and the north one 1; the tests for
            // 15 come first and keep the index inside the maze.
            ASSERT_TRUE(x == 15 || !(walls & WALL_EAST) == !(maze[16 * x + y + 16] & WALL_WEST));
            ASSERT_TRUE(y == 15 || !(walls & WALL_NORTH) == !(maze[16 * x + y + 1] & WALL_SOUTH));
        }
}

TEST(GeneratorRandom, DrawsFifteenBitsOfTheLinearCongruentialState) {
    MazeRandom random{1};
    // For seed 1 the first state is 214013 + 2531011 = 2745024, and shifted right by 16 bits that
    // is 41.
    const std::vector<int> expected = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    std::vector<int> drawn;
    for (std::size_t i = 0; i < expected.size(); ++i) drawn.push_back(random.draw());
    EXPECT_EQ(drawn, expected);
    MazeRandom wraps{0xFFFFFFFFu};
    // The product wraps modulo 2^32: the state becomes 2531011 - 214013 = 2316998, which gives 35.
    EXPECT_EQ(wraps.draw(), static_cast<int>(((0xFFFFFFFFu * 214013u + 2531011u) >> 16) & 0x7FFF));
}

TEST(GeneratorJunctions, DistinctAdmissibleCellsForEverySeed) {
    for (const int count : COUNTS)
        for (std::uint32_t seed = 0; seed < 1000; ++seed) {
            const std::vector<std::uint8_t> cells = junctions(seed, count);
            ASSERT_EQ(cells.size(), static_cast<std::size_t>(count));
            std::vector<std::uint8_t> sorted = cells;
            std::sort(sorted.begin(), sorted.end());
            // Equal cells stand side by side once sorted, so finding no adjacent pair means there
            // are no duplicates.
            ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << seed;
            for (const std::uint8_t cell : cells) {
                ASSERT_NE(cell, START_CELL);
                // 16 is cell (1, 0), the start's east neighbour.
                ASSERT_NE(cell, 16);
                ASSERT_FALSE(is_goal_cell(cell)) << int(cell);
                ASSERT_LE(cell % 16, 14);
                // In the last column only its bottom cell, (15, 0), may be chosen.
                ASSERT_TRUE(cell / 16 < 15 || cell == 0xF0);
            }
        }
}

TEST(GeneratorWalls, SameBaseAndSeedGiveTheSameMaze) {
    const Maze base = all_walls();
    for (const int count : COUNTS) {
        EXPECT_EQ(generate_walls(77, count, base), generate_walls(77, count, base));
        EXPECT_NE(generate_walls(77, count, base), generate_walls(78, count, base));
    }
}

TEST(GeneratorWalls, BoundaryAndBothSidesOfEveryWallAreKept) {
    Maze open = Maze{};
    repair_maze(open); // the boundary alone
    for (const Maze& base : {all_walls(), open})
        for (const int count : COUNTS)
            for (std::uint32_t seed = 0; seed < 50; ++seed) {
                SCOPED_TRACE(seed);
                expect_consistent(generate_walls(seed, count, base));
            }
}

TEST(GeneratorWalls, OpenFieldGetsTheWallsOfTheTwoPasses) {
    // Nothing to open: whatever the junctions, only the passes act. Going up a column, a
    // post with every segment missing gets its north segment while the one beyond is
    // missing too, so every other east side stands, and the top post its west segment;
    // in columns 6 to 8 the north sides stand, away from the goal rows.
    Maze open{};
    repair_maze(open);
    Maze expected = open;
    // Sets a wall in both cells that share it; step is the distance to the neighbour's index, 16
    // to the east and 1 to the north.
    const auto wall = [&](int x, int y, std::uint8_t side, std::uint8_t other, int step) {
        expected[16 * x + y] |= side;
        expected[16 * x + y + step] |= other;
    };
    // Stops at 14 because the east side of column 15 is boundary and already stands.
    for (int x = 0; x <= 14; ++x) {
        if (x >= 6 && x <= 8) continue;
        for (int y = 1; y <= 13; y += 2) wall(x, y, WALL_EAST, WALL_WEST, 16);
        wall(x, 14, WALL_NORTH, WALL_SOUTH, 1);
    }
    for (int x = 6; x <= 8; ++x)
        for (int y = 0; y <= 14; ++y) {
            // The post at the north-east corner of (8, 14) already touches the north wall of (9,
            // 14), set by the first loop, so it is not bare and gets nothing.
            if ((y >= 6 && y <= 8) || (x == 8 && y == 14)) continue; // (9, 14) has its north
            wall(x, y, WALL_NORTH, WALL_SOUTH, 1);
        }
    for (const std::uint32_t seed : {0u, 1u, 999u})
        for (const int count : COUNTS) EXPECT_EQ(generate_walls(seed, count, open), expected);
}

TEST(GeneratorWalls, JunctionAtTheSouthEastCornerOpensOnlyItsWestWall) {
    int found = 0;
    for (std::uint32_t seed = 0; seed < 5000 && found < 3; ++seed) {
        const std::vector<std::uint8_t> cells = junctions(seed, 10);
        if (std::find(cells.begin(), cells.end(), 0xF0) == cells.end()) continue;
        // 0xE0 shares the wall under test, and a junction there could open more of its sides, so
        // such seeds are passed over.
        if (std::find(cells.begin(), cells.end(), 0xE0) != cells.end()) continue;
        ++found;
        const Maze maze = generate_walls(seed, 10, all_walls());
        EXPECT_EQ(maze[0xF0], 0x0F & ~WALL_WEST) << seed;
        EXPECT_EQ(maze[0xE0], 0x0F & ~WALL_EAST) << seed;
    }
    // Without this count the test would pass even if no seed had the wanted junctions.
    EXPECT_EQ(found, 3);
}

TEST(GeneratorWalls, WithoutJunctionsBesideTheGoalItOpensEastOnRowEight) {
    int found = 0;
    for (const int count : {10, 100})
        for (std::uint32_t seed = 0; seed < 3000; ++seed) {
            const std::vector<std::uint8_t> cells = junctions(seed, count);
            if (std::any_of(cells.begin(), cells.end(), beside_goal)) continue;
            ++found;
            const Maze maze = generate_walls(seed, count, all_walls());
            EXPECT_EQ(open_goal_sides(maze), std::vector<std::uint8_t>{0x98}) << seed;
            // The base has walls inside the goal too; they must still stand, with only the side of
            // 0x88 towards 0x98 opened.
            for (const std::uint8_t cell : {0x77, 0x78, 0x87}) EXPECT_EQ(maze[cell], 0x0F);
            EXPECT_EQ(maze[0x88], 0x0F & ~WALL_EAST);
            break;
        }
    // One seed for each of the two counts, since the inner loop ends at its first match.
    EXPECT_EQ(found, 2);
}

TEST(GeneratorWalls, OnlyTheFirstJunctionBesideTheGoalOpensIntoIt) {
    int found = 0;
    for (std::uint32_t seed = 0; seed < 1000; ++seed) {
        const std::vector<std::uint8_t> cells = junctions(seed, 50);
        std::vector<std::uint8_t> beside;
        // copy_if keeps the order of choice, so front() is the junction chosen first. Sorting here
        // would break the comparison below.
        std::copy_if(cells.begin(), cells.end(), std::back_inserter(beside), beside_goal);
        // With fewer than two such junctions, first and only would look the same.
        if (beside.size() < 2) continue;
        ++found;
        const Maze maze = generate_walls(seed, 50, all_walls());
        EXPECT_EQ(open_goal_sides(maze), std::vector<std::uint8_t>{beside.front()}) << seed;
    }
    EXPECT_GT(found, 100);
}

} // namespace
