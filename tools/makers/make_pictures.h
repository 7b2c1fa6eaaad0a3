// The pictures of the run folder, drawn from code.
#pragma once
#include "make_pictures_canvas.h"
#include "sim/pace.h"

namespace pictures {

// Colours of the maze drawing (standard 16-colour indices).
constexpr std::uint8_t FLOOR = 0;       // black cell interior, under yellow labels
constexpr std::uint8_t WALL = 15;       // white walls and posts
constexpr std::uint8_t ROUTE = 10;      // light green route lines
constexpr std::uint8_t CROSS_HAIR = 14; // yellow, blue where it lies over a wall

// Maze cells: put every 25 pixels, each picture 30 x 30 so that it holds the
// 5-pixel wall bands of all four sides and neighbours share a band.
constexpr int CELL_PITCH = sim::CELL_PITCH;
constexpr int BAND = 5;
constexpr int CELL_SIZE = CELL_PITCH + BAND;

// The cell picture for a wall byte (1 north, 2 east, 4 south, 8 west).
Canvas grid_picture(int walls);
// The exclusive-or pictures that turn one wall segment on or off.
Canvas north_wall_picture();        // hwall.pic: put 5 pixels right of the cell's corner
Canvas east_wall_picture();         // vwall.pic: put 25 right and 5 down from it
Canvas cross_hair_picture();        // cursor.pic, 17 x 15
Canvas east_west_route_picture();   // hline.pic
Canvas north_south_route_picture(); // vline.pic

// The mouse seen from above, nose towards the heading (degrees clockwise from north).
constexpr int MOUSE_SIZE = 32;
Canvas mouse_picture(int degrees);

// The title screen (640 x 200; colour 0 shows as its blue background).
Canvas head_picture();
Canvas name1_picture();
Canvas name2_picture();
Canvas word_picture();

} // namespace pictures
