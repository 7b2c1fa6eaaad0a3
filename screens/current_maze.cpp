// The current maze and the maze files as the screens use them.
#include "screens/current_maze.h"

#include "pc/dos.h"
#include "ui/fatal.h"

// Each file operation turns its DOS path into a host path before calling the maze reader or
// writer, and a failed read stops the program.
Maze current_maze{};

void load_maze_data(std::string_view file_name, Maze& target, std::string_view message) {
    if (!read_maze_data(pc::dos::host_path(file_name), target)) fatal_stop(message);
}

void read_maze_file(std::string_view path) {
    if (!read_maze_data(pc::dos::host_path(path), current_maze)) fatal_cant_open(path);
}

bool write_maze_file(std::string_view path, std::string_view shown_name) {
    switch (write_maze_data(pc::dos::host_path(path), current_maze)) {
    case base::SaveResult::saved:
        return true;
    case base::SaveResult::protected_target:
        return false;
    case base::SaveResult::failed:
        break;
    }
    // Nothing is returned after this, so the fatal stop must never come back to the caller.
    fatal_cant_open(shown_name);
}
