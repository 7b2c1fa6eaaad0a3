// Cell pictures, wall segments, the editor's cross-hair and the route lines.
//
// The maze is a lattice of 5-pixel bands every 25 pixels. A wall is the 3-pixel line in
// the middle of its band, 20 pixels long between two posts; a post fills the 5 x 5 square
// where two bands cross, less its corner pixels, so that the walls of all four sides
// meet it flush. The editor's segment pictures cover a band between two posts and never
// a post, so toggling a wall leaves the posts standing.
#include "make_pictures.h"

namespace pictures {

namespace {

constexpr int WALL_FROM = 1; // the wall line inside its band
constexpr int WALL_TO = 3;
constexpr int SEGMENT = CELL_PITCH - BAND; // 20 pixels between posts

void draw_post(Canvas& cell, int left, int top) {
    for (int j = 0; j < BAND; ++j)
        for (int i = 0; i < BAND; ++i) {
            const bool corner = (i == 0 || i == BAND - 1) && (j == 0 || j == BAND - 1);
            if (!corner) cell.set(left + i, top + j, WALL);
        }
}

} // namespace

Canvas grid_picture(int walls) {
    Canvas cell(CELL_SIZE, CELL_SIZE, FLOOR);
    constexpr int far_band = CELL_PITCH; // the band shared with the east or south neighbour
    for (const int top : {0, far_band})
        for (const int left : {0, far_band}) draw_post(cell, left, top);
    const int first = BAND;
    const int last = BAND + SEGMENT - 1;
    if (walls & 1) fill_rect(cell, first, WALL_FROM, last, WALL_TO, WALL);
    if (walls & 4) fill_rect(cell, first, far_band + WALL_FROM, last, far_band + WALL_TO, WALL);
    if (walls & 8) fill_rect(cell, WALL_FROM, first, WALL_TO, last, WALL);
    if (walls & 2) fill_rect(cell, far_band + WALL_FROM, first, far_band + WALL_TO, last, WALL);
    return cell;
}

Canvas north_wall_picture() {
    Canvas segment(SEGMENT, BAND, 0);
    fill_rect(segment, 0, WALL_FROM, SEGMENT - 1, WALL_TO, WALL ^ FLOOR);
    return segment;
}

Canvas east_wall_picture() {
    Canvas segment(BAND, SEGMENT, 0);
    fill_rect(segment, WALL_FROM, 0, WALL_TO, SEGMENT - 1, WALL ^ FLOOR);
    return segment;
}

Canvas cross_hair_picture() {
    // The editor puts this 17 x 15 box so that pixel (10, 9) lands on the middle of the
    // selected segment in both modes: 4 right and 7 up of a north segment's start,
    // 17 right and 6 down of the cell corner for an east segment.
    Canvas cross(17, 15, 0);
    constexpr int cx = 10;
    constexpr int cy = 9;
    constexpr int reach = 5;
    draw_line(cross, cx - reach, cy, cx - 2, cy, CROSS_HAIR);
    draw_line(cross, cx + 2, cy, cx + reach, cy, CROSS_HAIR);
    draw_line(cross, cx, cy - reach, cx, cy - 2, CROSS_HAIR);
    draw_line(cross, cx, cy + 2, cx, cy + reach, CROSS_HAIR);
    // Corner brackets frame the segment's middle.
    for (const int sx : {-1, 1})
        for (const int sy : {-1, 1}) {
            cross.set(cx + sx * reach, cy + sy * reach, CROSS_HAIR);
            cross.set(cx + sx * (reach - 1), cy + sy * reach, CROSS_HAIR);
            cross.set(cx + sx * reach, cy + sy * (reach - 1), CROSS_HAIR);
        }
    return cross;
}

// A step's line is one pitch long, two pixels wide through the cell middles; the lines
// of consecutive steps meet end to end, also round a corner, and never overlap, as an
// overlap would cancel out under exclusive-or.
Canvas east_west_route_picture() {
    return Canvas(CELL_PITCH, 2, ROUTE);
}

Canvas north_south_route_picture() {
    return Canvas(2, CELL_PITCH, ROUTE);
}

} // namespace pictures
