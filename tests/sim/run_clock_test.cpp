// The contest clock on motions worked by hand: search and fast straights and turns, turns in
// place, the 135 and 180-degree turns made of two commands, the goal entered inside a turn,
// runs with resets, long legs, a route of cells run known, and the program's own mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "sim/fastest_run.h"
#include "sim/run.h"
#include "sim/run_clock.h"
#include "support/round_profile.h"
#include "support/test_support.h"

namespace {

using sim::MouseMotion;

constexpr double MICROSECOND = 0.001;

const sim::MouseProfile PROFILE = test::round_profile();

// Straights of the round profile: fast, diagonal, search.
double fast(double mm, double v_in, double v_out) {
    return sim::straight_ms(mm, v_in, v_out, 1000, 1000);
}
double diagonal(double mm, double v_in, double v_out) {
    return sim::straight_ms(mm, v_in, v_out, 800, 800);
}
double search(double mm, double v_in, double v_out) {
    return sim::straight_ms(mm, v_in, v_out, 1000, 200);
}

// A maze of the size with the goal cells given; the clock reads no walls.
Maze area(int width, int height, const std::vector<std::pair<int, int>>& goal) {
    Maze maze(Grid{width, height});
    GoalRegion region;
    for (const auto& [x, y] : goal) region.add(maze.grid().cell_at(x, y));
    maze.set_goal(region);
    return maze;
}

MouseMotion F(int half_steps) {
    return {MouseMotion::Kind::forward, half_steps};
}
MouseMotion T(int eighths) {
    return {MouseMotion::Kind::turn, eighths};
}

void play(sim::RunClock& clock, const std::vector<MouseMotion>& motions) {
    for (const MouseMotion& motion : motions) clock.apply(motion);
}

// The clock time of the motions made a second time, every cell known, from rest to rest.
double known_ms(const std::vector<MouseMotion>& motions) {
    sim::RunClock clock(PROFILE, area(8, 8, {{7, 7}}));
    play(clock, motions);
    clock.reset();
    const double before = clock.elapsed_ms();
    play(clock, motions);
    return clock.elapsed_ms() - before;
}

TEST(RunClock, SearchFirstThenFastOnceTheCellsAreKnown) {
    // North a cell, a right turn, and into the goal in the next cell east.
    sim::RunClock clock(PROFILE, area(2, 2, {{1, 1}}));
    const std::vector<MouseMotion> motions = {F(2), T(2), F(2)};
    play(clock, motions);
    ASSERT_EQ(clock.runs().size(), 1u);
    // Into the turn at the search turn's speed under the search speed; the goal is entered
    // as the turn ends.
    EXPECT_NEAR(clock.runs()[0].time_ms, search(90, 0, 150) + 300, MICROSECOND);
    EXPECT_EQ(clock.runs()[0].search_before_ms, 0);
    const double first = search(90, 0, 150) + 300 + search(90, 150, 0);
    EXPECT_NEAR(clock.elapsed_ms(), first, MICROSECOND);

    clock.reset();
    play(clock, motions);
    ASSERT_EQ(clock.runs().size(), 2u);
    EXPECT_NEAR(clock.runs()[1].time_ms, fast(90, 0, 400) + 300, MICROSECOND);
    EXPECT_NEAR(clock.runs()[1].search_before_ms, first, MICROSECOND);
    EXPECT_EQ(clock.runs()[1].resets_before, 1);
    EXPECT_EQ(clock.runs()[1].attempt, 2);
}

TEST(RunClock, ARouteOfCellsTimedAsARunThroughKnownCells) {
    const Maze maze = area(2, 2, {{1, 1}});
    const Grid grid = maze.grid();
    const Cell start = grid.cell_at(0, 0), north = grid.cell_at(0, 1), east = grid.cell_at(1, 0),
               goal = grid.cell_at(1, 1);
    // North then east, as in the run above made a second time.
    EXPECT_NEAR(sim::known_route_ms(PROFILE, maze, {start, north, goal}).value_or(-1),
                fast(90, 0, 400) + 300, MICROSECOND);
    // East first: the turn to face east is made before the run begins and takes none of it.
    EXPECT_NEAR(sim::known_route_ms(PROFILE, maze, {start, east, goal}).value_or(-1),
                fast(90, 0, 400) + 300, MICROSECOND);
    EXPECT_FALSE(sim::known_route_ms(PROFILE, maze, {start, north}));
    EXPECT_FALSE(sim::known_route_ms(PROFILE, maze, {start}));
}

TEST(RunClock, AStraightIntoANewCellIsASearchStraight) {
    // Back over known cells and on into one the mouse has not been in: the whole straight
    // keeps to the search speed, and its turn is a search turn.
    const std::vector<MouseMotion> out = {F(4), T(4), F(4), T(4)};
    sim::RunClock clock(PROFILE, area(8, 8, {{7, 7}}));
    play(clock, out);
    const double before = clock.elapsed_ms();
    play(clock, {F(6), T(2), F(2)});
    EXPECT_NEAR(clock.elapsed_ms() - before, search(450, 0, 150) + 300 + search(90, 150, 0),
                MICROSECOND);
}

TEST(RunClock, TurnsInPlaceStopTheMouse) {
    struct Case {
        const char* what;
        std::vector<MouseMotion> motions;
        double ms;
    };
    const double cell = search(180, 0, 0);
    const Case cases[] = {
        {"two eighths", {F(2), T(1), T(1), F(2)}, cell + 250 + cell},
        // back over known cells, at full speed
        {"a half turn", {F(2), T(2), T(2), F(2)}, cell + 400 + fast(180, 0, 0)},
        {"one command of a half turn", {F(2), T(4), F(2)}, cell + 400 + fast(180, 0, 0)},
        {"there and back", {F(2), T(-2), T(2), F(2)}, cell + 400 + cell},
        {"at the start", {T(2), F(2)}, 250 + cell},
        {"at the end", {F(2), T(2)}, cell + 250},
    };
    for (const Case& c : cases) {
        sim::RunClock clock(PROFILE, area(8, 8, {{7, 7}}));
        play(clock, c.motions);
        EXPECT_NEAR(clock.elapsed_ms(), c.ms, MICROSECOND) << c.what;
    }
}

TEST(RunClock, SmoothTurnsOfTwoCommands) {
    struct Case {
        const char* what;
        std::vector<MouseMotion> motions;
        double ms;
    };
    const double d = 45 * std::sqrt(2.0) * 2; // a diagonal half-step of 180 mm cells
    const Case cases[] = {
        {"90 and 45 the same way: 135 into a diagonal",
         {F(4), T(2), F(1), T(1), F(2), T(-1), F(2)},
         fast(270, 0, 300) + 400 + diagonal(0, 300, 500) + 200 + fast(90, 500, 0)},
        {"45 and 90 the same way: 135 out of a diagonal",
         {F(3), T(1), F(3), T(1), F(1), T(2), F(2)},
         fast(180, 0, 500) + 200 + diagonal(d, 500, 300) + 400 + fast(90, 300, 0)},
        {"90 and 45 the other way: two turns",
         {F(4), T(2), F(1), T(-1), F(2), T(1), F(2)},
         fast(270, 0, 400) + 300 + fast(0, 400, 500) + 200 + 0 + 200 + fast(90, 500, 0)},
        {"two 90s the same way a cell apart: 180",
         {F(4), T(2), F(2), T(2), F(4)},
         fast(270, 0, 350) + 500 + fast(270, 350, 0)},
        {"two 90s the other way: two turns",
         {F(4), T(2), F(2), T(-2), F(4)},
         fast(270, 0, 400) + 300 + 0 + 300 + fast(270, 400, 0)},
        {"90 between diagonals",
         {F(1), T(1), F(3), T(2), F(3), T(1), F(1)},
         fast(0, 0, 500) + 200 + diagonal(d, 500, 450) + 250 + diagonal(d, 450, 500) + 200 +
             fast(0, 500, 0)},
    };
    for (const Case& c : cases) EXPECT_NEAR(known_ms(c.motions), c.ms, MICROSECOND) << c.what;
}

TEST(RunClock, TheGoalEnteredInATurnTakesItsShareOfTheTurn) {
    // Half a step north, 45 right: the diagonal half-step out of the turn crosses into (0, 1).
    sim::RunClock clock(PROFILE, area(2, 2, {{0, 1}}));
    const std::vector<MouseMotion> motions = {F(1), T(1), F(1)};
    play(clock, motions);
    clock.reset();
    play(clock, motions);
    ASSERT_EQ(clock.runs().size(), 2u);
    const double o = 90, d = 45 * std::sqrt(2.0) * 2;
    EXPECT_NEAR(clock.runs()[1].time_ms, fast(0, 0, 500) + 200 * o / (o + d), MICROSECOND);
}

TEST(RunClock, RunsBeginInTheStartCellAndAResetEndsAnAttempt) {
    sim::RunClock clock(PROFILE, area(1, 4, {{0, 3}}));
    // Out and back without reaching the goal: dropped, no attempt.
    play(clock, {F(2), T(4), F(2), T(4)});
    EXPECT_TRUE(clock.runs().empty());
    // Out, taken back by hand: an attempt.
    play(clock, {F(2)});
    EXPECT_TRUE(clock.in_run());
    const double before_reset = clock.elapsed_ms();
    clock.reset();
    EXPECT_FALSE(clock.in_run());
    EXPECT_EQ(clock.pose(), sim::HalfStepPose{});
    // Twice to the goal, a reset between.
    play(clock, {F(6)});
    clock.reset();
    play(clock, {F(6)});
    ASSERT_EQ(clock.runs().size(), 2u);
    EXPECT_EQ(clock.runs()[0].attempt, 2);
    EXPECT_EQ(clock.runs()[0].resets_before, 1);
    EXPECT_NEAR(clock.runs()[0].search_before_ms, before_reset, MICROSECOND);
    EXPECT_EQ(clock.runs()[1].attempt, 3);
    EXPECT_EQ(clock.runs()[1].resets_before, 2);
    // The goal is entered by the sixth half-step: five driven before it, accelerating.
    EXPECT_NEAR(clock.runs()[1].time_ms, sim::straight_to_end_ms(450, 0, 1000, 1000), MICROSECOND);
    EXPECT_EQ(clock.resets(), 2);
}

TEST(RunClock, ALongLegIsTimedAsOne) {
    // A square wave east along two rows without stopping: R R L L ..., each pair a cell
    // apart a 180-degree turn; into the goal at its end.
    std::vector<MouseMotion> motions = {F(2)};
    sim::Leg leg;
    leg.straights.push_back({2, false, false});
    constexpr int TURNS = 100;
    for (int i = 0; i < TURNS; ++i) {
        const int turn = i % 4 < 2 ? 2 : -2;
        motions.push_back(T(turn));
        motions.push_back(F(2));
        leg.turns.push_back(turn);
        leg.straights.push_back({2, false, false});
    }
    const int end_x = TURNS / 2, end_y = 1; // where the last move ends
    sim::RunClock clock(PROFILE, area(64, 2, {{end_x, end_y}}));
    play(clock, motions);
    clock.reset();
    const double before = clock.elapsed_ms();
    play(clock, motions);
    EXPECT_NEAR(clock.elapsed_ms() - before,
                sim::leg_ms(leg, PROFILE, sim::half_step_lengths(180), sim::LegEnd::rest),
                MICROSECOND);
    ASSERT_EQ(clock.runs().size(), 2u);
    leg.straights.back().half_steps = 1;
    EXPECT_NEAR(clock.runs()[1].time_ms,
                sim::leg_ms(leg, PROFILE, sim::half_step_lengths(180), sim::LegEnd::goal),
                MICROSECOND);
}

TEST(RunClock, TheProgramsOwnMouseRunsAgainstTheFastestRun) {
    const std::string file = test::shared_mazes_dir() + "/APEC2012.MAZ";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no " << file;
    Maze maze{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(maze.data()), static_cast<std::streamsize>(maze.size()));
    repair_maze(maze);
    Maze empty_maze{};
    std::ifstream(test::run_dir() + "/NEWMAZE.DAT", std::ios::binary)
        .read(reinterpret_cast<char*>(empty_maze.data()), 256);
    repair_maze(empty_maze);

    const sim::MouseProfile classic = *sim::builtin_profile("classic");
    sim::RunClock clock(classic, maze);
    sim::Planner planner(maze);
    sim::Run run(planner, empty_maze, 5, 1);
    std::size_t before_fast_run = 0;
    while (run.next()) {
        const sim::Step& step = run.step();
        if (step.kind == sim::StepKind::move) sim::clock_move(clock, step.move);
        if (step.kind == sim::StepKind::enter_phase && step.phase == sim::Phase::fast_run)
            before_fast_run = clock.runs().size();
    }
    ASSERT_TRUE(run.outcome().fast_run);
    ASSERT_EQ(run.outcome().fast_run->end, sim::PhaseEnd::arrived);
    ASSERT_EQ(clock.runs().size(), before_fast_run + 1);
    const sim::TimedRun& exploration = clock.runs().front();
    const sim::TimedRun& fast_run = clock.runs().back();
    EXPECT_LT(fast_run.time_ms, exploration.time_ms);
    EXPECT_GT(fast_run.search_before_ms, exploration.time_ms);
    const sim::FastestRun fastest = sim::find_fastest_run(maze, classic);
    ASSERT_TRUE(fastest.found);
    EXPECT_GE(fast_run.time_ms, fastest.time_ms - MICROSECOND);
}

} // namespace
