// The fastest run a maze allows: diagonals down a staircase, a longer way with fewer turns,
// and on the contest mazes a route the clock times exactly as the search does, never slower
// than the shortest route run cell by cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "maze/maze_check.h"
#include "maze/shortest_route.h"
#include "sim/fastest_run.h"
#include "support/mazes.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr double MICROSECOND = 0.001;
const sim::MouseProfile CLASSIC = *sim::builtin_profile("classic");

// Every wall closed, then the corridors opened along the cells given.
Maze closed_maze() {
    Maze maze{};
    for (auto& walls : maze) walls = WALL_NORTH | WALL_EAST | WALL_SOUTH | WALL_WEST;
    return maze;
}
void carve(Maze& maze, const std::vector<std::pair<int, int>>& cells) {
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const auto [x, y] = cells[i - 1];
        const auto [nx, ny] = cells[i];
        const int side = nx > x ? WALL_EAST : nx < x ? WALL_WEST : ny > y ? WALL_NORTH : WALL_SOUTH;
        clear_wall(maze, x, y, side);
    }
}

// The clock's motions for the program's mouse walking the cells from the start.
std::vector<sim::MouseMotion> cell_motions(const std::vector<Cell>& cells) {
    std::vector<sim::MouseMotion> motions;
    int heading = 0;
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const int to = 2 * heading_index(heading_of_move(cells[i - 1], cells[i]));
        int eighths = (to - heading + 8) % 8;
        if (eighths > 4) eighths -= 8;
        if (eighths != 0) motions.push_back({sim::MouseMotion::Kind::turn, eighths});
        motions.push_back({sim::MouseMotion::Kind::forward, 2});
        heading = to;
    }
    return motions;
}

// The time of a run made a second time, every cell of it known.
double known_run_ms(const Maze& maze, const std::vector<sim::MouseMotion>& motions,
                    const sim::MouseProfile& profile = CLASSIC) {
    sim::RunClock clock(profile, maze);
    for (const sim::MouseMotion& motion : motions) clock.apply(motion);
    clock.reset();
    for (const sim::MouseMotion& motion : motions) clock.apply(motion);
    return clock.runs().size() == 2 ? clock.runs()[1].time_ms : -1;
}

bool has_diagonal(const sim::FastestRun& run) {
    return std::any_of(run.route.begin(), run.route.end(), [](const sim::RoutePiece& piece) {
        return piece.kind == sim::RoutePiece::Kind::straight && piece.diagonal;
    });
}

TEST(FastestRun, DiagonalsDownAStaircase) {
    Maze maze = closed_maze();
    std::vector<std::pair<int, int>> stairs = {{0, 0}};
    for (int i = 0; i < 7; ++i) stairs.insert(stairs.end(), {{i, i + 1}, {i + 1, i + 1}});
    carve(maze, stairs);
    const sim::FastestRun fastest = sim::find_fastest_run(maze, CLASSIC);
    ASSERT_TRUE(fastest.found);
    EXPECT_TRUE(has_diagonal(fastest)) << sim::format_route(fastest.route);
    // The cell-shortest route, run cell by cell with the smooth turns, takes longer.
    const ShortestRoute shortest = find_shortest_route(maze);
    ASSERT_EQ(shortest.cells.size(), stairs.size());
    EXPECT_LT(fastest.time_ms, known_run_ms(maze, cell_motions(shortest.cells)));
    EXPECT_NEAR(known_run_ms(maze, fastest.motions), fastest.time_ms, MICROSECOND);
}

TEST(FastestRun, ALongerWayWithFewerTurns) {
    // Short: east at (0, 1), a wave along rows 1 and 2, north up column 7 into (7, 7).
    const std::vector<std::pair<int, int>> wave = {
        {0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {3, 1}, {3, 2}, {4, 2}, {4, 1}, {5, 1},
        {5, 2}, {6, 2}, {6, 1}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 7}};
    // Long: up the west side, along the north side, down column 7 into (7, 8).
    std::vector<std::pair<int, int>> round;
    for (int y = 0; y <= 15; ++y) round.push_back({0, y});
    for (int x = 1; x <= 7; ++x) round.push_back({x, 15});
    for (int y = 14; y >= 8; --y) round.push_back({7, y});

    Maze short_only = closed_maze(), long_only = closed_maze();
    carve(short_only, wave);
    carve(long_only, round);
    Maze both = short_only;
    carve(both, round);
    EXPECT_LT(goal_moves(short_only), goal_moves(long_only));
    EXPECT_EQ(goal_moves(both), goal_moves(short_only));

    const sim::FastestRun by_both = sim::find_fastest_run(both, CLASSIC);
    const sim::FastestRun by_short = sim::find_fastest_run(short_only, CLASSIC);
    const sim::FastestRun by_long = sim::find_fastest_run(long_only, CLASSIC);
    ASSERT_TRUE(by_both.found && by_short.found && by_long.found);
    EXPECT_LT(by_long.time_ms, by_short.time_ms);
    EXPECT_EQ(by_both.time_ms, by_long.time_ms);
    EXPECT_EQ(by_both.route, by_long.route);
}

