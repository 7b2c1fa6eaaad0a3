// The turning-frame table and the slide's frame count.
#include "sim/move.h"

namespace sim {

namespace {

// Turning frames from one heading to another in twelfths, in groups of three; -1 ends a row.
constexpr std::int8_t NO_FRAME = -1;
using TurnFrames = std::array<std::int8_t, 2 * QUARTER_TURN_FRAMES>;
constexpr std::array<std::array<TurnFrames, 4>, 4> TURN_TABLE = {{
    {{{NO_FRAME}, {0, 1, 2, NO_FRAME}, {0, 1, 2, 3, 4, 5}, {0, 11, 10, NO_FRAME}}}, // from north
    {{{3, 2, 1, NO_FRAME}, {NO_FRAME}, {3, 4, 5, NO_FRAME}, {3, 4, 5, 6, 7, 8}}},   // from east
    {{{6, 7, 8, 9, 10, 11}, {6, 5, 4, NO_FRAME}, {NO_FRAME}, {6, 7, 8, NO_FRAME}}}, // from south
    {{{9, 10, 11, NO_FRAME}, {9, 8, 7, 6, 5, 4}, {9, 8, 7, NO_FRAME}, {NO_FRAME}}}, // from west
}};

} // namespace

Move make_move(const Grid& grid, Cell from, Cell to, Heading before, Heading after,
               std::int16_t speed) {
    Move move;
    move.from = from;
    move.to = to;
    move.side = grid.heading_of_move(from, to);
    move.speed = speed > 0 ? speed : 1;
    move.slide_frames = slide_frames(move.speed);
    const int c = heading_index(before), h = heading_index(after);
    if (c < 0) return move;
    move.facing = orientation_of(before);
    if (h < 0) return move;
    const TurnFrames& frames = TURN_TABLE[c][h];
    for (int i = 0; i + QUARTER_TURN_FRAMES <= 2 * QUARTER_TURN_FRAMES && frames[i] != NO_FRAME;
         i += QUARTER_TURN_FRAMES)
        for (int j = i; j < i + QUARTER_TURN_FRAMES; ++j)
            move.turn[move.turn_frames++] = orientation_of_twelfths(frames[j]);
    return move;
}

} // namespace sim
