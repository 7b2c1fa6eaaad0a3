// Every phase on every contest maze, with the display off: each run ends, the mouse never
// walks through a wall, the optimum path is a connected way from the start to the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "sim/explore.h"
#include "sim/phases.h"
#include "sim/phases_support.h"
#include "support/test_support.h"

using namespace simtest;
namespace fs = std::filesystem;

namespace {

Maze read_maze(const fs::path& path) {
    Maze maze{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(maze.data()), static_cast<std::streamsize>(maze.size()));
    repair_maze(maze);
    return maze;
}

TEST(ContestMazes, EveryPhaseEndsWithoutPassingAWall) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(test::shared_mazes_dir(), ec))
        if (entry.path().extension() == ".MAZ") files.push_back(entry.path());
    if (files.empty()) GTEST_SKIP() << "no contest mazes in " << test::shared_mazes_dir();
    std::sort(files.begin(), files.end());
    const Maze empty_maze = read_maze(test::run_dir() + "/NEWMAZE.DAT");

    int solved = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        test::boot(); // the idle limit of key polls counts from power-on
        start_run(read_maze(file), empty_maze, false);
        const std::uint8_t goal = explore();
        if (goal == RUN_ABORTED) continue; // "Impossible Path"
        ASSERT_TRUE(is_goal_cell(goal));
        ++solved;

        found_path found;
        const std::uint8_t a = find_optimum_path(goal, &found);
        ASSERT_NE(a, 0);
        ASSERT_EQ(found.cells[found.n], START_CELL);
        ASSERT_TRUE(is_goal_cell(found.cells[0]));
        for (int k = found.n; k > 0; --k) {
            const std::uint8_t heading = heading_of_move(found.cells[k], found.cells[k - 1]);
            ASSERT_NE(heading, 0) << "step " << k;
            ASSERT_EQ(current_maze[found.cells[k]] & heading, 0) << "step " << k;
        }

        ASSERT_EQ(return_to_start(a), 0xFF);
        ASSERT_EQ(moves().cells.back(), START_CELL);
        fast_run(1);
        EXPECT_EQ(fast_run_count.legs, 2);
        EXPECT_EQ(moves().cells.back(), START_CELL);
        EXPECT_EQ(moves().through_walls, 0);
        EXPECT_EQ(mouse_speed, 5);
    }
    EXPECT_GT(solved, 0);
    set_mouse_display(true);
}

} // namespace
