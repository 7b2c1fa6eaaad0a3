// A hosted mouse's lines on the contest clock: a move cut short by a wall, turns in place, a
// Reset acknowledged (and one ignored), timed as worked out by hand and scored by the rules.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "hosted/mms_clock.h"
#include "hosted/mms_session.h"
#include "sim/contest_rules.h"
#include "sim/motion_timing.h"
#include "support/round_profile.h"

namespace {

constexpr double MICROSECOND = 0.001;

// Two columns of three cells: up the west column to the north wall, then east into the goal
// in the north-east cell.
Maze corner_maze() {
    Maze maze(Grid{2, 3});
    maze.fill(WALL_NORTH | WALL_EAST | WALL_SOUTH | WALL_WEST);
    clear_wall(maze, 0, 0, WALL_NORTH);
    clear_wall(maze, 0, 1, WALL_NORTH);
    clear_wall(maze, 0, 2, WALL_EAST);
    GoalRegion goal;
    goal.add(maze.grid().cell_at(1, 2));
    maze.set_goal(goal);
    return maze;
}

} // namespace

TEST(ContestClock, AHostedMouseTimedByItsLines) {
    const sim::MouseProfile profile = test::round_profile();
    const Maze maze = corner_maze();
    hosted::Session session(maze, 1000);
    sim::RunClock clock(profile, maze);
    const auto send = [&](std::string_view line) {
        std::string replies;
        const hosted::LineResult result = session.handle(line, replies);
        hosted::clock_line(clock, result);
        return replies;
    };
    // Up the west column: two cells of the three asked for, then the wall.
    EXPECT_EQ(send("moveForward 3"), "crash\n");
    EXPECT_EQ(send("wallFront"), "true\n");
    EXPECT_EQ(send("turnRight"), "ack\n");
    EXPECT_EQ(send("moveForward"), "ack\n");
    ASSERT_EQ(clock.runs().size(), 1u);
    // A search straight from rest to rest (the crash stops the mouse), a quarter turn in
    // place, and on from rest into the goal half a cell on, under the search speed.
    const double search_up = sim::straight_ms(360, 0, 0, 1000, 200);
    EXPECT_NEAR(clock.runs()[0].time_ms,
                search_up + 250 + sim::straight_to_end_ms(90, 0, 1000, 200), MICROSECOND);
    EXPECT_EQ(clock.runs()[0].search_before_ms, 0);

    // Back west, then taken to the start by hand; an ackReset with an argument is ignored.
    send("turnRight");
    send("turnRight");
    send("moveForward");
    EXPECT_EQ(send("ackReset now"), "");
    EXPECT_EQ(clock.resets(), 0);
    const double before_reset = clock.elapsed_ms();
    EXPECT_NEAR(before_reset,
                search_up + 250 + sim::straight_ms(180, 0, 0, 1000, 200) + 400 +
                    sim::straight_ms(180, 0, 0, 1000, 1000),
                MICROSECOND);
    EXPECT_EQ(send("ackReset"), "ack\n");
    EXPECT_EQ(clock.resets(), 1);
    EXPECT_EQ(clock.pose(), sim::HalfStepPose{});

    // The same way again over known cells: timed as the same motions on a clock of its own.
    send("moveForward 2");
    send("turnRight");
    send("moveForward");
    sim::RunClock known(profile, maze);
    for (const sim::MouseMotion& motion :
         std::vector<sim::MouseMotion>{{sim::MouseMotion::Kind::forward, 4},
                                       {sim::MouseMotion::Kind::turn, 2},
                                       {sim::MouseMotion::Kind::forward, 2}})
        known.apply(motion);
    known.reset();
    for (const sim::MouseMotion& motion :
         std::vector<sim::MouseMotion>{{sim::MouseMotion::Kind::forward, 4},
                                       {sim::MouseMotion::Kind::turn, 2},
                                       {sim::MouseMotion::Kind::forward, 2}})
        known.apply(motion);
    ASSERT_EQ(clock.runs().size(), 2u);
    ASSERT_EQ(known.runs().size(), 2u);
    const sim::TimedRun& second = clock.runs()[1];
    EXPECT_NEAR(second.time_ms, known.runs()[1].time_ms, MICROSECOND);
    EXPECT_LT(second.time_ms, clock.runs()[0].time_ms);
    EXPECT_NEAR(second.search_before_ms, before_reset, MICROSECOND);
    EXPECT_EQ(second.resets_before, 1);
    EXPECT_EQ(second.attempt, 2);

    // APEC: the first run, or the second with a thirtieth of the search before it and the
    // penalty of the Reset; the UK rules take the fastest run.
    const double first_score = clock.runs()[0].time_ms;
    const double second_score = second.time_ms + before_reset / 30 + 2000;
    const sim::ContestScore apec = sim::score_runs(sim::ContestRules::apec, clock.runs());
    ASSERT_TRUE(apec.score_ms);
    EXPECT_NEAR(*apec.score_ms, std::min(first_score, second_score), MICROSECOND);
    const sim::ContestScore uk = sim::score_runs(sim::ContestRules::uk, clock.runs());
    ASSERT_TRUE(uk.score_ms);
    EXPECT_NEAR(*uk.score_ms, second.time_ms, MICROSECOND);
}
