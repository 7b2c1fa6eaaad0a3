// The labels around a maze on the screen and the marks in its cells, in yellow: the column
// and row numbers, S in the start cell and G in every goal cell. At the program's pitch
// they are its own (hex digits and letters in the small stroke font, the centre's G where
// the program puts them); at other pitches decimal numbers every few cells and letters in
// the cell font, sized to the cells. The stroke fonts must be registered.
#pragma once
#include "maze/maze.h"
#include "screens/maze_layout.h"

void draw_maze_labels(const MazeLayout& layout);
// Whether the cell has a mark: the start or a goal cell.
bool has_cell_mark(const Maze& maze, Cell cell);
// The cell's mark (G where the start is in the goal), nothing for other cells.
void draw_cell_mark(const MazeLayout& layout, const Maze& maze, Cell cell);
