// The mouse seen from above: one outline, turned about the middle of a 32 x 32 box.
//
// The run puts the box one pixel up and left of a cell's corner, so its middle is the
// middle of the cell floor, and everything drawn stays on that floor (box pixels 6..25).
// The mouse is put by exclusive-or over a black floor, so it shows in its own colours.
// Its body is an outline with a clear inside, and no picture touches the pixels of the
// light-red square that marks a visited cell: the square is drawn under the standing
// mouse, and the exclusive-or that takes the mouse away then leaves it intact.
#include "make_pictures.h"

namespace pictures {

namespace {

constexpr std::uint8_t OUTLINE = 15; // white
constexpr std::uint8_t FACE = 7;     // light grey
constexpr std::uint8_t EARS = 13;    // light magenta
constexpr std::uint8_t EYES = 12;    // light red
constexpr std::uint8_t NOSE = 13;
constexpr std::uint8_t TAIL = 7;
constexpr std::uint8_t CLEAR = 0; // leaves the screen as it is

constexpr Point MIDDLE{MOUSE_SIZE / 2.0, MOUSE_SIZE / 2.0};

// The visited square, relative to the box: outline from (13, 13) to (19, 19). The box
// turns about the corner between pixels 15 and 16, so the square is kept clear in all
// four of its quarter-turned places, which keeps the pictures exact quarter turns of
// one another.
bool on_visited_square(int x, int y) {
    for (const int left : {12, 13})
        for (const int top : {12, 13}) {
            const int right = left + 6;
            const int bottom = top + 6;
            if (x < left || x > right || y < top || y > bottom) continue;
            if (x == left || x == right || y == top || y == bottom) return true;
        }
    return false;
}

// The mouse heading north, in box coordinates. The body's outline keeps at least 5.5
// pixels from the middle, clear of the visited square; everything keeps within 9.5.
Region body() {
    return united(ellipse({16, 17.2}, 6.3, 6.8), polygon({{12.4, 12.4}, {16, 6.6}, {19.6, 12.4}}));
}
Region face() {
    return polygon({{13.2, 12.0}, {16, 7.0}, {18.8, 12.0}});
}
Region ear(double x) {
    return ellipse({x, 11.4}, 2.3, 2.2);
}
Region tail() {
    return stroke({{16, 23.6}, {13.6, 24.6}, {11.2, 23.8}, {9.5, 21.9}, {8.3, 19.0}, {8.4, 16.4}},
                  0.55);
}
constexpr Point LEFT_EYE{14.7, 10.4};
constexpr Point RIGHT_EYE{17.3, 10.4};
// Two pixels either side of the middle line, so the nose turns with the rest.
constexpr Point NOSE_TIP_LEFT{15.5, 7.5};
constexpr Point NOSE_TIP_RIGHT{16.5, 7.5};

using Mask = std::vector<bool>;

bool in_mask(const Mask& mask, int x, int y) {
    return x >= 0 && y >= 0 && x < MOUSE_SIZE && y < MOUSE_SIZE &&
           mask[static_cast<std::size_t>(y * MOUSE_SIZE + x)];
}

bool on_edge(const Mask& mask, int x, int y) {
    return in_mask(mask, x, y) && (!in_mask(mask, x - 1, y) || !in_mask(mask, x + 1, y) ||
                                   !in_mask(mask, x, y - 1) || !in_mask(mask, x, y + 1));
}

void set_at(Canvas& canvas, Point p, std::uint8_t colour) {
    canvas.set(static_cast<int>(p.x), static_cast<int>(p.y), colour);
}

} // namespace

Canvas mouse_picture(int degrees) {
    Canvas mouse(MOUSE_SIZE, MOUSE_SIZE, CLEAR);
    const auto turn = [&](Region region) { return rotated(std::move(region), degrees, MIDDLE); };
    const Mask outline = region_mask(MOUSE_SIZE, MOUSE_SIZE, turn(body()));

    // Back to front: tail and ears, then the body over their roots.
    fill_region(mouse, turn(tail()), TAIL);
    fill_region(mouse, turn(ear(11.1)), EARS);
    fill_region(mouse, turn(ear(20.9)), EARS);
    for (int y = 0; y < MOUSE_SIZE; ++y)
        for (int x = 0; x < MOUSE_SIZE; ++x)
            if (in_mask(outline, x, y)) mouse.set(x, y, CLEAR);
    fill_region(mouse, turn(face()), FACE);
    for (int y = 0; y < MOUSE_SIZE; ++y)
        for (int x = 0; x < MOUSE_SIZE; ++x)
            if (on_edge(outline, x, y)) mouse.set(x, y, OUTLINE);
    set_at(mouse, rotate_point(LEFT_EYE, degrees, MIDDLE), EYES);
    set_at(mouse, rotate_point(RIGHT_EYE, degrees, MIDDLE), EYES);
    set_at(mouse, rotate_point(NOSE_TIP_LEFT, degrees, MIDDLE), NOSE);
    set_at(mouse, rotate_point(NOSE_TIP_RIGHT, degrees, MIDDLE), NOSE);

    for (int y = 0; y < MOUSE_SIZE; ++y)
        for (int x = 0; x < MOUSE_SIZE; ++x)
            if (on_visited_square(x, y)) mouse.set(x, y, CLEAR);
    return mouse;
}

} // namespace pictures
