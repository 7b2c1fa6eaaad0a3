// The mouse seen from above: one drawing, turned about the middle of a 32 x 32 box.
//
// The run puts the box one pixel up and left of a cell's corner, so its middle is the
// middle of the cell floor, and everything drawn stays on that floor (box pixels 6..25).
// The mouse is put by exclusive-or over a black floor, so it shows in its own colours: a
// filled body with a wheel at either side and a yellow front drawn out to a point, which
// reaches farther from the middle than anything else, so the heading shows at a glance.
//
// The light-red square that marks a visited cell is drawn under the standing mouse
// (north, east, south or west), and the exclusive-or that takes the mouse away must leave
// it whole: those four pictures are clear on the square's outline, which stays where it
// is while the mouse turns. The frames of a turn are only ever put and taken away again
// over a square already drawn, so they show the whole body.
#include "make_pictures.h"

namespace pictures {

namespace {

constexpr std::uint8_t BODY = 11; // light cyan
constexpr std::uint8_t NOSE = 14; // yellow
constexpr std::uint8_t WHEEL = 7; // light grey
constexpr std::uint8_t CLEAR = 0; // leaves the screen as it is

constexpr Point MIDDLE{MOUSE_SIZE / 2.0, MOUSE_SIZE / 2.0};

// The visited square's outline, relative to the box: from (13, 13) to (19, 19).
bool on_visited_square(int x, int y) {
    const bool across = x >= 13 && x <= 19 && (y == 13 || y == 19);
    const bool down = y >= 13 && y <= 19 && (x == 13 || x == 19);
    return across || down;
}

Region rect(double left, double top, double right, double bottom) {
    return polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// The mouse heading north, in box coordinates, symmetric about x = 16.
Region nose() {
    return polygon({{10.4, 12.8}, {16.0, 5.4}, {21.6, 12.8}});
}
// The body behind the nose, its back corners rounded.
Region body() {
    const Region middle = rect(10.0, 12.4, 22.0, 21.0);
    const Region back = rect(13.0, 20.0, 19.0, 23.6);
    const Region corners = united(ellipse({13.0, 21.0}, 3.0, 2.6), ellipse({19.0, 21.0}, 3.0, 2.6));
    return united(united(middle, back), united(corners, nose()));
}
// A wheel at either side of the middle.
Region wheel(double left) {
    return rect(left, 13.8, left + 2.4, 19.4);
}

} // namespace

Canvas mouse_picture(int degrees) {
    Canvas mouse(MOUSE_SIZE, MOUSE_SIZE, CLEAR);
    const auto turn = [&](Region region) { return rotated(std::move(region), degrees, MIDDLE); };
    fill_region(mouse, turn(wheel(7.8)), WHEEL);
    fill_region(mouse, turn(wheel(21.8)), WHEEL);
    fill_region(mouse, turn(body()), BODY);
    fill_region(mouse, turn(nose()), NOSE);
    if (degrees % 90 == 0)
        for (int y = 0; y < MOUSE_SIZE; ++y)
            for (int x = 0; x < MOUSE_SIZE; ++x)
                if (on_visited_square(x, y)) mouse.set(x, y, CLEAR);
    return mouse;
}

} // namespace pictures
