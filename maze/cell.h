// The maze's vocabulary: cells, headings and the grid they lie in. A grid of W x H cells
// numbers its cells H x + y, x the column (0 west .. W - 1 east), y the row (0 south .. H - 1
// north), so the program's own 16 x 16 grid has the cell numbers 16 x + y. The start is cell
// 0, the south-west corner, facing north, at every size.
#pragma once
#include <array>
#include <cstdint>

using Cell = std::uint16_t;

// A heading code is the wall bit of the side a move leaves its cell by; none is no heading.
enum class Heading : std::uint8_t { none = 0, north = 1, east = 2, south = 4, west = 8 };

constexpr std::array<Heading, 4> HEADINGS = {Heading::north, Heading::east, Heading::south,
                                             Heading::west};

constexpr int MAZE_SIDE_MAX = 64;
constexpr int MAZE_CELLS_MAX = MAZE_SIDE_MAX * MAZE_SIDE_MAX;

constexpr Cell START_CELL = 0;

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

// The cells of a maze of width x height cells; a grid fit for a maze has sides of 1 to 64.
struct Grid {
    int width = 16;
    int height = 16;

    constexpr bool fits() const {
        return width >= 1 && width <= MAZE_SIDE_MAX && height >= 1 && height <= MAZE_SIDE_MAX;
    }
    constexpr int cells() const { return width * height; }
    constexpr bool contains(int x, int y) const {
        return x >= 0 && x < width && y >= 0 && y < height;
    }

    constexpr int cell_x(Cell cell) const { return cell / height; }
    constexpr int cell_y(Cell cell) const { return cell % height; }
    constexpr Cell cell_at(int x, int y) const { return static_cast<Cell>(height * x + y); }

    // Whether a move with the heading stays inside the grid.
    constexpr bool inside_after(Cell cell, Heading heading) const {
        return is_heading(heading) &&
               contains(cell_x(cell) + step_x(heading), cell_y(cell) + step_y(heading));
    }
    // The neighbour a move with the heading reaches: north + 1, east + H, south - 1, west - H.
    // The caller keeps inside the grid (inside_after).
    constexpr Cell neighbour(Cell cell, Heading heading) const {
        return static_cast<Cell>(cell + height * step_x(heading) + step_y(heading));
    }
    // The heading of the move from a cell to its neighbour, none when the two are no neighbours.
    constexpr Heading heading_of_move(Cell from, Cell to) const {
        const int x = cell_x(to), y = cell_y(to);
        if (!contains(x, y)) return Heading::none;
        const int dx = x - cell_x(from), dy = y - cell_y(from);
        if (dx == 0) return dy == 1 ? Heading::north : dy == -1 ? Heading::south : Heading::none;
        if (dy == 0) return dx == 1 ? Heading::east : dx == -1 ? Heading::west : Heading::none;
        return Heading::none;
    }

    friend constexpr bool operator==(const Grid&, const Grid&) = default;
};

// The program's own grid. The free helpers below are its case of the grid's members.
constexpr Grid PROGRAM_GRID{16, 16};

// The program's goal: the four centre cells, in the order that breaks ties between them.
constexpr std::array<Cell, 4> GOAL_CELLS = {0x77, 0x78, 0x87, 0x88};

constexpr int cell_x(Cell cell) {
    return PROGRAM_GRID.cell_x(cell);
}
constexpr int cell_y(Cell cell) {
    return PROGRAM_GRID.cell_y(cell);
}
constexpr Cell cell_at(int x, int y) {
    return PROGRAM_GRID.cell_at(x, y);
}

constexpr bool is_goal_cell(Cell cell) {
    return cell == 0x77 || cell == 0x78 || cell == 0x87 || cell == 0x88;
}

constexpr bool inside_after(Cell cell, Heading heading) {
    return PROGRAM_GRID.inside_after(cell, heading);
}

constexpr Cell neighbour(Cell cell, Heading heading) {
    return PROGRAM_GRID.neighbour(cell, heading);
}

constexpr Heading heading_of_move(Cell from, Cell to) {
    return PROGRAM_GRID.heading_of_move(from, to);
}
