// The pictures of a maze cell, one for each wall byte 0..15, at the size of a layout: a
// square of a pitch and a band, white posts at its four corners and a white wall in the
// middle of each walled side's band, the floor black. The program's picture files are that
// plan at its own pitch; other pitches draw it.
#pragma once
#include <array>

#include "screens/maze_layout.h"
#include "ui/graphics.h"

using CellPictures = std::array<Picture, 16>;

// The program's files at its pitch (a missing one is a fatal stop), else drawn.
CellPictures cell_pictures(const MazeLayout& layout);
// The picture of the wall byte for the pitch and band.
Picture draw_cell_picture(int pitch, int band, int walls);
