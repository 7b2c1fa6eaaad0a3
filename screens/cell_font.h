// A 3 x 5 pixel font for the text a mouse writes in a cell: two rows of five characters fit
// a cell's 20 x 20 floor, lower case as lower case. Also the labels of mazes of other
// sizes than the program's.
#pragma once
#include <string_view>

constexpr int CELL_FONT_WIDTH = 3;
constexpr int CELL_FONT_HEIGHT = 5;

// Draws the text with its top left at (x, y) in the current colour, 4 pixels a character;
// at a scale of n each pixel is n x n.
void draw_cell_font(int x, int y, std::string_view text, int scale = 1);
