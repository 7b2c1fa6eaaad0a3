// One step of the mouse as it takes time: the turn through 30-degree orientations to the new
// heading, then the slide over one cell at the speed, frame by frame.
#pragma once
#include <array>
#include <cstdint>

#include "maze/cell.h"

namespace sim {

constexpr std::int32_t SLIDE_FRAME_MS = 10;
constexpr std::int32_t TURN_FRAME_MS = 20;
// A cell's length in the units the speed counts (pixels per slide frame on the screen).
constexpr int CELL_LENGTH = 25;

// Orientation k faces 30 k degrees clockwise from north: 0, 3, 6 and 9 are the headings.
constexpr int orientation(Heading heading) {
    return 3 * heading_index(heading);
}

struct Move {
    Cell from = 0, to = 0;
    Heading side = Heading::none; // the way the mouse slides
    int facing = -1;              // the orientation it shows in `from` before the turn, -1 none
    std::array<std::int8_t, 6> turn{}; // orientations shown while turning, TURN_FRAME_MS each
    int turn_frames = 0;
    std::int16_t speed = 1; // slide advance per frame, at least 1
    int slide_frames = 0;   // at offsets 0, speed, 2 speed, ... up to CELL_LENGTH

    std::int32_t delay_ms() const {
        return turn_frames * TURN_FRAME_MS + slide_frames * SLIDE_FRAME_MS;
    }
};

// The move from a cell to its neighbour with the headings the mouse has in the two cells (its
// entry headings): a turn is shown only when both are headings, and the turning frames go
// clockwise from north and south, through south from east and west, for half turns.
Move make_move(Cell from, Cell to, Heading before, Heading after, std::int16_t speed);

} // namespace sim
