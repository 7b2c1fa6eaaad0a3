// A hosted mouse's lines on the contest clock: each motion as the session made it (a move cut
// short by a wall with the half-steps it made, the mouse then at rest), and the mouse back in
// the start cell when it acknowledges a Reset.
#pragma once
#include "hosted/mms_session.h"
#include "sim/run_clock.h"

namespace hosted {

inline void clock_line(sim::RunClock& clock, const LineResult& result) {
    switch (result.motion.kind) {
    case Motion::Kind::move:
        clock.forward(result.motion.driven);
        if (result.motion.crashed) clock.stop();
        break;
    case Motion::Kind::turn:
        clock.turn(result.motion.eighths);
        break;
    case Motion::Kind::none:
        if (result.reset) clock.reset();
        break;
    }
}

} // namespace hosted
