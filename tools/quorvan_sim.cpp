// quorvan-sim: runs whole simulations headless on maze files, with no keys pressed:
// exploration, optimum path, return and one fast run there and back.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_formats.h"
#include "pc/machine.h"
#include "tools/sim_report.h"
#include "tools/sim_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

const char USAGE[] = "usage: quorvan-sim [--speed slow|medium|fast] [--json] MAZE...\n"
                     "Runs the mouse through each maze file (256-byte .MAZ) without keys:\n"
                     "exploration, optimum path, return and one fast run there and back.\n"
                     "Times are the simulated milliseconds of each phase at the speed: 10 per\n"
                     "slide frame, 20 per turning frame, 750 per optimum-path candidate shown.\n";

int usage() {
    std::cerr << USAGE;
    return EXIT_USAGE;
}

// Every maze file is read here: the maze, repaired as the program repairs what it loads,
// or why the file holds none.
bool read_sim_maze(const std::string& path, Maze& maze, std::string& why, bool& repaired) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        why = "a folder, not a maze file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open the file";
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        why = "cannot read the file";
        return false;
    }
    const MazeRead read = read_binary_maze(bytes.str(), path);
    if (read.error) {
        why = "not a maze: " + error_detail(*read.error);
        return false;
    }
    maze = read.maze;
    repaired = repair_maze(maze);
    return true;
}

// The empty maze the mouse starts from, as the program finds it: NEWMAZE.DAT in the current
// folder, else beside this tool (the run folder), else in the data folder of an installed
// tool (share/quorvan beside its bin folder).
bool read_empty_maze(const char* argv0, Maze& maze) {
    std::vector<fs::path> places = {fs::path(".")};
    std::error_code error;
    fs::path tool = fs::read_symlink("/proc/self/exe", error);
    if (error) tool = fs::path(argv0);
    const fs::path tool_folder = tool.parent_path();
    if (!tool_folder.empty()) {
        places.push_back(tool_folder);
        places.push_back(tool_folder / ".." / "share" / "quorvan");
    }
    for (const fs::path& folder : places) {
        for (const char* name : {"NEWMAZE.DAT", "newmaze.dat"}) {
            std::ifstream in(folder / name, std::ios::binary);
            if (!in) continue;
            maze.fill(0);
            in.read(reinterpret_cast<char*>(maze.data()),
                    static_cast<std::streamsize>(maze.size()));
            repair_maze(maze);
            return true;
        }
    }
    return false;
}

bool parse_speed(const std::string& name, std::int16_t& speed) {
    if (name == "slow")
        speed = 1;
    else if (name == "medium")
        speed = 5;
    else if (name == "fast")
        speed = 25;
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::int16_t speed = 5;
    bool json = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--speed" || arg.rfind("--speed=", 0) == 0) {
            std::string value;
            if (arg == "--speed") {
                if (++i >= argc) return usage();
                value = argv[i];
            } else {
                value = arg.substr(8);
            }
            if (!parse_speed(value, speed)) {
                std::cerr << "quorvan-sim: unknown speed '" << value
                          << "' (slow, medium or fast)\n";
                return EXIT_USAGE;
            }
        } else if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
            std::cerr << "quorvan-sim: unknown option " << arg << '\n';
            return usage();
        } else if (arg != "--") {
            files.push_back(arg);
        }
    }
    if (files.empty()) return usage();

    Maze empty_maze{};
    if (!read_empty_maze(argv[0], empty_maze)) {
        std::cerr << "quorvan-sim: cannot find NEWMAZE.DAT, the empty maze the mouse starts "
                     "from, in the current folder or beside quorvan-sim\n";
        return EXIT_USAGE;
    }

    pc::power_on_headless("");
    bool failed = false;
    simulation sim;
    std::string out;
    if (!json) std::fputs(table_header().c_str(), stdout);
    for (const std::string& path : files) {
        Maze maze{};
        std::string why;
        bool repaired = false;
        if (!read_sim_maze(path, maze, why, repaired)) {
            std::fflush(stdout);
            std::cerr << "quorvan-sim: " << path << ": " << why << '\n';
            failed = true;
            continue;
        }
        if (repaired)
            std::cerr << "quorvan-sim: " << path
                      << ": walls repaired (stray bits, one-sided walls or an open boundary)\n";
        simulate(maze, empty_maze, speed, sim);
        const std::string name = fs::path(path).filename().string();
        out.clear();
        if (json)
            append_json(out, name, sim);
        else
            append_table_row(out, name, sim);
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    std::fflush(stdout);
    return failed ? EXIT_FAILED : 0;
}
