// Reading maze files whole, and finding the run folder's data files.
#include "tools/companion_files.h"

#include <algorithm>
#include <system_error>

#include "base/file_read.h"
#include "pc/dos.h"

namespace fs = std::filesystem;

// Loads files under a size limit and finds the data folder from the place of the running tool. An
// empty result from read_whole_file means success; a string is the reason for failure, and bytes
// then stays unchanged. read_data_maze joins the two steps and fills a maze.
std::optional<std::string> read_whole_file(const std::string& path, std::string& bytes) {
    base::ReadResult read = base::read_file(path, MAX_MAZE_INPUT_BYTES);
    switch (read.error) {
    case base::ReadError::none:
        bytes = std::move(read.bytes);
        return std::nullopt;
    case base::ReadError::missing:
        return "cannot open the file";
    case base::ReadError::folder:
        return "a folder, not a maze file";
    case base::ReadError::too_large: {
        std::string why = "too large for a maze file: over ";
        why += std::to_string(MAX_MAZE_INPUT_BYTES);
        why += " bytes";
        return why;
    }
    default:
        return base::describe(read.error);
    }
}

std::optional<fs::path> find_data_folder(const char* argv0, const std::vector<std::string>& names) {
    // Never the current folder: a stray file where the user stands would change results.
    std::vector<fs::path> places;
    std::error_code error;
    fs::path tool = fs::read_symlink("/proc/self/exe", error);
    if (error && argv0) tool = fs::path(argv0);
    const fs::path tool_folder = tool.parent_path();
    // Empty when the link cannot be read and argv0 is null or a bare name; then no place is
    // searched.
    if (!tool_folder.empty()) {
        places.push_back(tool_folder);
        places.push_back(tool_folder / ".." / "share" / "quorvan");
    }
    for (const fs::path& folder : places) {
        bool all = true;
        for (const std::string& name : names)
            all = all && pc::dos::exists((folder / name).string());
        if (all) return folder;
    }
    return std::nullopt;
}

bool read_data_maze(const char* argv0, const std::string& name, Maze& maze) {
    const std::optional<fs::path> folder = find_data_folder(argv0, {name});
    std::string bytes;
    // A value from read_whole_file is an error text, so true here means failure, and maze is still
    // untouched.
    if (!folder || read_whole_file(pc::dos::host_path((*folder / name).string()), bytes))
        return false;
    maze.fill(0);
    // A short file leaves zeros in the remaining cells; bytes beyond the maze's size are ignored.
    std::copy_n(bytes.begin(), std::min(bytes.size(), maze.size()), maze.begin());
    repair_maze(maze);
    return true;
}
