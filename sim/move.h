// One step of the mouse as it takes time: the turn through 30-degree orientations to the new
// heading, then the slide over one cell at the speed, frame by frame.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "maze/cell.h"
#include "maze/direction.h"
#include "sim/pace.h"

namespace sim {

struct Move {
    Cell from = 0, to = 0;
    Heading side = Heading::none; // the way the mouse slides
    // How it faces in `from` before the turn; none when its entry heading there is none.
    std::optional<Orientation> facing;
    std::array<Orientation, 2 * QUARTER_TURN_FRAMES> turn{}; // shown while turning
    int turn_frames = 0;
    std::int16_t speed = 1; // slide advance per frame, at least 1
    int slide_frames = 0;   // at offsets 0, speed, 2 speed, ... up to CELL_PITCH

    std::int32_t delay_ms() const {
        return turn_frames * TURN_FRAME_MS + slide_frames * SLIDE_FRAME_MS;
    }
};

// The move from a cell to its neighbour in the grid with the headings the mouse has in the two
// cells (its entry headings): a turn is shown only when both are headings, and the turning frames
// go clockwise from north and south, through south from east and west, for half turns.
Move make_move(const Grid& grid, Cell from, Cell to, Heading before, Heading after,
               std::int16_t speed);

} // namespace sim
