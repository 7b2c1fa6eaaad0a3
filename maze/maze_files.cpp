// Maze files and the two templates: 256 raw wall bytes in cell order.
#include <algorithm>
#include <string>

#include "base/file_save.h"
#include "maze/maze.h"
#include "pc/dos.h"
#include "ui/fatal.h"

namespace {

// One read of 256 bytes into the target. A short file replaces only its first bytes and
// bytes past the 256th are never read; the repair then makes the whole maze consistent, so a
// stray bit or a one-sided wall cannot upset the display or the planner. Anything but a
// regular file (a folder, a pipe, a device) cannot be opened.
bool read_into(std::string_view path, Maze& target) {
    const base::ReadResult read = pc::dos::read_file_start(path, target.size());
    if (!read.ok()) return false;
    std::copy(read.bytes.begin(), read.bytes.end(), target.begin());
    repair_maze(target);
    return true;
}

} // namespace

void load_maze_data(std::string_view file_name, Maze& target, std::string_view message) {
    if (!read_into(file_name, target)) fatal_stop(message);
}

void read_maze_file(std::string_view path) {
    if (!read_into(path, current_maze)) fatal_cant_open(path);
}

bool write_maze_file(std::string_view path, std::string_view shown_name) {
    const std::string_view bytes(reinterpret_cast<const char*>(current_maze.data()),
                                 current_maze.size());
    switch (base::save_file(pc::dos::host_path(path), bytes)) {
    case base::SaveResult::saved:
        return true;
    case base::SaveResult::protected_target:
        return false;
    case base::SaveResult::failed:
        break;
    }
    fatal_cant_open(shown_name);
}
