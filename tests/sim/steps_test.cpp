// The phases of the model as steps: their order, where they poll, the moves with their turning
// and slide frames, the delays that make a phase's time, and planners that share nothing.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "sim/phases.h"
#include "sim/run.h"
#include "support/mazes.h"

namespace {

using test::add_wall;
using test::open_maze;

// A step as it can be compared: its kind, its cells and its delay.
struct Seen {
    sim::StepKind kind;
    int a = -1, b = -1; // leave: the cell; move: from and to; route lines: far end and n;
                        // entering a phase: the phase and the cell
    std::int32_t ms = 0;
    bool operator==(const Seen&) const = default;
};

Seen seen(const sim::Step& step) {
    Seen s{step.kind};
    s.ms = step.delay_ms;
    if (step.kind == sim::StepKind::leave_cell) s.a = step.cell;
    if (step.kind == sim::StepKind::move) s.a = step.move.from, s.b = step.move.to;
    if (step.kind == sim::StepKind::route_lines) s.a = (*step.path)[0], s.b = step.n;
    if (step.kind == sim::StepKind::enter_phase) s.a = int(step.phase), s.b = step.cell;
    return s;
}

// The steps of a phase or a run, its moves and its time.
struct Played {
    std::vector<Seen> steps;
    std::vector<sim::Move> moves;
    std::int64_t ms = 0;
};

Played play(sim::StepStream& steps) {
    Played played;
    while (steps.next()) {
        played.steps.push_back(seen(steps.step()));
        played.ms += steps.step().delay_ms;
        if (steps.step().kind == sim::StepKind::move) played.moves.push_back(steps.step().move);
    }
    return played;
}

template <class Result> struct Phase : Played { Result result; };
template <class Result> Phase<Result> run(sim::Steps<Result> steps) {
    Phase<Result> phase{play(steps), steps.result()};
    return phase;
}

// In twelfths of a turn.
std::vector<int> orientations(const sim::Move& move) {
    std::vector<int> out;
    for (int i = 0; i < move.turn_frames; ++i) out.push_back(twelfths(move.turn[i]));
    return out;
}

// North along column 0 to cell 7, then east along row 7 into 0x77.
const std::vector<Cell> OUT_ROUTE = {0,    1,    2,    3,    4,    5,    6,   7,
                                     0x17, 0x27, 0x37, 0x47, 0x57, 0x67, 0x77};

constexpr sim::StepKind LINES = sim::StepKind::route_lines, LEAVE = sim::StepKind::leave_cell,
                        MOVE = sim::StepKind::move, POLL = sim::StepKind::poll,
                        WAIT = sim::StepKind::wait;

TEST(PhaseSteps, ExplorationOfTheOpenMaze) {
    const Maze maze = open_maze();
    sim::Planner planner(maze);
    planner.start_run(maze);
    const auto phase = run(sim::explore(planner, 5));
    EXPECT_EQ(phase.result.end, sim::PhaseEnd::arrived);
    EXPECT_EQ(phase.result.goal, 0x77);

    // The route shown, the one poll before the walk, each step's square and move, and the
    // same lines again to take them away.
    std::vector<Seen> expected = {{LINES, 0x77, 14}, {POLL}};
    for (std::size_t k = 1; k < OUT_ROUTE.size(); ++k) {
        const int ms = OUT_ROUTE[k] == 0x17 ? 3 * 20 + 60 : 60; // the quarter turn in cell 7
        expected.push_back({LEAVE, OUT_ROUTE[k - 1]});
        expected.push_back({MOVE, OUT_ROUTE[k - 1], OUT_ROUTE[k], ms});
    }
    expected.push_back({LINES, 0x77, 14});
    EXPECT_EQ(phase.steps, expected);
    EXPECT_EQ(phase.ms, 14 * 60 + 60);

    const sim::Move& first = phase.moves.front();
    EXPECT_EQ(first.facing, Orientation::north);
    EXPECT_EQ(first.turn_frames, 0);
    EXPECT_EQ(first.slide_frames, 6);
    EXPECT_EQ(first.side, Heading::north);
    const sim::Move& turn = phase.moves[7];
    EXPECT_EQ(orientations(turn), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(turn.side, Heading::east);
    EXPECT_EQ(planner.entry_heading[0x77], Heading::east);
}

TEST(PhaseSteps, AStopAtAPollLeavesTheMouseWhereTheStepsShowIt) {
    Maze maze = open_maze();
    add_wall(maze, 0, 3, WALL_NORTH); // the first pass ends in cell 3
    sim::Planner planner(maze);
    planner.start_run(open_maze());
    sim::Steps steps = sim::explore(planner, 5);
    int polls = 0;
    std::vector<Cell> entered;
    while (polls < 2 && steps.next()) {
        polls += steps.step().kind == POLL;
        if (steps.step().kind == MOVE) entered.push_back(steps.step().move.to);
    }
    EXPECT_EQ(entered, (std::vector<Cell>{1, 2, 3}));
    int known = 0;
    for (std::uint8_t v : planner.visited) known += v;
    EXPECT_EQ(known, 4); // cells 0 to 3, nothing of the second pass
    EXPECT_EQ(planner.mouse_map[3] & WALL_NORTH, WALL_NORTH);
}

TEST(PhaseSteps, ImpossiblePathIsTheLastStep) {
    const Maze maze = test::closed_goal_maze();
    sim::Planner planner(maze);
    planner.start_run(open_maze());
    const auto phase = run(sim::explore(planner, 25));
    EXPECT_EQ(phase.result.end, sim::PhaseEnd::impossible);
    ASSERT_FALSE(phase.steps.empty());
    EXPECT_EQ(phase.steps.back().kind, sim::StepKind::impossible);
    for (const sim::Move& move : phase.moves) {
        EXPECT_FALSE(has_wall(maze, move.from, move.side));
        EXPECT_EQ(move.slide_frames, 2); // offsets 0 and 25
    }
}

// The open maze explored: the later phases from the goal cell.
class AfterExploring : public testing::Test {
  protected:
    void SetUp() override {
        planner.start_run(maze);
        ASSERT_EQ(run(sim::explore(planner, 5)).result.goal, 0x77);
    }
    const Maze maze = open_maze();
    sim::Planner planner{maze};
};

TEST_F(AfterExploring, OptimumPathShowsItsCandidateThenPolls) {
    sim::FoundPath found;
    const auto phase = run(sim::find_optimum_path(planner, 0x77, 5, &found));
    EXPECT_EQ(phase.result.end, sim::PhaseEnd::arrived);
    EXPECT_EQ(phase.result.cell, 0x77);
    const std::vector<Seen> expected = {
        {LINES, 0x77, 14}, {WAIT, -1, -1, sim::CANDIDATE_SHOW_MS}, {POLL}, {LINES, 0x77, 14}};
    EXPECT_EQ(phase.steps, expected);
    EXPECT_EQ(phase.ms, 750);
    ASSERT_EQ(found.n, 14);
    for (int k = 0; k <= 14; ++k) EXPECT_EQ(found.cells[k], OUT_ROUTE[14 - k]);
}

TEST_F(AfterExploring, FastRunIsThreeFasterAndPollsBeforeEveryStep) {
    ASSERT_EQ(run(sim::find_optimum_path(planner, 0x77, 5)).result.cell, 0x77);
    ASSERT_EQ(run(sim::return_to_start(planner, 0x77, 5)).result.end, sim::PhaseEnd::arrived);
    sim::FastRunTally tally;
    const auto phase = run(sim::fast_run(planner, 5, 1, &tally));
    EXPECT_EQ(phase.result.end, sim::PhaseEnd::arrived);
    EXPECT_EQ(tally.legs, 2);
    EXPECT_EQ(tally.blocked_steps, 0);
    ASSERT_EQ(phase.moves.size(), 28u);
    int polls = 0;
    for (std::size_t i = 0; i + 2 < phase.steps.size(); ++i) {
        if (phase.steps[i].kind != POLL) continue;
        ++polls;
        EXPECT_EQ(phase.steps[i + 1].kind, LEAVE);
        EXPECT_EQ(phase.steps[i + 2].kind, MOVE);
    }
    EXPECT_EQ(polls, 28);
    for (const sim::Move& move : phase.moves) {
        EXPECT_EQ(move.speed, 8);
        EXPECT_EQ(move.slide_frames, 4);
    }
    // Facing west after the return: a quarter turn to the north to start, the half turn at
    // the goal through south, and west to south into the start cell.
    EXPECT_EQ(orientations(phase.moves[0]), (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(orientations(phase.moves[14]), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(phase.ms, 28 * 4 * 10 + (3 + 3 + 6 + 3) * 20);
}

// Whole runs of two mazes, one planner each.
Played whole_run(const Maze& maze, const Maze& known) {
    sim::Planner planner(maze);
    sim::Run run(planner, known, 5, 2);
    return play(run);
}

Maze looped_maze() {
    Maze maze = open_maze();
    for (int x = 0; x < 15; x += 2) add_wall(maze, x, 3, WALL_NORTH);
    for (int y = 2; y < 14; y += 3) add_wall(maze, 6, y, WALL_EAST);
    add_wall(maze, 7, 6, WALL_NORTH);
    add_wall(maze, 6, 7, WALL_EAST);
    return maze;
}

TEST(PhaseSteps, TwoPlannersShareNothing) {
    const Maze a = looped_maze(), b = open_maze();
    const Played alone_a = whole_run(a, open_maze()), alone_b = whole_run(b, b);
    ASSERT_NE(alone_a.steps, alone_b.steps);

    // Step by step in turn on one thread: each sees only its own planner.
    sim::Planner pa(a), pb(b);
    sim::Run sa(pa, open_maze(), 5, 2), sb(pb, b, 5, 2);
    std::vector<Seen> seen_a, seen_b;
    for (bool more_a = true, more_b = true; more_a || more_b;) {
        if (more_a && (more_a = sa.next())) seen_a.push_back(seen(sa.step()));
        if (more_b && (more_b = sb.next())) seen_b.push_back(seen(sb.step()));
    }
    EXPECT_EQ(seen_a, alone_a.steps);
    EXPECT_EQ(seen_b, alone_b.steps);
    ASSERT_TRUE(sa.outcome().fast_run.has_value()); // the whole run, to its last phase

    // And on two threads at once.
    std::vector<Played> on_a(50), on_b(50);
    std::thread ta([&] {
        for (auto& r : on_a) r = whole_run(a, open_maze());
    });
    std::thread tb([&] {
        for (auto& r : on_b) r = whole_run(b, b);
    });
    ta.join();
    tb.join();
    for (const Played& r : on_a) EXPECT_EQ(r.steps, alone_a.steps);
    for (const Played& r : on_b) EXPECT_EQ(r.steps, alone_b.steps);
}

} // namespace
