// The list of a batch's files on its own: how long listing a folder takes and how much
// memory the list keeps, for the whole list or one part (--shard K/N), e.g.
//   build/bench/maze_list_bench FOLDER --shard 1/1000
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/companion/batch_parts.h"
#include "tools/companion/maze_list.h"

int main(int argc, char** argv) {
    std::vector<std::string> folders;
    Shard part;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--shard" && i + 1 < argc) {
            if (!parse_shard(argv[++i], part)) {
                std::cerr << "maze_list_bench: K/N wanted after --shard\n";
                return 2;
            }
        } else {
            folders.push_back(arg);
        }
    }
    if (folders.empty()) {
        std::cerr << "usage: maze_list_bench FOLDER... [--shard K/N]\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    bool failed = false;
    const MazeList list(folders, part, std::cerr, failed);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("part %zu/%zu: %zu files from %zu on, %.2f s, peak %.1f MB\n", part.part,
                part.parts, list.size(), list.first(), took.count(),
                static_cast<double>(usage.ru_maxrss) / 1024);
    return failed ? 1 : 0;
}
