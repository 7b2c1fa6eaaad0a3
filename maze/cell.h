// The maze's vocabulary: cells, headings, neighbours and the goal. A cell number is 16 x + y,
// x the column (0 west .. 15 east), y the row (0 south .. 15 north).
#pragma once
#include <array>
#include <cstdint>

using Cell = std::uint8_t;

// A heading code is the wall bit of the side a move leaves its cell by; none is no heading.
enum class Heading : std::uint8_t { none = 0, north = 1, east = 2, south = 4, west = 8 };

constexpr std::array<Heading, 4> HEADINGS = {Heading::north, Heading::east, Heading::south,
                                             Heading::west};

constexpr Cell START_CELL = 0;
// The four centre cells, in the order that breaks ties between them.
constexpr std::array<Cell, 4> GOAL_CELLS = {0x77, 0x78, 0x87, 0x88};

constexpr int cell_x(Cell cell) {
    return cell / 16;
}
constexpr int cell_y(Cell cell) {
    return cell % 16;
}
constexpr Cell cell_at(int x, int y) {
    return static_cast<Cell>(16 * x + y);
}

constexpr bool is_goal_cell(Cell cell) {
    return cell == 0x77 || cell == 0x78 || cell == 0x87 || cell == 0x88;
}

// The wall bit of the side a heading leaves by (0 for none or a value that is no heading).
constexpr std::uint8_t wall_bit(Heading heading) {
    return static_cast<std::uint8_t>(heading);
}

constexpr bool is_heading(Heading heading) {
    return heading == Heading::north || heading == Heading::east || heading == Heading::south ||
           heading == Heading::west;
}

// 0 north, 1 east, 2 south, 3 west (clockwise); -1 for anything that is no heading.
constexpr int heading_index(Heading heading) {
    switch (heading) {
    case Heading::north:
        return 0;
    case Heading::east:
        return 1;
    case Heading::south:
        return 2;
    case Heading::west:
        return 3;
    default:
        return -1;
    }
}

// North and south swap, east and west swap; anything else gives none.
constexpr Heading opposite(Heading heading) {
    switch (heading) {
    case Heading::north:
        return Heading::south;
    case Heading::east:
        return Heading::west;
    case Heading::south:
        return Heading::north;
    case Heading::west:
        return Heading::east;
    default:
        return Heading::none;
    }
}

// The column and row steps of a move with the heading (0 for none).
constexpr int step_x(Heading heading) {
    return heading == Heading::east ? 1 : heading == Heading::west ? -1 : 0;
}
constexpr int step_y(Heading heading) {
    return heading == Heading::north ? 1 : heading == Heading::south ? -1 : 0;
}

// Whether a move with the heading stays inside the grid.
constexpr bool inside_after(Cell cell, Heading heading) {
    const int x = cell_x(cell) + step_x(heading), y = cell_y(cell) + step_y(heading);
    return is_heading(heading) && x >= 0 && x < 16 && y >= 0 && y < 16;
}

// The neighbour a move with the heading reaches: north + 1, east + 16, south - 1, west - 16.
// The caller keeps inside the grid (inside_after).
constexpr Cell neighbour(Cell cell, Heading heading) {
    return static_cast<Cell>(cell + 16 * step_x(heading) + step_y(heading));
}

// The heading of the move from a cell to its neighbour, none when the two are no neighbours.
constexpr Heading heading_of_move(Cell from, Cell to) {
    for (Heading heading : HEADINGS)
        if (inside_after(from, heading) && neighbour(from, heading) == to) return heading;
    return Heading::none;
}
