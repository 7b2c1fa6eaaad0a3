// A whole run on a drawn maze: what the screen shows between the phases, with screenshots
// of the mouse turning, the route lines and the visited squares.
#include <gtest/gtest.h>

#include <vector>

#include "pc/clock.h"
#include "sim/explore.h"
#include "sim/phases.h"
#include "sim/phases_support.h"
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

// Each flag goes up with its picture, so later calls with the same ms do not overwrite the file.
// The test also reads shot_candidate to learn that the observer was called with 750.
bool shot_turning = false, shot_candidate = false;
void snapshots(std::int32_t ms) {
    // More than ten logged moves are required first, so the picture shows a run under way and not
    // its opening steps.
    if (ms == 20 && !shot_turning && moves().cells.size() > 10) {
        write_screen("mouse_turning.png");
        shot_turning = true;
    }
    if (ms == 750 && !shot_candidate) {
        write_screen("optimum_candidate.png");
        shot_candidate = true;
    }
}

// Runs the four phases in order on one screen, each starting from the cell the one before
// returned, and compares the screen after each with a picture taken before the first. Route lines
// must be gone after the first three phases and stay after the fast run.
TEST(WholeRun, RouteLinesComeAndGoAsThePhasesSay) {
    test::boot();
    Maze known = open_maze();
    add_wall(known, 0, 0, WALL_EAST); // the empty maze: the start cell opens to the north
    start_run(text_maze(LOOPED_MAZE), known, true);
    show_run_screen("LOOPED.MAZ");
    // The reference for the comparisons below: it must be grabbed after the maze is drawn and
    // before the first phase marks anything.
    const screen drawn = grab();
    set_pace_observer(snapshots);

    const std::uint8_t goal = explore();
    ASSERT_TRUE(is_goal_cell(goal));
    // Zero here says that no route line is left over. The next check needs some difference, so a
    // screen on which nothing was ever drawn cannot pass.
    EXPECT_EQ(differing_outside_marks(grab(), drawn, goal), 0);
    EXPECT_GT(differing_pixels(grab(), drawn), 0); // the squares and the mouse
    write_screen("visited_squares.png");

    const std::uint8_t a = find_optimum_path(goal);
    ASSERT_NE(a, 0);
    EXPECT_EQ(differing_outside_marks(grab(), drawn, a), 0);
    EXPECT_TRUE(shot_candidate);

    ASSERT_EQ(return_to_start(a), 0xFF);
    EXPECT_EQ(differing_outside_marks(grab(), drawn, START_CELL), 0);

    // The log is emptied so that its first entry is the first fast-run move. With the exploring
    // moves still in front, the route built below would be the search path. The through_walls
    // check at the end therefore covers the fast run.
    moves() = move_log{};
    fast_run(1);
    ASSERT_EQ(fast_run_count.blocked_steps, 0);
    // The lines of the route from the start stay: those of the first leg's steps.
    std::vector<std::uint8_t> out = {START_CELL};
    // The log holds only the cells moved to, so the start cell is put in first. Copying ends once
    // a goal cell has been added: for moves x, goal, y the route is start, x, goal, and the way
    // back is left out. The size test ends the loop if no goal cell turns up.
    for (std::size_t i = 0; i < moves().cells.size() && !is_goal_cell(out.back()); ++i)
        out.push_back(moves().cells[i]);
    // Here the reference is the drawn maze plus the expected lines, so a missing line fails as
    // much as an extra one.
    EXPECT_EQ(differing_outside_marks(grab(), with_route_lines(drawn, out), START_CELL), 0);
    EXPECT_EQ(moves().through_walls, 0);
    write_screen("fast_run.png");
    // The observer outlives this test unless it is taken off, and the next test would then call
    // snapshots too.
    set_pace_observer(nullptr);
    close_run_screen();
}

// What the batch companion relies on: with the display off the mouse makes the same moves,
// and the clock stands at the same time after each phase.
TEST(WholeRun, DisplayOffMakesTheSameMovesInTheSameTime) {
    // What one run leaves behind, held by value so that the second run cannot change the results
    // of the first. The clock list gets one reading after each of the four phases, in order.
    struct outcome {
        std::vector<std::uint8_t> cells;
        std::vector<std::int32_t> clock;
        std::int64_t paced = 0;
    };
    // Both runs take the same path through boot, start_run and the phases; only the display
    // differs. The clock readings are compared as they stand, not as differences, so each run has
    // to begin with its own boot.
    const auto run = [](bool display) {
        test::boot();
        Maze known = open_maze();
        add_wall(known, 0, 0, WALL_EAST);
        start_run(text_maze(LOOPED_MAZE), known, display);
        if (display) show_run_screen("LOOPED.MAZ");
        outcome o;
        const std::uint8_t goal = explore();
        o.clock.push_back(pc::clock_ms());
        const std::uint8_t a = find_optimum_path(goal);
        o.clock.push_back(pc::clock_ms());
        return_to_start(a);
        o.clock.push_back(pc::clock_ms());
        fast_run(2);
        o.clock.push_back(pc::clock_ms());
        // The log is not emptied between the phases here, so the comparison covers the moves of
        // the whole run.
        o.cells = moves().cells;
        o.paced = paced_ms;
        if (display) close_run_screen();
        // Puts the display back on after a dark run, so that tests running later do not inherit it
        // switched off.
        set_mouse_display(true);
        return o;
    };
    const outcome shown = run(true), dark = run(false);
    EXPECT_EQ(dark.cells, shown.cells);
    EXPECT_EQ(dark.clock, shown.clock);
    EXPECT_EQ(dark.paced, shown.paced);
    // Two runs that never paced would also be equal, at zero; this rules that out.
    EXPECT_GT(shown.paced, 0);
}

} // namespace
