// The maze model: a grid of W x H cells with one wall byte per cell in cell order, its goal
// region, the wall operations and the program's 256-byte maze files.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/file_save.h"
#include "maze/cell.h"
#include "maze/goal_region.h"

constexpr std::uint8_t WALL_NORTH = wall_bit(Heading::north);
constexpr std::uint8_t WALL_EAST = wall_bit(Heading::east);
constexpr std::uint8_t WALL_SOUTH = wall_bit(Heading::south);
constexpr std::uint8_t WALL_WEST = wall_bit(Heading::west);

// A maze as a value: its grid, a wall byte per cell indexed by cell number, and its goal
// region. The default is the program's own maze: 16 x 16 without walls, the centre goal.
class Maze {
  public:
    Maze() : Maze(PROGRAM_GRID) {}
    // No walls and the centre goal; the grid must fit (sides 1 to 64).
    explicit Maze(Grid grid);

    const Grid& grid() const { return grid_; }
    int width() const { return grid_.width; }
    int height() const { return grid_.height; }
    // The number of cells, W x H.
    std::size_t size() const { return static_cast<std::size_t>(grid_.cells()); }

    std::uint8_t& operator[](std::size_t cell) { return walls_[cell]; }
    const std::uint8_t& operator[](std::size_t cell) const { return walls_[cell]; }
    std::uint8_t* data() { return walls_.data(); }
    const std::uint8_t* data() const { return walls_.data(); }
    std::uint8_t* begin() { return walls_.data(); }
    std::uint8_t* end() { return walls_.data() + size(); }
    const std::uint8_t* begin() const { return walls_.data(); }
    const std::uint8_t* end() const { return walls_.data() + size(); }
    // Every cell's byte.
    void fill(std::uint8_t walls);

    const GoalRegion& goal() const { return goal_; }
    bool is_goal(Cell cell) const { return goal_.contains(cell); }
    // The region's cells outside the grid are not taken.
    void set_goal(const GoalRegion& goal);
    // The program's own case: 16 x 16 with the centre goal.
    bool is_program_maze() const;

    friend bool operator==(const Maze& a, const Maze& b);

  private:
    Grid grid_;
    GoalRegion goal_;
    std::array<std::uint8_t, MAZE_CELLS_MAX> walls_{}; // past size() always 0
};

// Whether the cell's own byte records a wall on the side (the boundary counts only if it does).
inline bool has_wall(const Maze& maze, Cell cell, Heading side) {
    return (maze[cell] & wall_bit(side)) != 0;
}

// Reads up to 256 bytes of the file at the path into the target, the program's 16 x 16 maze
// (a short file replaces only its first bytes, bytes past the 256th are never read), then
// repairs the target. False, with the target as it was, when the file cannot be read:
// missing, refused, or no regular file.
bool read_maze_data(const std::string& path, Maze& target);
// The 256 bytes of a 16 x 16 maze into a new file renamed over the path, so a failed save
// leaves the old file as it was; a write-protected file there is left alone. A maze of any
// other size is not written (failed).
base::SaveResult write_maze_data(const std::string& path, const Maze& maze);

// The wall on the side (a wall bit) of (x, y) in both cells it separates; a boundary side or
// any other value changes nothing.
void set_wall(Maze& maze, int x, int y, int side);
void clear_wall(Maze& maze, int x, int y, int side);
// Flips the east wall (x 0..W - 2) or the north wall (y 0..H - 2) of (x, y) in both its
// cells; the caller keeps to those ranges.
void toggle_wall(Maze& maze, int x, int y, int side);

// Brings a maze read from a file into shape: each byte masked to 0..15, each interior wall
// recorded on both of its sides (a wall seen from either side counts), the boundary closed.
// Returns whether anything changed.
bool repair_maze(Maze& maze);
