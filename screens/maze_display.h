// Drawing current_maze on the 640 x 480 graphics screen: cell pictures, labels, marks, the
// name panel, the continue prompt and the framed panel the maze and run screens share.
#pragma once
#include <string_view>

#include "ui/graphics.h"

// Sets mode 18 and draws the maze at its layout (any size); an empty name draws no name
// panel.
void draw_maze(std::string_view name);
// "Press Any Key to Continue" at the top left; does not wait.
void show_continue_prompt();
// A filled panel with a dark-grey shadow and a double yellow frame; leaves colour 14 set.
void draw_panel(int x1, int y1, int x2, int y2, int colour);
