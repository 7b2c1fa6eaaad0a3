// The kinematics of the clock: straights as trapezoids of speed, the last straight of a run
// into the goal, turns in place, and where along a smooth turn's path its time goes.
#pragma once
#include "sim/mouse_profile.h"

namespace sim {

// The length of a half-step along a cell's side (half a cell) and across a cell's corner
// (from the midpoint of a side to the midpoint of the next: the square root of 2 times that).
struct HalfStepLengths {
    double straight_mm = 0;
    double diagonal_mm = 0;
};
HalfStepLengths half_step_lengths(double cell_mm);

// The time of a straight of mm millimetres entered at v_in and left at v_out, accelerating
// and braking at accel, at most at top (end speeds above top count as top). With equal end
// speeds v: 2 (sqrt(v² + a d) - v) / a when d < (V² - v²) / a, else (a d + (V - v)²) / (a V).
// A straight too short to change between its end speeds at accel (none at all, between two
// turns) takes as long as the change does: |v_out - v_in| / a.
double straight_ms(double mm, double v_in, double v_out, double accel, double top);

// The time to the end of mm millimetres entered at v_in, accelerating all the way up to top:
// the mouse need not brake where the run ends.
double straight_to_end_ms(double mm, double v_in, double accel, double top);

// A turn in place by `eighths` eighths of a turn in all (the sum of its parts, either way):
// each half turn spin180_ms, what is left a quarter turn spin90_ms, an eighth half of that,
// three eighths half of both.
double spin_ms(const MouseProfile& profile, int eighths);

// A smooth turn's path: the half-step before the turn point, those between the two parts of a
// 135 or 180-degree turn, and the half-step after it. Its time is spread along the path by
// length; this is the share before the last half-step.
double share_before_last_half_step(SmoothTurn kind, bool from_diagonal,
                                   const HalfStepLengths& lengths);

} // namespace sim
