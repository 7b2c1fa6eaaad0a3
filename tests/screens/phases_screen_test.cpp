// A whole run on a drawn maze: what the screen shows between the phases, with screenshots
// of the mouse turning, the route lines and the visited squares.
#include <gtest/gtest.h>

#include <vector>

#include "pc/clock.h"
#include "screens/phases_support.h"
#include "screens/run_phases.h"
#include "sim/run.h"
#include "support/test_support.h"

using namespace simtest;

namespace {

// Loops everywhere: the mouse plans again often, and the optimum path checks unseen walls.
const std::vector<std::string> LOOPED_MAZE = {
    "o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o",
    "|           |       |               |                           |",
    "o   o---o   o   o---o   o---o   o   o---o---o---o---o---o   o   o",
    "|               |       |   |   |                       |   |   |",
    "o   o   o   o   o   o---o   o   o---o---o---o---o---o   o   o---o",
    "|           |   |       |   |                   |               |",
    "o   o---o   o   o---o   o   o---o   o---o---o   o   o---o   o   o",
    "|       |           |   |       |   |       |       |       |   |",
    "o   o   o   o---o---o   o   o   o   o   o   o   o---o---o---o   o",
    "|       |                   |   |       |   |                   |",
    "o   o---o---o---o---o   o---o---o---o   o   o---o---o   o---o   o",
    "|   |                               |   |       |   |           |",
    "o   o---o   o   o---o   o---o---o   o---o   o   o   o   o---o---o",
    "|           |   |       |                       |   |       |   |",
    "o---o---o---o   o   o---o---o---o---o---o---o---o   o---o   o   o",
    "|           |   |             G   G             |           |   |",
    "o   o---o   o---o---o---o---o   o---o---o---o   o   o---o---o   o",
    "|       |           |         G | G         |       |       |   |",
    "o   o   o---o---o   o   o   o---o   o---o   o   o---o   o   o   o",
    "|   |       |       |   |           |   |   |           |       |",
    "o   o---o   o---o   o   o   o   o---o   o   o---o---o---o---o   o",
    "|       |       |       |   |                   |           |   |",
    "o---o   o---o   o---o---o---o---o---o   o---o   o   o   o---o   o",
    "|   |       |               |                   |   |   |       |",
    "o   o---o   o---o---o---o   o   o---o---o---o   o   o---o   o---o",
    "|       |               |               |       |   |       |   |",
    "o   o---o   o   o---o---o---o---o---o---o   o---o   o   o---o   o",
    "|               |               |           |       |   |       |",
    "o   o---o---o---o   o---o---o   o   o---o---o   o---o   o   o---o",
    "|           |       |       |   |   |           |       |       |",
    "o   o---o---o   o---o   o---o   o   o   o   o---o   o---o---o   o",
    "| S |           |                   |   |                       |",
    "o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o",
};

// Each flag limits its screenshot to the first fitting frame; shot_candidate also tells the test
// that a candidate was displayed.
bool shot_turning = false, shot_candidate = false;
// The delay tells what is on the screen: 20 ms is a turning frame and 750 ms a candidate route.
// Waiting for more than 10 moves puts the turning picture well into the exploration.
void snapshots(std::int32_t ms) {
    if (ms == 20 && !shot_turning && moves().cells.size() > 10) {
        write_screen("mouse_turning.png");
        shot_turning = true;
    }
    if (ms == 750 && !shot_candidate) {
        write_screen("optimum_candidate.png");
        shot_candidate = true;
    }
}

// The screen, the paced time and the moves as the run entered each phase.
struct Entry {
    sim::Phase phase;
    Screen screen;
    std::int64_t ms;
    std::size_t moves;
};
std::vector<Entry> entries;
void record_entry(sim::Phase phase) {
    entries.push_back({phase, grab(), paced_ms, moves().cells.size()});
}

TEST(WholeRun, RouteLinesComeAndGoAsThePhasesSay) {
    test::boot();
    Maze known = open_maze();
    add_wall(known, 0, 0, WALL_EAST); // the empty maze: the start cell opens to the north
    start_run(text_maze(LOOPED_MAZE), known);
    show_run_screen("LOOPED.MAZ");
    const Screen drawn = grab();
    set_pace_observer(snapshots);
    entries.clear();

    sim::Run run(planner(), known, mouse_speed, 1);
    ShownSteps shown(run);
    while (const std::optional<sim::Phase> phase = shown.show()) record_entry(*phase);
    ASSERT_FALSE(shown.stopped());
    const sim::RunOutcome& outcome = run.outcome();
    ASSERT_EQ(entries.size(), 4u);
    ASSERT_TRUE(outcome.fast_run);
    EXPECT_EQ(outcome.fast_run->end, sim::PhaseEnd::arrived);
    EXPECT_EQ(differing_pixels(entries[0].screen, drawn), 0); // nothing before the mouse

    // No route lines left between the phases: only the squares and the mouse.
    const Cell goal = outcome.explored->goal;
    ASSERT_TRUE(is_goal_cell(goal));
    EXPECT_EQ(differing_outside_marks(entries[1].screen, drawn, goal), 0);
    EXPECT_GT(differing_pixels(entries[1].screen, drawn), 0);
    EXPECT_EQ(differing_outside_marks(entries[2].screen, drawn, outcome.optimum->cell), 0);
    EXPECT_TRUE(shot_candidate);
    EXPECT_EQ(differing_outside_marks(entries[3].screen, drawn, START_CELL), 0);

    ASSERT_EQ(outcome.tally.blocked_steps, 0);
    // The lines of the route from the start stay: those of the first leg's steps.
    std::vector<std::uint8_t> out = {START_CELL};
    for (std::size_t i = entries[3].moves; i < moves().cells.size() && !is_goal_cell(out.back());
         ++i)
        out.push_back(moves().cells[i]);
    EXPECT_EQ(differing_outside_marks(grab(), with_route_lines(drawn, out), START_CELL), 0);
    EXPECT_EQ(moves().through_walls, 0);
    write_screen("fast_run.png");
    set_pace_observer(nullptr);
    close_run_screen();
}

// What the batch companion relies on: the model alone makes the same moves as the screens,
// and its steps' delays add up to the paced time of each phase on the screen.
TEST(WholeRun, ModelAloneMakesTheSameMovesInTheSameTime) {
    Maze known = open_maze();
    add_wall(known, 0, 0, WALL_EAST);
    const Maze maze = text_maze(LOOPED_MAZE);

    test::boot();
    start_run(maze, known);
    show_run_screen("LOOPED.MAZ");
    entries.clear();
    sim::Run shown(planner(), known, mouse_speed, 2);
    ShownSteps on_screen(shown);
    while (const std::optional<sim::Phase> phase = on_screen.show()) record_entry(*phase);
    ASSERT_FALSE(on_screen.stopped());
    std::vector<std::int64_t> shown_ms;
    for (const Entry& entry : entries) shown_ms.push_back(entry.ms);
    shown_ms.push_back(paced_ms);
    close_run_screen();
    const std::vector<Cell> shown_cells(moves().cells.begin(), moves().cells.end());

    sim::Planner planner_alone(maze);
    sim::Run alone(planner_alone, known, 5, 2);
    std::vector<Cell> cells;
    std::vector<std::int64_t> ms;
    std::int64_t total = 0;
    while (alone.next()) {
        const sim::Step& step = alone.step();
        if (step.kind == sim::StepKind::enter_phase) ms.push_back(total);
        total += step.delay_ms;
        if (step.kind == sim::StepKind::move) cells.push_back(step.move.to);
    }
    ms.push_back(total);
    EXPECT_EQ(cells, shown_cells);
    EXPECT_EQ(ms, shown_ms);
    EXPECT_EQ(ms.size(), 5u);
    EXPECT_GT(total, 0);
    EXPECT_EQ(planner_alone.mouse_map, planner().mouse_map);
    EXPECT_EQ(planner_alone.visited, planner().visited);
    EXPECT_EQ(alone.outcome().explored->goal, shown.outcome().explored->goal);
    EXPECT_EQ(alone.outcome().optimum->cell, shown.outcome().optimum->cell);
}

} // namespace
