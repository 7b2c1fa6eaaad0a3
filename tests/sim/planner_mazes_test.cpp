// The cost fill on real contest mazes of every size, fully known or as the mouse knows them
// on its way: every connected cell is reached and every predecessor chain falls in cost back
// to the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "maze/contest_generator.h"
#include "maze/maze.h"
#include "sim/planner.h"
#include "sim/run.h"
#include "support/mazes.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Lists the contest mazes in name order, since a directory comes in no fixed order. The extension
// is compared in upper case, so .maz counts as well as .MAZ. A missing folder gives an empty list
// through the error code, and the caller skips.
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
std::vector<bool> connected_cells(const Maze& maze, Cell origin) {
    const Grid& grid = maze.grid();
    std::vector<bool> seen(maze.size());
    std::vector<Cell> stack = {origin};
    seen[origin] = true;
    while (!stack.empty()) {
        const Cell cell = stack.back();
        stack.pop_back();
        for (Heading side : HEADINGS) {
            if ((maze[cell] & wall_bit(side)) || !grid.inside_after(cell, side)) continue;
            const Cell next = grid.neighbour(cell, side);
            if (!seen[next]) {
                seen[next] = true;
                stack.push_back(next);
            }
        }
    }
    return seen;
}

// The last fill over the planner's map from the origin: every connected cell reached, each
// by a move from its predecessor, every chain falling in cost back to the origin.
void check_last_fill(const sim::Planner& planner, Cell origin) {
    const Maze& map = planner.mouse_map;
    const std::vector<bool> connected = connected_cells(map, origin);
    EXPECT_EQ(planner.cost[origin], sim::UNREACHED);
    bool goal_connected = false;
    for (int c = 0; c < static_cast<int>(map.size()); ++c) {
        const Cell cell = static_cast<Cell>(c);
        goal_connected = goal_connected || (connected[cell] && planner.is_goal(cell));
        if (cell == origin) continue;
        if (!connected[cell]) {
            EXPECT_EQ(planner.cost[cell], sim::UNREACHED) << "cell " << c;
            continue;
        }
        ASSERT_LT(planner.cost[cell], sim::UNREACHED) << "cell " << c;
        const Cell before = planner.predecessor[cell];
        ASSERT_EQ(map.grid().heading_of_move(before, cell), planner.entry_heading[cell])
            << "cell " << c;
        if (before != origin) {
            ASSERT_LT(planner.cost[before], planner.cost[cell]) << "cell " << c;
        }
        // The whole chain: back to the origin without meeting a cell twice.
        sim::Route path{};
        const std::int16_t n = planner.trace_route(path, origin, cell);
        std::vector<bool> met(map.size());
        bool repeats = false;
        for (int k = 0; k <= n; ++k) {
            repeats = repeats || met[path[k]];
            met[path[k]] = true;
        }
        ASSERT_TRUE(path[n] == origin && !repeats) << "chain from cell " << c;
    }
    EXPECT_EQ(planner.goal_reachable(), goal_connected);
}

