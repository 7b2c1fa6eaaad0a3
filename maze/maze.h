// The maze model: 256 wall bytes in cell order, the current maze and the wall operations.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/file_save.h"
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

// Reads up to 256 bytes of the file at the path into the target (a short file replaces only
// its first bytes, bytes past the 256th are never read), then repairs the target. False, with
// the target as it was, when the file cannot be read: missing, refused, or no regular file.
bool read_maze_data(const std::string& path, Maze& target);
// The 256 bytes into a new file renamed over the path, so a failed save leaves the old file
// as it was; a write-protected file there is left alone.
base::SaveResult write_maze_data(const std::string& path, const Maze& maze);

// The wall on the side (a wall bit) of (x, y) in both cells it separates; a boundary side or
// any other value changes nothing.
void set_wall(Maze& maze, int x, int y, int side);
void clear_wall(Maze& maze, int x, int y, int side);
// Flips the east wall (x 0..14) or the north wall (y 0..14) of (x, y) in both its cells; the
// caller keeps to those ranges.
void toggle_wall(Maze& maze, int x, int y, int side);

// Brings a maze read from a file into shape: each byte masked to 0..15, each interior wall
// recorded on both of its sides (a wall seen from either side counts), the boundary closed.
// Returns whether anything changed.
bool repair_maze(Maze& maze);
