// The clock's kinematics: straights as trapezoids (the worked figures of the formula, to the
// microsecond), straights between unequal speeds, the last straight into the goal, spins.
#include <gtest/gtest.h>

#include "sim/motion_timing.h"

namespace {

constexpr double MICROSECOND = 0.001; // in ms

struct StraightCase {
    double mm, speed, accel, top;
    double ms; // 2 (sqrt(v² + a d) - v) / a below (V² - v²) / a, else (a d + (V - v)²) / (a V)
};

TEST(MotionTiming, StraightsBetweenEqualSpeedsFollowTheFormula) {
    const StraightCase cases[] = {
        {45, 0, 4200, 1500, 207.019668},      // a half-step from rest
        {90, 0, 4200, 1500, 292.770022},      // a cell
        {535, 0, 4200, 1500, 713.809365},     // just short of reaching the top speed
        {540, 0, 4200, 1500, 717.142857},     // just past it
        {2880, 0, 4200, 1500, 2277.142857},   // the length of a 32-cell side
        {63.64, 290, 3600, 1200, 149.803509}, // a diagonal half-step between diagonal turns
        {1272.8, 290, 3600, 1200, 1252.356481}, {180, 412, 4200, 1500, 261.979006},
        {2700, 422, 4200, 1500, 1984.457778},   {1000, 0, 4200, 2121, 975.900073},
        {5400, 597, 4200, 2121, 2806.692261},
    };
    for (const StraightCase& c : cases)
        EXPECT_NEAR(sim::straight_ms(c.mm, c.speed, c.speed, c.accel, c.top), c.ms, MICROSECOND)
            << c.mm << " mm at " << c.speed << " mm/s";
}

TEST(MotionTiming, StraightsBetweenUnequalSpeeds) {
    // From rest to a turn at 422 mm/s: the peak where accelerating and braking meet.
    EXPECT_NEAR(sim::straight_ms(500, 0, 422, 4200, 1500), 604.067212, MICROSECOND);
    EXPECT_NEAR(sim::straight_ms(500, 422, 0, 4200, 1500), 604.067212, MICROSECOND);
    // Long enough to cruise at the top speed between the two ramps.
    EXPECT_NEAR(sim::straight_ms(3000, 0, 422, 4200, 1500), 2270.800317, MICROSECOND);
    // Too short to reach 583 mm/s from rest at 4200 mm/s², or no length at all: the change
    // itself takes its time; two turns of one speed back to back take none.
    EXPECT_NEAR(sim::straight_ms(10, 0, 583, 4200, 2121), 138.809524, MICROSECOND);
    EXPECT_NEAR(sim::straight_ms(0, 0, 583, 4200, 2121), 138.809524, MICROSECOND);
    EXPECT_EQ(sim::straight_ms(0, 412, 412, 4200, 1500), 0);
    // A search straight's top speed below the turn's speed: the ends count as the top.
    EXPECT_NEAR(sim::straight_ms(90, 412, 412, 4200, 300), 300.0, MICROSECOND);
}

TEST(MotionTiming, TheLastStraightAcceleratesIntoTheGoal) {
    EXPECT_NEAR(sim::straight_to_end_ms(100, 0, 4200, 1500), 218.217890, MICROSECOND);
    EXPECT_NEAR(sim::straight_to_end_ms(1000, 0, 4200, 1500), 845.238095, MICROSECOND);
    EXPECT_NEAR(sim::straight_to_end_ms(100, 412, 4200, 1500), 141.157188, MICROSECOND);
    EXPECT_EQ(sim::straight_to_end_ms(0, 412, 4200, 1500), 0);
    // Never slower than stopping at the same place.
    EXPECT_LT(sim::straight_to_end_ms(500, 0, 4200, 1500), sim::straight_ms(500, 0, 0, 4200, 1500));
}

TEST(MotionTiming, SpinsAddUpByHalfTurnsAndQuarters) {
    sim::MouseProfile profile;
    profile.spin90_ms = 200;
    profile.spin180_ms = 290;
    const std::pair<int, double> cases[] = {{1, 100},  {2, 200}, {3, 245}, {4, 290},
                                            {-4, 290}, {6, 490}, {8, 580}};
    for (const auto& [eighths, ms] : cases)
        EXPECT_DOUBLE_EQ(sim::spin_ms(profile, eighths), ms) << eighths << " eighths";
}

} // namespace
