// The host's cost beside a hosted mouse: runs a mouse program over a folder of mazes as
// quorvan-sim --mouse does, and splits the CPU time between this process (the host: pipes,
// lines, replies) and the mice it started. The mazes may be of any size and form the maze
// readers take; the cost a line is given for each size.
//
// usage: mouse_bench COMMAND MAZE_FOLDER [ROUNDS]
//   e.g. build/bench/mouse_bench 'python3 tests/hosted/mice/flood_fill.py' ../shared/mazes
//        build/bench/mouse_bench 'python3 tests/hosted/mice/flood_fill.py --goal-cells' MAZES
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/command_words.h"
#include "hosted/mouse_host.h"
#include "maze/maze_formats.h"

namespace fs = std::filesystem;

namespace {

// Times a mouse command over the 256-byte maze files of a folder and prints throughput and the
// split of CPU time. The command is split and the mazes are loaded before the clocks start, so
// neither is counted. Each round then creates, starts and runs a new host for each maze, which
// puts the start-up cost inside the figures. The host's CPU time is a difference of two readings
// of this process, while that of the mice is read once at the end.
double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

struct Figures {
    std::int64_t runs = 0, lines = 0;
    double host_s = 0;
};

double cpu_seconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mouse_bench COMMAND MAZE_FOLDER [ROUNDS]\n");
        return 2;
    }
    const base::CommandWords words = base::split_command(argv[1]);
    if (words.error) {
        std::fprintf(stderr, "mouse_bench: %s\n", words.error->c_str());
        return 2;
    }
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[2]))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::vector<Maze> mazes;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        MazeRead read = read_maze_bytes(bytes, file.filename().string());
        if (read.error) continue;
        repair_maze(read.maze);
        mazes.push_back(read.maze);
    }

    // By size: runs, lines and the host's CPU seconds.
    std::map<std::pair<int, int>, Figures> sizes;
    std::int64_t runs = 0, lines = 0, motions = 0, solved = 0;
    const double host_before = cpu_seconds(RUSAGE_SELF);
    const auto began = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (const Maze& maze : mazes) {
            const double maze_before = cpu_seconds(RUSAGE_SELF);
            hosted::HostOptions options;
            options.words = words.words;
            options.maze_name = "bench";
            hosted::MouseHost host(maze, options);
            std::string why;
            if (!host.start(why)) {
                std::fprintf(stderr, "mouse_bench: cannot start: %s\n", why.c_str());
                return 1;
            }
            host.run();
            Figures& size = sizes[{maze.width(), maze.height()}];
            ++size.runs;
            size.lines += host.lines();
            size.host_s += cpu_seconds(RUSAGE_SELF) - maze_before;
            ++runs;
            lines += host.lines();
            motions += host.session().motions();
            solved += host.session().stats().best.turns >= 0;
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double host = cpu_seconds(RUSAGE_SELF) - host_before;
    const double mice = cpu_seconds(RUSAGE_CHILDREN);
    std::printf("%lld runs (%lld solved) in %.2f s: %.1f runs/s, %.0f lines/s, %.0f motions/s\n",
                static_cast<long long>(runs), static_cast<long long>(solved), wall, runs / wall,
                static_cast<double>(lines) / wall, static_cast<double>(motions) / wall);
    std::printf("CPU: host %.2f s, mice %.2f s: the host's share %.1f %%, %.2f us a line\n", host,
                mice, 100.0 * host / (host + mice), 1e6 * host / static_cast<double>(lines));
    for (const auto& [size, figures] : sizes)
        std::printf("%d x %d: %lld runs, %lld lines, host %.2f us a line\n", size.first,
                    size.second, static_cast<long long>(figures.runs),
                    static_cast<long long>(figures.lines),
                    1e6 * figures.host_s / static_cast<double>(figures.lines));
    return 0;
}
