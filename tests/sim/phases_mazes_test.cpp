// Every phase on every contest maze, on the model alone: each run ends, the mouse never
// walks through a wall, the optimum path is a connected way from the start to the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "maze/maze.h"
#include "sim/phases.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Reads the cells as raw bytes straight into the maze's own storage, in binary mode so that no
// byte is translated. The repair comes after the read, which would overwrite its work.
Maze read_maze(const fs::path& path) {
    Maze maze{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(maze.data()), static_cast<std::streamsize>(maze.size()));
    repair_maze(maze);
    return maze;
}

// The moves of a phase, checked against the true walls as they come.
struct Walk {
    // Held by reference, so the maze must outlive the walk. It has to be the true maze, not the
    // mouse's map.
    const Maze& maze;
    // The cell each move ends in, across all phases run through this walk. The last one is where
    // the mouse stands.
    std::vector<Cell> cells;
    int through_walls = 0;

    // Drains the phase before asking for its result. It is a template because each phase has its
    // own outcome type.
    template <class Result> Result run(sim::Steps<Result> steps) {
        while (steps.next()) {
            if (steps.step().kind != sim::StepKind::move) continue;
            const sim::Move& move = steps.step().move;
            // A move with no side counts as a fault too, and is tested first so that has_wall is
            // asked only about a real side.
            if (move.side == Heading::none || has_wall(maze, move.from, move.side)) ++through_walls;
            cells.push_back(move.to);
        }
        return steps.result();
    }
};

TEST(ContestMazes, EveryPhaseEndsWithoutPassingAWall) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a missing directory gives an empty loop instead of an exception, and
    // the test is then skipped.
    for (const auto& entry : fs::directory_iterator(test::shared_mazes_dir(), ec))
        if (entry.path().extension() == ".MAZ") files.push_back(entry.path());
    if (files.empty()) GTEST_SKIP() << test::no_shared_mazes();
    // Directory order is unspecified; sorting makes every run take the mazes in the same order.
    std::sort(files.begin(), files.end());
    const Maze empty_maze = read_maze(test::run_dir() + "/NEWMAZE.DAT");

    int solved = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const Maze maze = read_maze(file);
        sim::Planner planner(maze);
        // The mouse sets out with the empty maze as its map, while the walk checks its moves
        // against the true one.
        planner.start_run(empty_maze);
        Walk walk{maze, {}, 0};
        const sim::ExploreOutcome explored = walk.run(sim::explore(planner, 5));
        // A maze whose goal can't be reached is passed over and not counted as solved.
        if (explored.end == sim::PhaseEnd::impossible) continue;
        ASSERT_EQ(explored.end, sim::PhaseEnd::arrived);
        const Cell goal = explored.goal;
        ASSERT_TRUE(is_goal_cell(goal));
        ++solved;

        sim::FoundPath found;
        const sim::OptimumOutcome optimum =
            walk.run(sim::find_optimum_path(planner, goal, 5, &found));
        ASSERT_EQ(optimum.end, sim::PhaseEnd::arrived);
        const Cell a = optimum.cell;
        ASSERT_NE(a, START_CELL);
        // The path is stored from the goal back: cells[0] is the goal and cells[n] the start, so n
        // steps have n + 1 cells.
        ASSERT_EQ(found.cells[found.n], START_CELL);
        ASSERT_TRUE(is_goal_cell(found.cells[0]));
        // Counting k down follows the path from start to goal. With n = 14 the first step checked
        // is cells[14] to cells[13].
        for (int k = found.n; k > 0; --k) {
            const Heading heading = heading_of_move(found.cells[k], found.cells[k - 1]);
            ASSERT_NE(heading, Heading::none) << "step " << k;
            ASSERT_FALSE(has_wall(maze, found.cells[k], heading)) << "step " << k;
        }

        // The return sets out from the cell where the optimum phase ended, and must reach the
        // start before the fast run begins there.
        ASSERT_EQ(walk.run(sim::return_to_start(planner, a, 5)).end, sim::PhaseEnd::arrived);
        ASSERT_EQ(walk.cells.back(), START_CELL);
        sim::FastRunTally tally;
        EXPECT_EQ(walk.run(sim::fast_run(planner, 5, 1, &tally)).end, sim::PhaseEnd::arrived);
        // One trip is two legs, out to the goal and back.
        EXPECT_EQ(tally.legs, 2);
        EXPECT_EQ(walk.cells.back(), START_CELL);
        // The same walk served all four phases, so this one count covers them all.
        EXPECT_EQ(walk.through_walls, 0);
    }
    // Keeps the test from passing when every maze was passed over as impossible.
    EXPECT_GT(solved, 0);
}

} // namespace
