// Maze files and speed names from quorvan-sim's command line.
#include "tools/sim_inputs.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

#include "maze/maze_formats.h"
#include "tools/companion_files.h"
#include "tools/text_escape.h"

namespace fs = std::filesystem;

// Turns command-line words into what the simulator needs: maze_paths expands folders into files,
// read_sim_maze loads and repairs one of those files, and parse_speed maps a speed name to pixels
// per frame. Failures come back as false with a reason in why, or through the failed flag, so the
// caller can go on with other mazes. maze and repaired are set only on success, and why only on
// failure.
bool read_sim_maze(const std::string& path, Maze& maze, std::string& why, bool& repaired) {
    std::string bytes;
    if (const std::optional<std::string> unreadable = read_whole_file(path, bytes)) {
        why = *unreadable;
        return false;
    }
    const MazeRead read = read_maze_bytes(bytes, path);
    if (read.error) {
        const std::string detail = error_detail(*read.error);
        why = detail.find("not a maze") == std::string::npos ? "not a maze: " + detail : detail;
        return false;
    }
    maze = read.maze;
    repaired = repair_maze(maze);
    return true;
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

std::vector<std::string> maze_paths(const std::vector<std::string>& args, bool& failed) {
    std::vector<std::string> paths;
    for (const std::string& arg : args) {
        std::error_code ec;
        // A path that does not exist is passed on as well; the error then comes from reading it,
        // in its place in the list.
        if (!fs::is_directory(arg, ec)) {
            paths.push_back(arg);
            continue;
        }
        std::vector<std::string> names;
        // increment(ec) reports a failure in ec instead of throwing, and the loop ends there.
        for (fs::directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code type_ec;
            // A separate error code, so that one entry whose type cannot be read is skipped
            // without making the whole listing count as failed.
            if (name.empty() || name[0] == '.' || !it->is_regular_file(type_ec)) continue;
            names.push_back(name);
        }
        if (ec) {
            std::cerr << "quorvan-sim: " << terminal_text(arg) << ": cannot list the folder\n";
            failed = true;
            // Names gathered before the listing broke off are dropped, so a folder is not run in
            // part.
            continue;
        }
        if (names.empty()) {
            std::cerr << "quorvan-sim: " << terminal_text(arg) << ": no files in the folder\n";
            failed = true;
        }
        // Directory order is unspecified, and the shards need the same order on each machine. The
        // sort compares characters, so "m10" comes before "m2".
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) paths.push_back((fs::path(arg) / name).string());
    }
    return paths;
}
