// How long a hosted mouse's motions take, in tenths of a millisecond: a cell and a quarter
// turn as long as for the program's own mouse at the same speed (pixels per slide frame),
// a half-step half a cell, a diagonal half-step 1.41 times that, an eighth turn half a
// quarter turn.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "hosted/mms_session.h"
#include "sim/pace.h"

namespace hosted {

constexpr std::int64_t cell_tenths(int speed) {
    return std::int64_t{sim::slide_frames(speed)} * sim::SLIDE_FRAME_MS * 10;
}
constexpr std::int64_t QUARTER_TURN_TENTHS =
    std::int64_t{sim::QUARTER_TURN_FRAMES} * sim::TURN_FRAME_MS * 10;
constexpr std::int64_t EIGHTH_TURN_TENTHS = QUARTER_TURN_TENTHS / 2;

constexpr std::int64_t half_step_tenths(int speed, bool diagonal) {
    const std::int64_t half = cell_tenths(speed) / 2;
    return diagonal ? half * 141 / 100 : half;
}

inline std::int64_t motion_tenths(const Motion& motion, int speed) {
    switch (motion.kind) {
    case Motion::Kind::move:
        return motion.driven * half_step_tenths(speed, is_diagonal(motion.from.heading));
    case Motion::Kind::turn:
        return std::abs(motion.eighths) == 2 ? QUARTER_TURN_TENTHS : EIGHTH_TURN_TENTHS;
    case Motion::Kind::none:
        break;
    }
    return 0;
}

} // namespace hosted
