// Maze files and the two templates: 256 raw wall bytes in cell order.
#include <algorithm>

#include "base/file_read.h"
#include "maze/maze.h"

namespace {

constexpr std::size_t PROGRAM_FILE_SIZE = 256;

} // namespace

bool read_maze_data(const std::string& path, Maze& target) {
    // One read of 256 bytes. The repair then makes the whole maze consistent, so a stray bit
    // or a one-sided wall cannot upset the display or the planner.
    const base::ReadResult read = base::read_file_start(path, PROGRAM_FILE_SIZE);
    if (!read.ok()) return false;
    // The 256-byte form is the program's 16 x 16 maze with the centre goal.
    if (target.grid() != PROGRAM_GRID) target = Maze{};
    target.set_goal(GoalRegion::centre(PROGRAM_GRID));
    std::copy(read.bytes.begin(), read.bytes.end(), target.begin());
    repair_maze(target);
    return true;
}

base::SaveResult write_maze_data(const std::string& path, const Maze& maze) {
    if (maze.grid() != PROGRAM_GRID) return base::SaveResult::failed;
    const std::string_view bytes(reinterpret_cast<const char*>(maze.data()), maze.size());
    return base::save_file(path, bytes);
}
