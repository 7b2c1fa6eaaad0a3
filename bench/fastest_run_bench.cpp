// The fastest-run search on one core: the time to find a maze's fastest run, the median and
// the worst of ROUNDS searches for each maze. Maze files as the companions read them, or
// without files seeded 32 x 32 mazes of its own: a depth-first maze with one wall in eight
// then taken away, and the centre goal.
//
// usage: fastest_run_bench [--profile NAME|FILE] [--rounds N] [MAZE_FILE...]
//   e.g. build-rel/bench/fastest_run_bench --profile half
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/file_read.h"
#include "maze/maze_formats.h"
#include "sim/fastest_run.h"

namespace {

struct Named {
    std::string name;
    Maze maze;
};

// Carves the maze with an explicit stack instead of recursion. All choices come from one generator
// seeded here, so a seed gives the same maze on each run as long as the order of draws stays the
// same.
Maze generated_maze(std::uint32_t seed) {
    constexpr int SIDE = 32;
    Maze maze(Grid{SIDE, SIDE});
    maze.fill(WALL_NORTH | WALL_EAST | WALL_SOUTH | WALL_WEST);
    std::mt19937 random(seed);
    std::vector<std::uint8_t> seen(maze.size(), 0);
    std::vector<std::pair<int, int>> stack = {{0, 0}};
    seen[0] = 1;
    while (!stack.empty()) {
        // Copies of the coordinates, so they stay valid when the stack pops or grows below.
        const auto [x, y] = stack.back();
        std::vector<Heading> open;
        for (Heading heading : HEADINGS) {
            const int nx = x + step_x(heading), ny = y + step_y(heading);
            if (maze.grid().contains(nx, ny) && !seen[maze.grid().cell_at(nx, ny)])
                open.push_back(heading);
        }
        // A dead end: step back to the previous cell, which may still have unvisited neighbours.
        // The stack empties once the walk has backed out past the start.
        if (open.empty()) {
            stack.pop_back();
            continue;
        }
        const Heading heading = open[random() % open.size()];
        clear_wall(maze, x, y, wall_bit(heading));
        stack.push_back({x + step_x(heading), y + step_y(heading)});
        seen[maze.grid().cell_at(stack.back().first, stack.back().second)] = 1;
    }
    // Taking only the north and east sides visits a wall between two cells once, not twice. The
    // draw comes before the start-cell test, so the start cell uses up random numbers too, though
    // this pass clears neither of its two sides.
    for (int x = 0; x < SIDE; ++x)
        for (int y = 0; y < SIDE; ++y)
            for (int side : {WALL_NORTH, WALL_EAST})
                if (random() % 8 == 0 && !(x == 0 && y == 0)) clear_wall(maze, x, y, side);
    return maze;
}

// Sorts its own copy, so the caller's order is kept. Needs at least one value; an even count gives
// the upper middle one, e.g. index 2 of 4.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    std::string profile_name = "half";
    int rounds = 21;
    std::vector<Named> mazes;
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, fails this test and is taken as a maze file
        // name.
        if (std::strcmp(argv[i], "--profile") == 0 && i + 1 < argc) {
            profile_name = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            // atoi gives 0 for text that is no number; the floor of 1 keeps the list of times from
            // being empty, which median and max_element rely on.
            rounds = std::max(1, std::atoi(argv[++i]));
            continue;
        }
        const base::ReadResult file = base::read_file(argv[i], 64 * 1024);
        const MazeRead read = read_maze_bytes(file.bytes, argv[i]);
        if (!file.ok() || read.error) {
            std::fprintf(stderr, "fastest_run_bench: %s: not read\n", argv[i]);
            return 2;
        }
        mazes.push_back({argv[i], read.maze});
        // Repaired once here, outside the timed part.
        repair_maze(mazes.back().maze);
    }
    if (mazes.empty())
        for (std::uint32_t seed = 1; seed <= 8; ++seed)
            mazes.push_back({"generated 32 x 32 #" + std::to_string(seed), generated_maze(seed)});
    const sim::ProfileRead profile = sim::find_profile(profile_name);
    if (!profile.profile) {
        std::fprintf(stderr, "fastest_run_bench: %s\n", profile.error.c_str());
        return 2;
    }

    double worst_median = 0;
    for (const Named& named : mazes) {
        std::vector<double> ms;
        // Declared outside the rounds because the last round's result is printed after them.
        sim::FastestRun run;
        for (int round = 0; round < rounds; ++round) {
            const auto began = std::chrono::steady_clock::now();
            run = sim::find_fastest_run(named.maze, *profile.profile);
            // The elapsed time is worked out before push_back runs, so growth of the list is not
            // counted.
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                    .count());
        }
        worst_median = std::max(worst_median, median(ms));
        // A maze without a run shows -1.000 s; otherwise milliseconds become seconds, e.g. 4321
        // gives 4.321.
        std::printf(
            "%-28s %2d x %-2d fastest run %7.3f s   search: median %6.2f ms, worst %6.2f ms\n",
            named.name.c_str(), named.maze.width(), named.maze.height(),
            run.found ? run.time_ms / 1000 : -1.0, median(ms),
            *std::max_element(ms.begin(), ms.end()));
    }
    std::printf("worst median: %.2f ms\n", worst_median);
    return 0;
}