TEST(FastestRun, NoneWhereTheGoalCannotBeReached) {
    EXPECT_FALSE(sim::find_fastest_run(test::closed_goal_maze(), CLASSIC).found);

    Maze one(Grid{1, 1}); // its centre goal is the start cell
    one.fill(WALL_NORTH | WALL_EAST | WALL_SOUTH | WALL_WEST);
    const sim::FastestRun there = sim::find_fastest_run(one, CLASSIC);
    EXPECT_TRUE(there.found);
    EXPECT_EQ(there.time_ms, 0);
    EXPECT_TRUE(there.motions.empty());
}

TEST(FastestRun, AStartCellOpenToTheEastOnly) {
    Maze maze(Grid{4, 4}); // the goal: columns 1 and 2, rows 1 and 2
    maze.fill(WALL_NORTH | WALL_EAST | WALL_SOUTH | WALL_WEST);
    carve(maze, {{0, 0}, {1, 0}, {1, 1}});
    const sim::FastestRun fastest = sim::find_fastest_run(maze, CLASSIC);
    ASSERT_TRUE(fastest.found);
    EXPECT_EQ(fastest.start_heading, 2);
    EXPECT_EQ(sim::format_route(fastest.route), "S1 L45 D1 L45 S1");
    EXPECT_NEAR(known_run_ms(maze, fastest.motions), fastest.time_ms, MICROSECOND);
}

TEST(FastestRun, TheRouteIsTimedAlikeAndBeatsTheShortestRouteOnContestMazes) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(test::shared_mazes_dir(), ec))
        if (entry.path().extension() == ".MAZ") files.push_back(entry.path());
    if (files.empty()) GTEST_SKIP() << "no contest mazes in " << test::shared_mazes_dir();
    std::sort(files.begin(), files.end());
    // A mouse whose 135 and 180-degree turns are slower than their two parts: the clock still
    // joins them, so the search must not take the parts for cheaper.
    sim::MouseProfile slow_joins = CLASSIC;
    slow_joins.turns[static_cast<int>(sim::SmoothTurn::turn135)].ms = 3000;
    slow_joins.turns[static_cast<int>(sim::SmoothTurn::turn180)].ms = 3000;
    int diagonal_routes = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        Maze maze{};
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(maze.data()), static_cast<std::streamsize>(maze.size()));
        repair_maze(maze);
        const ShortestRoute shortest = find_shortest_route(maze);
        for (const sim::MouseProfile& profile : {CLASSIC, slow_joins}) {
            const sim::FastestRun fastest = sim::find_fastest_run(maze, profile);
            ASSERT_EQ(fastest.found, shortest.cost >= 0);
            if (!fastest.found) continue;
            EXPECT_NEAR(known_run_ms(maze, fastest.motions, profile), fastest.time_ms, MICROSECOND)
                << sim::format_route(fastest.route);
            EXPECT_LE(fastest.time_ms,
                      known_run_ms(maze, cell_motions(shortest.cells), profile) + MICROSECOND);
            diagonal_routes += has_diagonal(fastest);
        }
    }
    EXPECT_GT(diagonal_routes, 0);
}

TEST(FastestRun, RouteInShort) {
    using K = sim::RoutePiece::Kind;
    const std::vector<sim::RoutePiece> route = {
        {K::straight, 5, false, {}, 1}, {K::turn, 0, false, sim::SmoothTurn::turn135, -1},
        {K::straight, 4, true, {}, 1},  {K::turn, 0, true, sim::SmoothTurn::diagonal90, 1},
        {K::straight, 2, true, {}, 1},  {K::turn, 0, true, sim::SmoothTurn::turn45, 1},
        {K::straight, 3, false, {}, 1}, {K::turn, 0, false, sim::SmoothTurn::turn180, 1},
        {K::straight, 1, false, {}, 1},
    };
    EXPECT_EQ(sim::format_route(route), "S5 L135 D4 R90d D2 R45 S3 R180 S1");
}

} // namespace
