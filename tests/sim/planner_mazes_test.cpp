// The cost fill on real contest mazes, fully known: every connected cell is reached and
// every predecessor chain falls in cost back to the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "sim/planner.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> maze_files() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(test::shared_mazes_dir(), ec)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::toupper);
        if (ext == ".MAZ") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Cells reachable from the origin through open sides, found without the planner.
std::array<bool, 256> connected_cells(const Maze& maze, std::uint8_t origin) {
    std::array<bool, 256> seen{};
    std::vector<std::uint8_t> stack = {origin};
    seen[origin] = true;
    while (!stack.empty()) {
        const std::uint8_t cell = stack.back();
        stack.pop_back();
        for (Heading side : HEADINGS) {
            if ((maze[cell] & wall_bit(side)) || !inside_after(cell, side)) continue;
            const std::uint8_t next = neighbour(cell, side);
            if (!seen[next]) {
                seen[next] = true;
                stack.push_back(next);
            }
        }
    }
    return seen;
}

void check_fill(const Maze& maze, std::uint8_t origin, Heading heading) {
    SCOPED_TRACE(testing::Message() << "origin " << +origin << " heading " << int(heading));
    sim::Planner planner(maze);
    planner.start_run(maze);
    planner.fill_costs(origin, heading);
    const std::array<bool, 256> connected = connected_cells(maze, origin);
    EXPECT_EQ(planner.cost[origin], sim::UNREACHED);
    for (int c = 0; c < 256; ++c) {
        if (c == origin) continue;
        if (!connected[c]) {
            EXPECT_EQ(planner.cost[c], sim::UNREACHED) << "cell " << c;
            continue;
        }
        ASSERT_LT(planner.cost[c], sim::UNREACHED) << "cell " << c;
        const std::uint8_t before = planner.predecessor[c];
        ASSERT_EQ(heading_of_move(before, static_cast<std::uint8_t>(c)), planner.entry_heading[c])
            << "cell " << c;
        if (before != origin) {
            ASSERT_LT(planner.cost[before], planner.cost[c]) << "cell " << c;
        }
        // The whole chain: back to the origin without meeting a cell twice.
        sim::Route path{};
        const std::int16_t n = planner.trace_route(path, origin, static_cast<std::uint8_t>(c));
        std::array<bool, 256> met{};
        bool repeats = false;
        for (int k = 0; k <= n; ++k) {
            repeats = repeats || met[path[k]];
            met[path[k]] = true;
        }
        ASSERT_TRUE(path[n] == origin && !repeats) << "chain from cell " << c;
    }
    EXPECT_EQ(planner.goal_reachable(),
              connected[0x77] || connected[0x78] || connected[0x87] || connected[0x88]);
}

TEST(PlannerMazes, FillOnEveryKnownMaze) {
    const std::vector<fs::path> files = maze_files();
    if (files.empty()) GTEST_SKIP() << test::no_shared_mazes();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        Maze maze{};
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(maze.data()), maze.size());
        repair_maze(maze);
        check_fill(maze, START_CELL, Heading::north);
        for (Heading heading : HEADINGS) check_fill(maze, 0x88, heading);
        check_fill(maze, 0xA5, Heading::west);
        if (HasFatalFailure()) return;
    }
}

} // namespace
