// Maze files and the two templates: 256 raw wall bytes in cell order.
#include <algorithm>

#include "base/file_read.h"
#include "maze/maze.h"

bool read_maze_data(const std::string& path, Maze& target) {
    // One read of 256 bytes. The repair then makes the whole maze consistent, so a stray bit
    // or a one-sided wall cannot upset the display or the planner.
    const base::ReadResult read = base::read_file_start(path, target.size());
    if (!read.ok()) return false;
    std::copy(read.bytes.begin(), read.bytes.end(), target.begin());
    repair_maze(target);
    return true;
}

base::SaveResult write_maze_data(const std::string& path, const Maze& maze) {
    const std::string_view bytes(reinterpret_cast<const char*>(maze.data()), maze.size());
    return base::save_file(path, bytes);
}
