// A whole run as one stream of steps: the phases entered in order with the mouse's cell, each
// exactly the steps of the phase on its own, the run ending where a phase does not arrive,
// and a run stopped at a poll.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "sim/run.h"
#include "support/mazes.h"

namespace {

using test::open_maze;

// A phase entry cut down to what the tests compare. The defaulted equality lets whole vectors of
// entries be checked with one EXPECT_EQ.
struct Entered {
    sim::Phase phase;
    Cell cell;
    bool operator==(const Entered&) const = default;
};

// A step as it can be compared with another: its kind, its delay and its cells.
std::vector<int> flat(const sim::Step& step) {
    // The kind always comes first, which the impossible-exploration test relies on when it reads
    // front(). The delay is included, so two streams match only if their timing matches too.
    std::vector<int> out = {int(step.kind), step.delay_ms};
    if (step.kind == sim::StepKind::leave_cell) out.push_back(step.cell);
    if (step.kind == sim::StepKind::move) out.insert(out.end(), {step.move.from, step.move.to});
    // A path of n moves has n + 1 cells, hence the inclusive bound: n = 14 adds 15 cells. They are
    // copied out, so the comparison does not depend on what the pointer refers to later.
    if (step.kind == sim::StepKind::route_lines)
        for (int k = 0; k <= step.n; ++k) out.push_back((*step.path)[k]);
    return out;
}

// Every step but the phases' entries, and the entries on their own.
struct Played {
    std::vector<std::vector<int>> steps;
    std::vector<Entered> entered;
};

// Drains the stream to its end. It is taken by reference so that the caller can still ask the same
// object for its result or outcome afterwards.
Played play(sim::StepStream& steps) {
    Played played;
    while (steps.next()) {
        const sim::Step& step = steps.step();
        if (step.kind == sim::StepKind::enter_phase)
            played.entered.push_back({step.phase, step.cell});
        else
            played.steps.push_back(flat(step));
    }
    return played;
}

// Only the steps are carried over. Phase entries are left out, as the test writes the expected
// ones by hand.
void append(Played& to, sim::StepStream& steps) {
    const Played more = play(steps);
    to.steps.insert(to.steps.end(), more.steps.begin(), more.steps.end());
}

// The row of walls north of y = 3 stands at x = 0, 2, ... 14, leaving every odd column open, so
// there are several ways round. The last two walls close the south and west sides of goal cell (7,
// 7).
Maze looped_maze() {
    Maze maze = open_maze();
    for (int x = 0; x < 15; x += 2) test::add_wall(maze, x, 3, WALL_NORTH);
    for (int y = 2; y < 14; y += 3) test::add_wall(maze, 6, y, WALL_EAST);
    test::add_wall(maze, 7, 6, WALL_NORTH);
    test::add_wall(maze, 6, 7, WALL_EAST);
    return maze;
}

TEST(Run, ThePhasesInOrderEachAsOnItsOwn) {
    const Maze maze = looped_maze();
    Maze known = open_maze();
    // The maze itself has no wall here. It makes this starting knowledge differ from the open maze
    // that the second planner is started with below.
    test::add_wall(known, 0, 0, WALL_EAST);

    // The phases one after the other, each from where the one before left the mouse.
    sim::Planner alone(maze);
    alone.start_run(known);
    Played expected;
    sim::Steps<sim::ExploreOutcome> explore = sim::explore(alone, 5);
    append(expected, explore);
    // A phase's result is read only after append() has run its stream to the end, and it then
    // feeds the next phase.
    const Cell goal = explore.result().goal;
    sim::FoundPath found;
    sim::Steps<sim::OptimumOutcome> optimum = sim::find_optimum_path(alone, goal, 5, &found);
    append(expected, optimum);
    const Cell at = optimum.result().cell;
    // The return begins at the cell where the optimum phase left the mouse, which need not be the
    // goal that exploration reached.
    sim::Steps<sim::ReturnOutcome> back = sim::return_to_start(alone, at, 5);
    append(expected, back);
    sim::FastRunTally tally;
    sim::Steps<sim::FastRunOutcome> fast = sim::fast_run(alone, 5, 2, &tally);
    append(expected, fast);

    // The run starts its planner afresh, whatever an earlier run left in it.
    sim::Planner planner(maze);
    planner.start_run(open_maze());
    // Leftovers for the run to clear: every cell is marked as visited, and the map is one the run
    // was not given. The comparisons with the other planner's map and marks below cover both.
    planner.visited.fill(1);
    sim::Run run(planner, known, 5, 2);
    const Played played = play(run);
    EXPECT_EQ(played.steps, expected.steps);
    // The goal and the later cell come from the phases played alone, so this also checks that the
    // run hands the mouse's position from phase to phase.
    const std::vector<Entered> entered = {{sim::Phase::exploration, START_CELL},
                                          {sim::Phase::optimum_path, goal},
                                          {sim::Phase::return_to_start, at},
                                          {sim::Phase::fast_run, START_CELL}};
    EXPECT_EQ(played.entered, entered);
    // Equal steps do not prove equal knowledge, so the final map and visited marks are compared as
    // well.
    EXPECT_EQ(planner.mouse_map, alone.mouse_map);
    EXPECT_EQ(planner.visited, alone.visited);

    const sim::RunOutcome& outcome = run.outcome();
    EXPECT_EQ(outcome.phase, sim::Phase::fast_run);
    // Each phase's outcome is an optional, so all four must be known to hold a value before they
    // are dereferenced below.
    ASSERT_TRUE(outcome.explored && outcome.optimum && outcome.returned && outcome.fast_run);
    EXPECT_EQ(outcome.explored->end, sim::PhaseEnd::arrived);
    EXPECT_TRUE(is_goal_cell(outcome.explored->goal));
    EXPECT_EQ(outcome.optimum->end, sim::PhaseEnd::arrived);
    EXPECT_NE(outcome.optimum->cell, START_CELL);
    EXPECT_EQ(outcome.returned->end, sim::PhaseEnd::arrived);
    EXPECT_EQ(outcome.fast_run->end, sim::PhaseEnd::arrived);
    EXPECT_EQ(outcome.path.n, found.n);
    EXPECT_EQ(outcome.path.cells, found.cells);
    // Two rounds were asked for, and each has a leg out and a leg back: 2 * 2 = 4.
    EXPECT_EQ(outcome.tally.legs, 4);
}

TEST(Run, EndsAfterAnImpossibleExploration) {
    const Maze maze = test::closed_goal_maze();
    sim::Planner planner(maze);
    // The mouse starts out knowing only the open maze, so the walls round the goal are not in its
    // map when it sets off.
    sim::Run run(planner, open_maze(), 25);
    const Played played = play(run);
    EXPECT_EQ(played.entered, (std::vector<Entered>{{sim::Phase::exploration, START_CELL}}));
    // Stops the test here if nothing was played, since back() on an empty vector is undefined.
    ASSERT_FALSE(played.steps.empty());
    EXPECT_EQ(played.steps.back().front(), int(sim::StepKind::impossible));
    const sim::RunOutcome& outcome = run.outcome();
    ASSERT_TRUE(outcome.explored);
    EXPECT_EQ(outcome.explored->end, sim::PhaseEnd::impossible);
    // An empty optional stands for a phase that was not entered.
    EXPECT_FALSE(outcome.optimum || outcome.returned || outcome.fast_run);
}

TEST(Run, StoppedAtAPollInEachPhase) {
    const Maze maze = open_maze();
    for (const sim::Phase phase : {sim::Phase::exploration, sim::Phase::optimum_path,
                                   sim::Phase::return_to_start, sim::Phase::fast_run}) {
        SCOPED_TRACE(int(phase));
        // A fresh planner and run for each phase, so that a stopped run leaves nothing behind for
        // the next case.
        sim::Planner planner(maze);
        sim::Run run(planner, maze, 5);
        bool in_phase = false, stopped = false;
        while (!stopped && run.next()) {
            const sim::Step& step = run.step();
            // Updated at each phase entry, so polls of earlier phases are passed over. For
            // fast_run, the first three phases play out before the flag turns true.
            if (step.kind == sim::StepKind::enter_phase) in_phase = step.phase == phase;
            if (in_phase && step.kind == sim::StepKind::poll) {
                run.stop();
                stopped = true;
            }
        }
        // Without this, a phase that never polled would let the run finish and the checks below
        // would judge an unstopped run.
        ASSERT_TRUE(stopped);
        EXPECT_FALSE(run.next());
        const sim::RunOutcome& outcome = run.outcome();
        EXPECT_EQ(outcome.phase, phase);
        // The outcomes have different types, so the switch brings them down to one comparable
        // value: how the phase ended, or nullopt if it has no outcome.
        const auto end_of = [&](sim::Phase p) -> std::optional<sim::PhaseEnd> {
            switch (p) {
            case sim::Phase::exploration:
                return outcome.explored ? std::optional(outcome.explored->end) : std::nullopt;
            case sim::Phase::optimum_path:
                return outcome.optimum ? std::optional(outcome.optimum->end) : std::nullopt;
            case sim::Phase::return_to_start:
                return outcome.returned ? std::optional(outcome.returned->end) : std::nullopt;
            case sim::Phase::fast_run:
                return outcome.fast_run ? std::optional(outcome.fast_run->end) : std::nullopt;
            }
            return std::nullopt;
        };
        // The comparison with < needs the enumerators to be in running order. With a stop in
        // return_to_start, exploration and optimum_path must have arrived, return_to_start must be
        // stopped and fast_run must be empty.
        for (const sim::Phase p : {sim::Phase::exploration, sim::Phase::optimum_path,
                                   sim::Phase::return_to_start, sim::Phase::fast_run}) {
            // Those before arrived, this one stopped, none after entered.
            const std::optional<sim::PhaseEnd> expected =
                p < phase    ? std::optional(sim::PhaseEnd::arrived)
                : p == phase ? std::optional(sim::PhaseEnd::stopped)
                             : std::nullopt;
            EXPECT_EQ(end_of(p), expected) << int(p);
        }
    }
}

} // namespace
