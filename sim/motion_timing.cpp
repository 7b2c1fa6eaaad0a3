// Trapezoids of speed, spins and the shares of a turn's path.
#include "sim/motion_timing.h"

#include <algorithm>
#include <cmath>

namespace sim {

// Holds the formulas that turn lengths, speeds and accelerations into milliseconds; the factor
// 1000 converts from seconds. The functions keep no state. Accelerations and top speeds must be
// above zero, because they are divisors.
HalfStepLengths half_step_lengths(double cell_mm) {
    return {cell_mm / 2, cell_mm * std::sqrt(2.0) / 2};
}

double straight_ms(double mm, double v_in, double v_out, double accel, double top) {
    mm = std::max(mm, 0.0);
    v_in = std::min(v_in, top);
    v_out = std::min(v_out, top);
    // The peak speed when accelerating from v_in and braking to v_out meet.
    const double peak_squared = accel * mm + (v_in * v_in + v_out * v_out) / 2;
    const double faster_end = std::max(v_in, v_out);
    // Even full use of the length cannot join the two end speeds, so the time is that of the speed
    // change alone.
    if (peak_squared < faster_end * faster_end) return 1000 * std::abs(v_out - v_in) / accel;
    if (peak_squared < top * top) {
        const double peak = std::sqrt(peak_squared);
        return 1000 * (2 * peak - v_in - v_out) / accel;
    }
    // What the ramps leave over is driven at top. From rest to rest over 720 mm at 4200 and 1500,
    // the ramps take 535.7 mm and the whole 837 ms.
    const double ramps_mm = (2 * top * top - v_in * v_in - v_out * v_out) / (2 * accel);
    return 1000 * ((2 * top - v_in - v_out) / accel + (mm - ramps_mm) / top);
}

double straight_to_end_ms(double mm, double v_in, double accel, double top) {
    if (mm <= 0) return 0;
    v_in = std::min(v_in, top);
    const double ramp_mm = (top * top - v_in * v_in) / (2 * accel);
    if (mm < ramp_mm) return 1000 * (std::sqrt(v_in * v_in + 2 * accel * mm) - v_in) / accel;
    return 1000 * ((top - v_in) / accel + (mm - ramp_mm) / top);
}

// With spins of 200 and 290 ms, five eighths take 290 + 100 = 390 ms and three eighths 245 ms.
double spin_ms(const MouseProfile& profile, int eighths) {
    eighths = std::abs(eighths);
    const double half_turns = (eighths / 4) * profile.spin180_ms;
    switch (eighths % 4) {
    case 1:
        return half_turns + profile.spin90_ms / 2;
    case 2:
        return half_turns + profile.spin90_ms;
    case 3:
        return half_turns + (profile.spin90_ms + profile.spin180_ms) / 2;
    default:
        return half_turns;
    }
}

// A 135-degree turn has two straight half-steps and one diagonal, which comes first or last
// depending on from_diagonal. A 180 has four equal ones, hence 0.75.
double share_before_last_half_step(SmoothTurn kind, bool from_diagonal,
                                   const HalfStepLengths& lengths) {
    const double o = lengths.straight_mm, d = lengths.diagonal_mm;
    switch (kind) {
    case SmoothTurn::turn45:
        return from_diagonal ? d / (d + o) : o / (o + d);
    case SmoothTurn::turn135:
        return from_diagonal ? (d + o) / (d + 2 * o) : 2 * o / (2 * o + d);
    case SmoothTurn::turn180:
        return 0.75;
    case SmoothTurn::turn90:
    case SmoothTurn::diagonal90:
        break;
    }
    return 0.5;
}

} // namespace sim