void check_fill(const Maze& maze, Cell origin, Heading heading) {
    SCOPED_TRACE(testing::Message() << "origin " << +origin << " heading " << int(heading));
    sim::Planner planner(maze);
    planner.start_run(maze);
    planner.fill_costs(origin, heading);
    check_last_fill(planner, origin);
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

// The sized fixtures with goals off the centre, the half-size contest mazes and generated
// mazes of the largest size.
std::vector<test::NamedMaze> sized_mazes() {
    std::vector<test::NamedMaze> mazes;
    for (const char* file :
         {"size_1x1.txt", "size_5x5.txt", "size_21x21.txt", "size_32x32.txt", "size_64x64.txt"}) {
        MazeRead read = read_maze_bytes(test::maze_fixture(file), file);
        repair_maze(read.maze);
        mazes.push_back({file, read.maze, read.error ? error_message(*read.error) : ""});
    }
    for (test::NamedMaze& half : test::half_size_mazes()) mazes.push_back(std::move(half));
    for (std::uint64_t seed : {1, 2})
        mazes.push_back({"64 x 64 seed " + std::to_string(seed),
                         generate_contest_maze(Grid{64, 64}, seed), ""});
    return mazes;
}

TEST(PlannerMazes, FillOnKnownMazesOfEverySize) {
    for (const test::NamedMaze& named : sized_mazes()) {
        SCOPED_TRACE(named.name);
        ASSERT_EQ(named.error, "");
        const Maze& maze = named.maze;
        const Grid& grid = maze.grid();
        check_fill(maze, START_CELL, Heading::north);
        const Cell goal = maze.goal().cells().front();
        for (Heading heading : HEADINGS) check_fill(maze, goal, heading);
        check_fill(maze, grid.cell_at(grid.width - 1, grid.height - 1), Heading::west);
        if (HasFatalFailure()) return;
    }
}

// On a large maze the mouse's map, part known and part open, can have the fill queue more
// cells than its queue first has room for: the queue grows, and the fill is the one a queue
// large enough from the start gives, whether it grows once or from the smallest room on.
TEST(PlannerMazes, FillThatOutgrowsItsQueueKeepsEveryCellInOrder) {
    const Maze maze = generate_contest_maze(Grid{64, 64}, 1);
    const std::size_t first_room = sim::Planner(maze).fill_queue.size();
    sim::Planner explorer(maze);
    explorer.start_run(sim::starting_map(maze.grid()));
    sim::Steps<sim::ExploreOutcome> explore = sim::explore(explorer, sim::FAST_SPEED);
    while (explorer.fill_queue.size() == first_room && explore.next()) {
    }
    ASSERT_GT(explorer.fill_queue.size(), first_room) << "no fill outgrew the queue";
    // The fill that did is shown at once as its route, whose near end is the fill's origin.
    ASSERT_EQ(explore.step().kind, sim::StepKind::route_lines);
    const Cell origin = (*explore.step().path)[explore.step().n];
    const Heading heading = explorer.entry_heading[origin];

    sim::Planner roomy(maze);
    roomy.start_run(explorer.mouse_map);
    roomy.fill_queue.assign(16 * first_room, 0);
    roomy.fill_costs(origin, heading);
    EXPECT_EQ(roomy.fill_queue.size(), 16 * first_room);
    for (const std::size_t room : {first_room, std::size_t{0}}) {
        SCOPED_TRACE(testing::Message() << "first room " << room);
        sim::Planner grown(maze);
        grown.start_run(explorer.mouse_map);
        grown.fill_queue.assign(room, 0);
        grown.fill_costs(origin, heading);
        EXPECT_GT(grown.fill_queue.size(), first_room);
        for (int c = 0; c < static_cast<int>(maze.size()); ++c) {
            ASSERT_EQ(grown.cost[c], roomy.cost[c]) << "cell " << c;
            ASSERT_EQ(grown.predecessor[c], roomy.predecessor[c]) << "cell " << c;
            ASSERT_EQ(grown.entry_heading[c], roomy.entry_heading[c]) << "cell " << c;
        }
        check_last_fill(grown, origin);
    }
}

// The same, over whole runs: a planner whose queue has no room before every step, so that it
// grows in every fill, makes the run of one that kept its room.
TEST(PlannerMazes, QueueGrownInEveryFillRunsAlike) {
    for (const int side : {16, 32, 64}) {
        for (const std::uint64_t seed : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << side << " x " << side << " seed " << seed);
            const Maze maze = generate_contest_maze(Grid{side, side}, seed);
            sim::Planner kept(maze), grown(maze);
            const Maze known = sim::starting_map(maze.grid());
            sim::Run run(kept, known, sim::FAST_SPEED, 1), again(grown, known, sim::FAST_SPEED, 1);
            int steps = 0;
            for (;;) {
                grown.fill_queue.clear();
                const bool more = run.next();
                ASSERT_EQ(again.next(), more) << "step " << steps;
                if (!more) break;
                const sim::Step &a = run.step(), &b = again.step();
                ASSERT_EQ(a.kind, b.kind) << "step " << steps;
                ASSERT_EQ(a.move.from, b.move.from) << "step " << steps;
                ASSERT_EQ(a.move.to, b.move.to) << "step " << steps;
                if (a.kind == sim::StepKind::route_lines) {
                    ASSERT_EQ(a.n, b.n) << "step " << steps;
                    for (int k = 0; k <= a.n; ++k)
                        ASSERT_EQ((*a.path)[k], (*b.path)[k]) << "step " << steps << " index " << k;
                }
                ++steps;
            }
            EXPECT_EQ(run.outcome().tally.legs, 2);
        }
    }
}

} // namespace
