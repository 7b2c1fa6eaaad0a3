// genmaze_table: how well a base maze serves the maze generator.
//
//   genmaze_table [GENMAZE.DAT] [--every-seed]
//
// For 10, 25, 50, 75 and 100 junctions over the seeds 0..999, prints the share of generated
// mazes in which the goal can be reached from the start, and their interior walls (of 480)
// and shortest routes in cells. With --every-seed it also tries every seed the clock can
// give (0..65535) with every junction count from 10 to 100 and counts the mazes with the
// goal cut off.
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_check.h"
#include "maze/maze_generator.h"

namespace {

void print_table(const Maze& base) {
    std::printf("junctions  goal reached  interior walls (mean, min-max)  route (mean)\n");
    for (const int count : {10, 25, 50, 75, 100}) {
        int reached = 0, low = 480, high = 0;
        long walls = 0, route = 0;
        for (std::uint32_t seed = 0; seed < 1000; ++seed) {
            const Maze maze = generate_walls(seed, count, base);
            const int length = goal_moves(maze);
            const int n = interior_walls(maze);
            if (length >= 0) {
                ++reached;
                route += length;
            }
            walls += n;
            low = std::min(low, n);
            high = std::max(high, n);
        }
        std::printf("%9d  %5d/1000 %5.1f%%  %7.1f, %3d-%3d%17.1f\n", count, reached, reached / 10.0,
                    walls / 1000.0, low, high,
                    reached ? static_cast<double>(route) / reached : 0.0);
    }
}

void check_every_seed(const Maze& base) {
    long cut_off = 0, total = 0;
    for (int count = JUNCTIONS_LOW; count <= JUNCTIONS_HIGH; ++count)
        for (std::uint32_t seed = 0; seed <= 0xFFFF; ++seed) {
            ++total;
            if (goal_moves(generate_walls(seed, count, base)) < 0) {
                if (cut_off < 10) std::printf("goal cut off: seed %u, %d junctions\n", seed, count);
                ++cut_off;
            }
        }
    std::printf("every seed 0..65535, 10..100 junctions: %ld of %ld mazes with the goal cut off\n",
                cut_off, total);
}

} // namespace

int main(int argc, char** argv) {
    std::string path = "GENMAZE.DAT";
    bool every_seed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--every-seed")
            every_seed = true;
        else
            path = arg;
    }
    Maze base{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(base.data()), static_cast<std::streamsize>(base.size()))) {
        std::fprintf(stderr, "genmaze_table: cannot read 256 bytes from %s\n", path.c_str());
        return 1;
    }
    print_table(base);
    if (every_seed) check_every_seed(base);
    return 0;
}
