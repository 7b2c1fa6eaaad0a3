// The maze model: 256 wall bytes in cell order, the current maze and the wall operations.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "maze/cell.h"

// One wall byte per cell, indexed by cell number.
using Maze = std::array<std::uint8_t, 256>;

constexpr std::uint8_t WALL_NORTH = wall_bit(Heading::north);
constexpr std::uint8_t WALL_EAST = wall_bit(Heading::east);
constexpr std::uint8_t WALL_SOUTH = wall_bit(Heading::south);
constexpr std::uint8_t WALL_WEST = wall_bit(Heading::west);

// Whether the cell's own byte records a wall on the side (the boundary counts only if it does).
constexpr bool has_wall(const Maze& maze, Cell cell, Heading side) {
    return (maze[cell] & wall_bit(side)) != 0;
}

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

// The wall on the side (a wall bit) of (x, y) in both cells it separates; a boundary side or
// any other value changes nothing.
void set_wall(Maze& maze, int x, int y, int side);
void clear_wall(Maze& maze, int x, int y, int side);
// Flips the east wall (x 0..14) or the north wall (y 0..14) of (x, y) in both its cells; the
// caller keeps to those ranges.
void toggle_wall(Maze& maze, int x, int y, int side);

// The same on current_maze.
inline void set_wall(int x, int y, int side) {
    set_wall(current_maze, x, y, side);
}
inline void clear_wall(int x, int y, int side) {
    clear_wall(current_maze, x, y, side);
}
inline void toggle_wall(int x, int y, int side) {
    toggle_wall(current_maze, x, y, side);
}

// Brings a maze read from a file into shape: each byte masked to 0..15, each interior wall
// recorded on both of its sides (a wall seen from either side counts), the boundary closed.
// Returns whether anything changed.
bool repair_maze(Maze& maze);
