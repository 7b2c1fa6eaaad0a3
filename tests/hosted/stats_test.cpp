// Statistics as the protocol's current release counts them, against hand-worked figures.
#include <gtest/gtest.h>

#include "hosted/mms_stats.h"

using namespace hosted;

TEST(Stats, EffectiveDistanceAndItsFormat) {
    EXPECT_EQ(effective_distance(1), 1);
    EXPECT_EQ(effective_distance(2), 2);
    EXPECT_EQ(effective_distance(3), 2.5);
    EXPECT_EQ(effective_distance(14), 8);
    EXPECT_EQ(format_stat(636), "636");
    EXPECT_EQ(format_stat(-1), "-1");
    EXPECT_EQ(format_stat(483.6), "483.6");
    EXPECT_EQ(format_stat(17 + 0.1 * 17), "18.7");
    EXPECT_EQ(format_stat(0), "0");
    EXPECT_EQ(format_stat(2000), "2000");
    EXPECT_EQ(format_stat(0.05), "0.05");
    EXPECT_EQ(format_stat(4294967294.0), "4294967294"); // whole numbers in full
    EXPECT_EQ(format_stat(1e20), "100000000000000000000");
    EXPECT_EQ(format_stat(1234.5678), "1234.57"); // others to six digits
    EXPECT_EQ(format_stat(0.000123456789), "0.000123457");
    EXPECT_EQ(format_stat(999999.4), "999999");
    // Halves away from zero, judged on the exact value of the double.
    EXPECT_EQ(format_stat(100000.5), "100001");
    EXPECT_EQ(format_stat(100001.5), "100002");
    EXPECT_EQ(format_stat(-100000.5), "-100001");
    EXPECT_EQ(format_stat(1.000005), "1.00001"); // a little above the half as a double
    EXPECT_EQ(format_stat(2.000005), "2");       // a little below it
    EXPECT_EQ(format_stat(12345.65), "12345.6");
    EXPECT_EQ(format_stat(0.1234565), "0.123456");
    EXPECT_EQ(format_stat(999999.5), "1000000");
    EXPECT_EQ(format_stat(9.9999995), "10");
    // A million or more: the whole part in full, never an exponent.
    EXPECT_EQ(format_stat(1234567.25), "1234567");
    EXPECT_EQ(format_stat(1234567.5), "1234568");
    EXPECT_EQ(format_stat(9999999.5), "10000000");
    for (int i = 0; i < STAT_COUNT; ++i)
        EXPECT_EQ(stat_named(stat_name(static_cast<Stat>(i))), static_cast<Stat>(i));
    EXPECT_FALSE(stat_named("Score"));
}

TEST(Stats, RunsFromTheStartToTheGoal) {
    Stats s;
    EXPECT_EQ(stat_value(s, Stat::score), 2000);
    EXPECT_EQ(stat_value(s, Stat::current_run_distance), 0);
    EXPECT_EQ(stat_value(s, Stat::best_run_distance), -1);
    count_turn(s); // before any run: the totals only
    end_motion(s, false, true);
    EXPECT_EQ(s.total_turns, 1);
    EXPECT_EQ(stat_value(s, Stat::current_run_turns), 0);

    // A run of 28 half-steps in two moves and a turn: effective 8 + 8.
    count_move(s, 14, true);
    end_motion(s, false, false);
    count_turn(s);
    count_move(s, 14, false);
    end_motion(s, true, false);
    EXPECT_EQ(stat_value(s, Stat::best_run_distance), 28);
    EXPECT_EQ(stat_value(s, Stat::best_run_turns), 1);
    EXPECT_EQ(stat_value(s, Stat::best_run_effective_distance), 16);
    // 1 + 16 + 0.1 x (2 + 16)
    EXPECT_DOUBLE_EQ(stat_value(s, Stat::score), 18.8);

    // Motions after the goal count in the totals only; back at the start nothing changes.
    count_move(s, 3, false);
    end_motion(s, false, true);
    EXPECT_EQ(stat_value(s, Stat::current_run_distance), 28);
    EXPECT_EQ(s.total_distance, 31);
    EXPECT_EQ(s.total_effective, 18.5);

    // A cheaper run replaces the best one; a dearer one does not.
    count_move(s, 30, true); // effective 16, no turn
    end_motion(s, true, false);
    EXPECT_EQ(stat_value(s, Stat::best_run_turns), 0);
    EXPECT_EQ(stat_value(s, Stat::best_run_effective_distance), 16);
    count_move(s, 40, true);
    end_motion(s, true, false);
    EXPECT_EQ(stat_value(s, Stat::best_run_distance), 30);
    EXPECT_EQ(stat_value(s, Stat::current_run_distance), 40);
}

TEST(Stats, ResetPenaltyOnTheNextRun) {
    Stats s;
    count_move(s, 2, true);
    end_motion(s, false, false);
    count_reset(s);
    EXPECT_FALSE(s.in_run);
    EXPECT_EQ(s.total_effective, 2); // the penalty waits for the next run
    count_move(s, 2, true);
    EXPECT_EQ(stat_value(s, Stat::current_run_effective_distance), 17);
    EXPECT_EQ(stat_value(s, Stat::current_run_distance), 2);
    EXPECT_EQ(s.total_effective, 19);
    count_move(s, 2, false);
    end_motion(s, true, false);
    EXPECT_EQ(stat_value(s, Stat::best_run_effective_distance), 19);
    count_move(s, 2, true); // only once
    EXPECT_EQ(stat_value(s, Stat::current_run_effective_distance), 2);
}
