// A whole run on a drawn maze: what the screen shows between the phases, with screenshots
// of the mouse turning, the route lines and the visited squares.
#include <gtest/gtest.h>

#include <vector>

#include "pc/clock.h"
#include "screens/phases_support.h"
#include "screens/run_phases.h"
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

bool shot_turning = false, shot_candidate = false;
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

TEST(WholeRun, RouteLinesComeAndGoAsThePhasesSay) {
    test::boot();
    Maze known = open_maze();
    add_wall(known, 0, 0, WALL_EAST); // the empty maze: the start cell opens to the north
    start_run(text_maze(LOOPED_MAZE), known);
    show_run_screen("LOOPED.MAZ");
    const Screen drawn = grab();
    set_pace_observer(snapshots);

    const std::uint8_t goal = explore();
    ASSERT_TRUE(is_goal_cell(goal));
    EXPECT_EQ(differing_outside_marks(grab(), drawn, goal), 0);
    EXPECT_GT(differing_pixels(grab(), drawn), 0); // the squares and the mouse
    write_screen("visited_squares.png");

    const std::uint8_t a = find_optimum_path(goal);
    ASSERT_NE(a, 0);
    EXPECT_EQ(differing_outside_marks(grab(), drawn, a), 0);
    EXPECT_TRUE(shot_candidate);

    ASSERT_EQ(return_to_start(a), 0xFF);
    EXPECT_EQ(differing_outside_marks(grab(), drawn, START_CELL), 0);

    moves() = MoveLog{};
    fast_run(1);
    ASSERT_EQ(fast_run_count.blocked_steps, 0);
    // The lines of the route from the start stay: those of the first leg's steps.
    std::vector<std::uint8_t> out = {START_CELL};
    for (std::size_t i = 0; i < moves().cells.size() && !is_goal_cell(out.back()); ++i)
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
    std::vector<std::int64_t> shown_ms;
    const Cell goal = explore();
    shown_ms.push_back(paced_ms);
    const Cell a = find_optimum_path(goal);
    shown_ms.push_back(paced_ms);
    EXPECT_EQ(return_to_start(a), 0xFF);
    shown_ms.push_back(paced_ms);
    fast_run(2);
    shown_ms.push_back(paced_ms);
    close_run_screen();
    const std::vector<Cell> shown_cells(moves().cells.begin(), moves().cells.end());

    sim::Planner alone(maze);
    alone.start_run(known);
    std::vector<Cell> cells;
    std::vector<std::int64_t> ms;
    std::int64_t total = 0;
    const auto run = [&](sim::Steps steps) {
        while (steps.next()) {
            total += steps.step().delay_ms;
            if (steps.step().kind == sim::StepKind::move) cells.push_back(steps.step().move.to);
        }
        ms.push_back(total);
        return static_cast<Cell>(steps.result());
    };
    EXPECT_EQ(run(sim::explore(alone, 5)), goal);
    EXPECT_EQ(run(sim::find_optimum_path(alone, goal, 5)), a);
    run(sim::return_to_start(alone, a, 5));
    run(sim::fast_run(alone, 5, 2));
    EXPECT_EQ(cells, shown_cells);
    EXPECT_EQ(ms, shown_ms);
    EXPECT_GT(total, 0);
    EXPECT_EQ(alone.mouse_map, planner().mouse_map);
    EXPECT_EQ(alone.visited, planner().visited);
}

} // namespace
