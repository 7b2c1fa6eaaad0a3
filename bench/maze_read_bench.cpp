// How long reading a maze file takes: the bounded read of the file and the reader of its
// form, for every file named (or every file of a folder named), and for 64 x 64 mazes in
// each form of any size, written to a scratch folder first. For each kind of file: the
// median over its files of the fastest of many rounds, for the whole read (file and form)
// and for the form's reader alone, and beside them a plain scan of the same bytes (digits
// summed, lines counted) as a yardstick of the machine.
//
// usage: maze_read_bench [FILE|FOLDER]...
//   e.g. build/bench/maze_read_bench ../shared/mazes ../shared/mazes-text ../shared/mazes-half
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/file_read.h"
#include "maze/maze_formats.h"

namespace fs = std::filesystem;

namespace {

constexpr int ROUNDS = 200;
constexpr std::size_t MAX_BYTES = 64 * 1024;

using Clock = std::chrono::steady_clock;

double us_since(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// A 64 x 64 maze with walls on every line of each form: a comb of columns open at
// alternate ends, a goal off the centre.
Maze largest_maze() {
    Maze maze(Grid{MAZE_SIDE_MAX, MAZE_SIDE_MAX});
    for (int x = 0; x + 1 < maze.width(); ++x)
        for (int y = 0; y < maze.height(); ++y)
            if (y != (x % 2 == 0 ? maze.height() - 1 : 0)) set_wall(maze, x, y, WALL_EAST);
    repair_maze(maze);
    GoalRegion goal;
    goal.add(maze.grid().cell_at(60, 3));
    maze.set_goal(goal);
    return maze;
}

// The text form with '+' posts and walls of one character: of each wall or cell, only the
// middle character.
std::string narrow_text(const std::string& text) {
    std::string narrow;
    std::size_t column = 0;
    for (const char c : text) {
        if (c == '\n') {
            narrow += c;
            column = 0;
            continue;
        }
        if (column % 4 == 0) narrow += c == 'o' ? '+' : c;
        if (column % 4 == 2) narrow += c;
        ++column;
    }
    return narrow;
}

struct Timing {
    double whole = 0, reader = 0, scan = 0; // microseconds, the fastest round of each
};

volatile long sink;

// The fastest of the rounds; false when the file does not read as a maze.
bool time_file(const std::string& path, Timing& timing) {
    timing = {1e12, 1e12, 1e12};
    for (int round = 0; round < ROUNDS; ++round) {
        Clock::time_point start = Clock::now();
        const base::ReadResult file = base::read_file(path, MAX_BYTES);
        const MazeRead read = read_maze_bytes(file.bytes, path);
        timing.whole = std::min(timing.whole, us_since(start));
        if (!file.ok() || read.error) return false;

        start = Clock::now();
        const MazeRead again = read_maze_bytes(file.bytes, path);
        timing.reader = std::min(timing.reader, us_since(start));
        sink = again.maze[0];

        start = Clock::now();
        long value = 0, lines = 0;
        for (const char c : file.bytes) {
            if (c >= '0' && c <= '9')
                value = 10 * value + (c - '0');
            else
                lines += c == '\n';
        }
        timing.scan = std::min(timing.scan, us_since(start));
        sink = value + lines;
    }
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void write(const fs::path& path, const std::string& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::vector<fs::path>> kinds; // "32 x 32 text" -> files
    // Each file under the size and form its reading finds.
    const auto add = [&](const fs::path& file, const std::string& prefix) {
        const base::ReadResult bytes = base::read_file(file.string(), MAX_BYTES);
        const MazeRead read = read_maze_bytes(bytes.bytes, file.string());
        if (read.error) return; // notes beside the mazes
        const bool narrow = file.filename().string().find("narrow") != std::string::npos;
        kinds[prefix + std::to_string(read.maze.width()) + " x " +
              std::to_string(read.maze.height()) + " " + format_name(read.format) +
              (narrow ? " +-+" : "")]
            .push_back(file);
    };
    const fs::path scratch = fs::temp_directory_path() / "maze_read_bench";
    fs::create_directories(scratch);
    const Maze largest = largest_maze();
    const std::pair<const char*, std::string> made[] = {
        {"made-64x64.txt", format_text_maze(largest)},
        {"made-64x64-narrow.txt", narrow_text(format_text_maze(largest))},
        {"made-64x64.num", format_cell_list(largest)},
    };
    for (const auto& [name, bytes] : made) {
        write(scratch / name, bytes);
        add(scratch / name, "made ");
    }
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) {
            add(argv[i], "");
            continue;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(argv[i]))
            if (entry.is_regular_file()) add(entry.path(), "");
    }
    std::printf("%-26s %5s %12s %12s %12s\n", "kind", "files", "whole us", "reader us", "scan us");
    double slowest = 0;
    std::string slowest_file;
    for (const auto& [kind, files] : kinds) {
        std::vector<double> whole, reader, scan;
        for (const fs::path& file : files) {
            Timing t;
            if (!time_file(file.string(), t)) continue;
            whole.push_back(t.whole);
            reader.push_back(t.reader);
            scan.push_back(t.scan);
            if (t.whole > slowest) {
                slowest = t.whole;
                slowest_file = file.filename().string();
            }
        }
        if (whole.empty()) continue;
        std::printf("%-26s %5zu %12.1f %12.1f %12.1f\n", kind.c_str(), whole.size(), median(whole),
                    median(reader), median(scan));
    }
    std::printf("slowest whole read: %s, %.1f us\n", slowest_file.c_str(), slowest);
    fs::remove_all(scratch);
    return 0;
}
