// Finding the run folder's data files.
#include "tools/companion/data_files.h"

#include <algorithm>
#include <system_error>

#include "pc/dos.h"
#include "tools/companion/maze_input.h"

namespace fs = std::filesystem;

// Finds data files by the place of the program's own file: first beside it, then in
// ../share/quorvan. The path comes from /proc/self/exe, or from argv0 when that link cannot be
// read. read_data_maze uses the folder found to load one maze.
fs::path own_program_path(const char* argv0) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) self = argv0 ? fs::path(argv0) : fs::path();
    return self;
}

std::optional<fs::path> find_data_folder(const char* argv0, const std::vector<std::string>& names) {
    // Never the current folder: a stray file where the user stands would change results.
    std::vector<fs::path> places;
    const fs::path tool_folder = own_program_path(argv0).parent_path();
    // A bare argv0 has no parent folder, so nothing is searched then.
    if (!tool_folder.empty()) {
        places.push_back(tool_folder);
        places.push_back(tool_folder / ".." / "share" / "quorvan");
    }
    for (const fs::path& folder : places) {
        bool all = true;
        for (const std::string& name : names)
            all = all && pc::dos::exists((folder / name).string());
        // One folder must hold all the names; files are not mixed from two places.
        if (all) return folder;
    }
    return std::nullopt;
}

bool read_data_maze(const char* argv0, const std::string& name, Maze& maze) {
    const std::optional<fs::path> folder = find_data_folder(argv0, {name});
    std::string bytes;
    if (!folder || read_whole_file(pc::dos::host_path((*folder / name).string()), bytes))
        return false;
    // Filled first so that a short file leaves the rest zero; bytes beyond the maze's size are
    // ignored.
    maze.fill(0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), maze.size()), maze.begin());
    repair_maze(maze);
    return true;
}
