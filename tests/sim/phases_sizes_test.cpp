// Quorvan's mouse on mazes of other sizes, with goals off the centre: the whole run on the
// model, checked against the true walls as it goes, and the planner's goal choice over a goal
// region of any shape.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "maze/shortest_route.h"
#include "sim/run.h"
#include "support/mazes.h"

namespace {

// An open maze of the grid: only the boundary, and the goal region given.
Maze open_maze_of(Grid grid, std::initializer_list<std::pair<int, int>> goal_cells) {
    Maze maze(grid);
    repair_maze(maze);
    GoalRegion goal;
    for (const auto& [x, y] : goal_cells) goal.add(grid.cell_at(x, y));
    maze.set_goal(goal);
    return maze;
}

struct RunSeen {
    sim::RunOutcome outcome;
    std::vector<Cell> explored; // the cells the exploration entered, from the start
    int moves = 0;
    Cell end = START_CELL; // where the mouse stands at the end
};

// A whole run with one fast trip there and back, every move checked: between neighbours of
// the grid, through no true wall, from where the mouse stands. When the optimum path is
// found, every step of it has a cell the mouse has stood in at one end.
RunSeen run_checked(const Maze& maze) {
    RunSeen seen;
    sim::Planner planner(maze);
    sim::Run run(planner, sim::starting_map(maze.grid()), sim::FAST_SPEED, 1);
    Cell at = START_CELL;
    sim::Phase phase = sim::Phase::exploration;
    seen.explored.push_back(START_CELL);
    while (run.next()) {
        const sim::Step& step = run.step();
        if (step.kind == sim::StepKind::enter_phase) {
            phase = step.phase;
            EXPECT_EQ(step.cell, at) << "entering phase " << int(phase);
            if (phase == sim::Phase::return_to_start) {
                const sim::FoundPath& path = run.outcome().path;
                for (int k = path.n; k > 0; --k)
                    EXPECT_TRUE(planner.visited[path.cells[k]] ||
                                planner.visited[path.cells[k - 1]])
                        << "an unseen wall on the optimum path at step " << k;
            }
            continue;
        }
        if (step.kind != sim::StepKind::move) continue;
        const sim::Move& move = step.move;
        EXPECT_EQ(move.from, at);
        EXPECT_NE(move.side, Heading::none) << move.from << " -> " << move.to;
        EXPECT_FALSE(has_wall(maze, move.from, move.side)) << move.from << " -> " << move.to;
        at = move.to;
        ++seen.moves;
        if (phase == sim::Phase::exploration) seen.explored.push_back(at);
    }
    seen.end = at;
    seen.outcome = run.outcome();
    return seen;
}

// Everything a solved run must show: the exploration and the optimum path end in the goal
// region, the optimum path runs from the start through open sides at no less than the
// shortest route's cost, the return and the fast trip arrive.
void expect_solved(const Maze& maze) {
    const RunSeen seen = run_checked(maze);
    const sim::RunOutcome& outcome = seen.outcome;
    ASSERT_TRUE(outcome.explored && outcome.explored->end == sim::PhaseEnd::arrived);
    EXPECT_TRUE(maze.is_goal(outcome.explored->goal)) << outcome.explored->goal;
    EXPECT_EQ(seen.explored.back(), outcome.explored->goal);
    ASSERT_TRUE(outcome.optimum && outcome.optimum->end == sim::PhaseEnd::arrived);
    const sim::FoundPath& path = outcome.path;
    EXPECT_EQ(path.cells[path.n], START_CELL);
    EXPECT_TRUE(maze.is_goal(path.cells[0])) << path.cells[0];
    std::vector<Cell> route;
    for (int k = path.n; k >= 0; --k) route.push_back(path.cells[k]);
    const int cost = route_cost(route, Heading::north, maze.grid());
    EXPECT_GE(cost, find_shortest_route(maze).cost);
    for (std::size_t k = 1; k < route.size(); ++k) {
        const Heading side = maze.grid().heading_of_move(route[k - 1], route[k]);
        ASSERT_NE(side, Heading::none) << "step " << k;
        EXPECT_FALSE(has_wall(maze, route[k - 1], side)) << "step " << k;
    }
    ASSERT_TRUE(outcome.returned && outcome.returned->end == sim::PhaseEnd::arrived);
    ASSERT_TRUE(outcome.fast_run && outcome.fast_run->end == sim::PhaseEnd::arrived);
    EXPECT_EQ(outcome.tally.legs, path.n > 0 ? 2 : 0);
    EXPECT_EQ(seen.end, START_CELL);
}

TEST(OwnMouseSizes, SolvesTheFixturesOfEverySize) {
    for (const char* file : {"size_1x1.txt", "size_5x5.txt", "size_5x5.num", "size_21x21.txt",
                             "size_32x32.txt", "size_64x64.txt", "eight_by_eight.txt"}) {
        SCOPED_TRACE(file);
        MazeRead read = read_maze_bytes(test::maze_fixture(file), file);
        ASSERT_FALSE(read.error) << error_message(*read.error);
        repair_maze(read.maze);
        expect_solved(read.maze);
    }
}

TEST(OwnMouseSizes, SolvesEveryHalfSizeContestMaze) {
    const std::vector<test::NamedMaze> mazes = test::half_size_mazes();
    if (mazes.empty()) GTEST_SKIP() << "no half-size mazes in " << test::shared_half_mazes_dir();
    for (const test::NamedMaze& named : mazes) {
        SCOPED_TRACE(named.name);
        ASSERT_EQ(named.error, "");
        expect_solved(named.maze);
    }
}

TEST(OwnMouseSizes, AStartInTheGoalRegionIsArrivedAtWithoutAMove) {
    for (const Maze& maze : {open_maze_of({1, 1}, {{0, 0}}), open_maze_of({5, 5}, {{0, 0}, {2, 2}}),
                             open_maze_of({4, 1}, {{0, 0}, {3, 0}})}) {
        SCOPED_TRACE(testing::Message() << maze.width() << " x " << maze.height());
        const RunSeen seen = run_checked(maze);
        ASSERT_TRUE(seen.outcome.explored && seen.outcome.fast_run);
        EXPECT_EQ(seen.outcome.explored->end, sim::PhaseEnd::arrived);
        EXPECT_EQ(seen.outcome.explored->goal, START_CELL);
        EXPECT_EQ(seen.outcome.path.n, 0);
        EXPECT_EQ(seen.outcome.fast_run->end, sim::PhaseEnd::arrived);
        EXPECT_EQ(seen.moves, 0);
    }
}

TEST(OwnMouseSizes, AGoalCellBesideTheStartIsReachedInOneMove) {
    // The goal cell's predecessor is the start cell itself.
    const RunSeen seen = run_checked(open_maze_of({5, 5}, {{0, 1}}));
    ASSERT_TRUE(seen.outcome.explored);
    EXPECT_EQ(seen.outcome.explored->end, sim::PhaseEnd::arrived);
    EXPECT_EQ(seen.explored, (std::vector<Cell>{START_CELL, 1}));
    EXPECT_EQ(seen.outcome.path.n, 1);
}

TEST(OwnMouseSizes, GoalsOfEqualCostGoInCellOrder) {
    // A 7 x 5 maze whose goal region is three cells apart, numbered 5 x + y.
    const Maze maze = open_maze_of({7, 5}, {{6, 4}, {3, 2}, {6, 0}});
    sim::Planner planner(maze);
    planner.start_run(maze);
    planner.fill_costs(START_CELL, Heading::north);
    ASSERT_TRUE(planner.goal_reachable());
    // North 2, a quarter turn, east 3: 7; a quarter turn, east 6: 8; north 4, east 6: 12.
    EXPECT_EQ(planner.cost[17], 7);
    EXPECT_EQ(planner.cost[30], 8);
    EXPECT_EQ(planner.cost[34], 12);
    EXPECT_EQ(planner.pick_goal(), 17);
    const struct {
        std::int16_t c17, c30, c34;
        Cell goal;
    } cases[] = {
        {9, 9, 9, 17},
        {9, 4, 4, 30},
        {9, 8, 7, 34},
        {sim::UNREACHED, 12, 12, 30},
        {sim::UNREACHED, sim::UNREACHED, sim::UNREACHED, 17},
    };
    for (const auto& c : cases) {
        planner.cost[17] = c.c17;
        planner.cost[30] = c.c30;
        planner.cost[34] = c.c34;
        EXPECT_EQ(planner.pick_goal(), c.goal) << c.c17 << " " << c.c30 << " " << c.c34;
    }
}

TEST(OwnMouseSizes, AGoalRegionWalledOffIsImpossible) {
    // The goal cell (3, 3) of a 5 x 5 maze closed on every side.
    Maze maze = open_maze_of({5, 5}, {{3, 3}});
    for (int side : {WALL_NORTH, WALL_EAST, WALL_SOUTH, WALL_WEST}) set_wall(maze, 3, 3, side);
    const RunSeen seen = run_checked(maze);
    ASSERT_TRUE(seen.outcome.explored);
    EXPECT_EQ(seen.outcome.explored->end, sim::PhaseEnd::impossible);
    EXPECT_FALSE(seen.outcome.optimum);
}

} // namespace
