// The maze the screens work on, and the operations of the maze files on it: DOS paths, and
// a fatal stop where a file that must be there cannot be read or written.
#pragma once
#include <string_view>

#include "maze/maze.h"

extern Maze current_maze; // the true walls

// Reads up to 256 bytes of a maze file into the target (a short file replaces only its
// first bytes), then repairs the target; fatal stop with the message if the file cannot be
// opened.
void load_maze_data(std::string_view file_name, Maze& target, std::string_view message);
// The same into current_maze; the message names the path.
void read_maze_file(std::string_view path);
// Writes current_maze beside the target and renames it over the target, so a failed save
// leaves the old file as it was. False, with nothing written, when the target is
// write-protected; any other failure is a fatal stop naming shown_name.
bool write_maze_file(std::string_view path, std::string_view shown_name);

// The wall operations on current_maze.
inline void set_wall(int x, int y, int side) {
    set_wall(current_maze, x, y, side);
}
inline void clear_wall(int x, int y, int side) {
    clear_wall(current_maze, x, y, side);
}
inline void toggle_wall(int x, int y, int side) {
    toggle_wall(current_maze, x, y, side);
}
