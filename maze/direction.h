// Which way the mouse faces, in the finer units beside the maze's four headings
// (maze/cell.h): eighths of a turn, in which hosted mice turn and drive, and twelfths of a
// turn, the 30-degree orientations of the program's own mouse pictures. All count clockwise
// from north; the conversions between them are exact where the other unit has the angle.
#pragma once
#include <cstdint>

#include "maze/cell.h"

// Eighths of a turn: north 0, north-east 1, ... north-west 7.
enum class Direction : std::uint8_t {
    north,
    north_east,
    east,
    south_east,
    south,
    south_west,
    west,
    north_west
};

// Twelfths of a turn, 0 to 11: the index of the mouse picture that faces that way. The four
// headings are 0, 3, 6 and 9.
enum class Orientation : std::uint8_t { north = 0, east = 3, south = 6, west = 9 };

constexpr int eighths(Direction direction) {
    return static_cast<int>(direction);
}
// Any whole number of eighths, taken round the circle.
constexpr Direction direction_of_eighths(int turns) {
    return static_cast<Direction>((turns % 8 + 8) % 8);
}
// Turned by a number of eighths, clockwise for positive ones.
constexpr Direction turned(Direction direction, int turns) {
    return direction_of_eighths(eighths(direction) + turns);
}
constexpr bool is_diagonal(Direction direction) {
    return eighths(direction) % 2 == 1;
}
// "n", "ne", "e", ... "nw": the wall letters, and two of them for the directions between.
constexpr const char* direction_name(Direction direction) {
    constexpr const char* NAMES[] = {"n", "ne", "e", "se", "s", "sw", "w", "nw"};
    return NAMES[eighths(direction)];
}
// The column and row steps along the direction: a diagonal steps in both.
constexpr int step_x(Direction direction) {
    const int k = eighths(direction);
    return k >= 1 && k <= 3 ? 1 : k >= 5 ? -1 : 0;
}
constexpr int step_y(Direction direction) {
    const int k = eighths(direction);
    return k <= 1 || k == 7 ? 1 : k >= 3 && k <= 5 ? -1 : 0;
}

// The direction of one of the four headings (north for none, which no move has).
constexpr Direction direction_of(Heading heading) {
    const int index = heading_index(heading);
    return direction_of_eighths(index < 0 ? 0 : 2 * index);
}
// The heading of a direction along a side of the grid; none for a diagonal.
constexpr Heading heading_of(Direction direction) {
    return is_diagonal(direction) ? Heading::none : HEADINGS[eighths(direction) / 2];
}

constexpr int twelfths(Orientation orientation) {
    return static_cast<int>(orientation);
}
// Any whole number of twelfths, taken round the circle.
constexpr Orientation orientation_of_twelfths(int turns) {
    return static_cast<Orientation>((turns % 12 + 12) % 12);
}
// The orientation of one of the four headings (north for none, which no move has).
constexpr Orientation orientation_of(Heading heading) {
    const int index = heading_index(heading);
    return orientation_of_twelfths(index < 0 ? 0 : 3 * index);
}

// Degrees clockwise from north: the angle a picture of the mouse is drawn at.
constexpr int degrees(Direction direction) {
    return 45 * eighths(direction);
}
constexpr int degrees(Orientation orientation) {
    return 30 * twelfths(orientation);
}
