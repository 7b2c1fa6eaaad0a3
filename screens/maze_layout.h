// Where a maze of any size lies on the 640 x 480 screen: its cells in the maze area left of
// the panels at a whole-pixel pitch, each cell's picture a pitch and a band wide, the band
// of walls and posts shared with its neighbours. The program's 16 x 16 maze has a pitch of
// 25 and a band of 5, its cell (0, 0) at (25, 412); other sizes are centred in that area.
#pragma once
#include "maze/cell.h"
#include "sim/pace.h"

struct MazeLayout {
    // The layout of a grid that fits (sides 1 to 64).
    static MazeLayout of(const Grid& grid);

    Grid grid;
    int pitch = sim::CELL_PITCH; // from one cell to the next
    int band = 5;                // the walls' band
    int left = 25;               // the left of column 0's pictures
    int top = 412;               // the top of row 0's pictures

    // The program's look: its cell pictures, its labels.
    bool classic() const { return pitch == sim::CELL_PITCH && band == 5; }
    // A cell's picture is this many pixels square; its floor lies a band in from its top left.
    int picture() const { return pitch + band; }
    int floor() const { return pitch - band; }
    int column_left(int x) const { return left + pitch * x; }
    int row_top(int y) const { return top - pitch * y; }
    int cell_left(Cell cell) const { return column_left(grid.cell_x(cell)); }
    int cell_top(Cell cell) const { return row_top(grid.cell_y(cell)); }
    // The pixels the maze covers: from (left, maze_top()) to (maze_right(), maze_bottom()).
    int maze_top() const { return row_top(grid.height - 1); }
    int maze_right() const { return column_left(grid.width - 1) + picture() - 1; }
    int maze_bottom() const { return top + picture() - 1; }
    // The middle of a half-step position (the centre of cell (x, y) is (2x + 1, 2y + 1)).
    double screen_x(double sx) const { return left + band / 2.0 + pitch * sx / 2.0; }
    double screen_y(double sy) const { return top + pitch + band / 2.0 - pitch * sy / 2.0; }
};
