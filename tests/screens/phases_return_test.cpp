// The optimum path, the return and the fast run, after an exploration of the drawn maze.
#include <gtest/gtest.h>

#include <vector>

#include "pc/keyboard.h"
#include "screens/phases_support.h"
#include "screens/run_phases.h"
#include "support/test_support.h"

using namespace simtest;

namespace {

// Paced delays in order, and the screen at each candidate display.
std::vector<std::int32_t> paces;
std::vector<Screen> shown_candidates;
void record_pace(std::int32_t ms) {
    paces.push_back(ms);
    if (ms == 750) shown_candidates.push_back(grab());
}

int count(const std::vector<std::int32_t>& v, std::int32_t ms) {
    return static_cast<int>(std::count(v.begin(), v.end(), ms));
}

const std::vector<std::uint8_t> OUT_ROUTE = {0,    1,    2,    3,    4,    5,    6,   7,
                                             0x17, 0x27, 0x37, 0x47, 0x57, 0x67, 0x77};

class AfterExploration : public testing::Test {
  protected:
    void SetUp() override { explore_open_maze(""); }
    void explore_open_maze(std::string_view keys) {
        test::boot(keys);
        start_run(open_maze(), open_maze());
        show_run_screen("");
        drawn = grab();
        put_mouse(Orientation::north, START_CELL);
        ASSERT_EQ(show_phase(sim::explore(planner(), mouse_speed)).goal, 0x77);
        moves() = MoveLog{};
        paces.clear();
        shown_candidates.clear();
        set_pace_observer(record_pace);
    }
    void TearDown() override {
        set_pace_observer(nullptr);
        close_run_screen();
    }
    static sim::OptimumOutcome optimum(Cell cell, sim::FoundPath* found = nullptr) {
        return show_phase(sim::find_optimum_path(planner(), cell, mouse_speed, found));
    }
    static sim::PhaseEnd back_to_start(Cell cell) {
        return show_phase(sim::return_to_start(planner(), cell, mouse_speed)).end;
    }
    Screen drawn;
};

constexpr sim::PhaseEnd ARRIVED = sim::PhaseEnd::arrived;

TEST_F(AfterExploration, OptimumPathShownOnceWhenEveryWallIsKnown) {
    const Screen before = grab();
    sim::FoundPath found;
    EXPECT_EQ(optimum(0x77, &found).cell, 0x77);
    EXPECT_EQ(paces, std::vector<std::int32_t>{750});
    EXPECT_TRUE(moves().cells.empty());
    ASSERT_EQ(found.n, 14);
    for (int k = 0; k <= 14; ++k) EXPECT_EQ(found.cells[k], OUT_ROUTE[14 - k]);
    ASSERT_EQ(shown_candidates.size(), 1u);
    EXPECT_EQ(shown_candidates[0], with_route_lines(before, OUT_ROUTE));
    EXPECT_EQ(grab(), before); // and taken away again
}

TEST_F(AfterExploration, EscDuringTheCandidateLeavesItsLines) {
    close_run_screen();
    explore_open_maze("wait:1000 Esc"); // the exploration takes 900 ms of it
    const Screen before = grab();
    EXPECT_EQ(optimum(0x77).end, sim::PhaseEnd::stopped);
    EXPECT_EQ(paces, std::vector<std::int32_t>{750});
    EXPECT_EQ(grab(), with_route_lines(before, OUT_ROUTE));
}

TEST_F(AfterExploration, ReturnTakesTheCheaperWayBack) {
    ASSERT_EQ(optimum(0x77).cell, 0x77);
    EXPECT_EQ(back_to_start(0x77), ARRIVED);
    // South along column 7 and west along row 0: cost 18, where the way the mouse came,
    // starting with a half turn, costs 21.
    const std::vector<std::uint8_t> back = {0x76, 0x75, 0x74, 0x73, 0x72, 0x71, 0x70,
                                            0x60, 0x50, 0x40, 0x30, 0x20, 0x10, 0x00};
    EXPECT_EQ(moves().cells, back);
    EXPECT_EQ(planner().cost[0], 18);
    EXPECT_EQ(planner().entry_heading[0], Heading::west);
    EXPECT_EQ(differing_outside_marks(grab(), drawn, 0), 0); // no route lines left
}

TEST_F(AfterExploration, FastRunGoesToAndFroAFewPixelsFaster) {
    ASSERT_EQ(optimum(0x77).cell, 0x77);
    ASSERT_EQ(back_to_start(0x77), ARRIVED);
    moves() = MoveLog{};
    paces.clear();
    sim::FastRunTally tally;
    EXPECT_EQ(show_phase(sim::fast_run(planner(), mouse_speed, 1, &tally)).end, ARRIVED);
    EXPECT_EQ(mouse_speed, 5);
    EXPECT_EQ(tally.legs, 2);
    EXPECT_EQ(tally.blocked_steps, 0);
    std::vector<std::uint8_t> expected(OUT_ROUTE.begin() + 1, OUT_ROUTE.end());
    expected.insert(expected.end(), OUT_ROUTE.rbegin() + 1, OUT_ROUTE.rend());
    EXPECT_EQ(moves().cells, expected);
    // Speed 8: 4 slide frames a step. Turning frames: west to north at the start (the mouse
    // faces the way it came back), north to east, the half turn at the goal, west to south.
    EXPECT_EQ(count(paces, 10), 28 * 4);
    EXPECT_EQ(count(paces, 20), 3 + 3 + 6 + 3);
    // The route's lines stay for the whole fast run.
    EXPECT_EQ(differing_outside_marks(grab(), with_route_lines(drawn, OUT_ROUTE), 0), 0);
}

TEST_F(AfterExploration, FastRunStopsOnEsc) {
    ASSERT_EQ(optimum(0x77).cell, 0x77);
    ASSERT_EQ(back_to_start(0x77), ARRIVED);
    // A fresh machine with the key: the clock starts again at 0 (the screen is not looked at).
    test::boot("wait:2000 Esc");
    moves() = MoveLog{};
    sim::FastRunTally tally;
    EXPECT_EQ(
        show_phase(sim::fast_run(planner(), mouse_speed, sim::FAST_RUN_UNBOUNDED, &tally)).end,
        sim::PhaseEnd::stopped);
    EXPECT_EQ(mouse_speed, 5);
    // Each leg takes 14 steps of 40 ms and its turns: 680 ms out, 740 ms back, so Esc comes
    // in the third leg and stops it at the next step.
    EXPECT_EQ(tally.legs, 2);
    EXPECT_GT(moves().cells.size(), 28u);
    EXPECT_LT(moves().cells.size(), 42u);
    EXPECT_TRUE(pc::key_buffer_empty());
    EXPECT_EQ(moves().through_walls, 0);
}

// Only the start and the goal cell known: each check sends the mouse to the cheapest cell of
// a step of the candidate whose two cells are both unvisited, and plans a new candidate.
TEST(OptimumPath, ChecksTheCandidateCellByCell) {
    test::boot();
    start_run(open_maze(), open_maze());
    show_run_screen("");
    const Screen base = grab();
    planner().sense_cell(0);
    planner().sense_cell(0x77);
    planner().entry_heading[0x77] = Heading::east;
    put_mouse(Orientation::east, 0x77);
    paces.clear();
    set_pace_observer(record_pace);

    sim::FoundPath found;
    const sim::OptimumOutcome optimum =
        show_phase(sim::find_optimum_path(planner(), 0x77, mouse_speed, &found));
    EXPECT_EQ(optimum.end, sim::PhaseEnd::arrived);
    EXPECT_EQ(optimum.cell, 2);
    set_pace_observer(nullptr);
    // Back along row 7 (the first step a half turn), then down column 0.
    const std::vector<std::uint8_t> probes = {0x67, 0x57, 0x47, 0x37, 0x27, 0x17, 7, 6, 5, 4, 3, 2};
    EXPECT_EQ(moves().cells, probes);
    EXPECT_EQ(moves().through_walls, 0);
    EXPECT_EQ(count(paces, 750), 13); // a new candidate after every probe, and the last
    // Turning frames: east to west at the goal, west to south in cell 7; none in between, as
    // the mouse's own heading comes back after each fill from the start.
    EXPECT_EQ(count(paces, 20), 6 + 3);
    EXPECT_EQ(count(paces, 10), 12 * 6);
    EXPECT_EQ(planner().entry_heading[2], Heading::south);
    ASSERT_EQ(found.n, 14);
    for (int k = 0; k <= 14; ++k) EXPECT_EQ(found.cells[k], OUT_ROUTE[14 - k]);

    // No route lines left, and the one mouse picture is the south one in cell 2.
    const Screen expected =
        with_xor(base, mouse_pictures[twelfths(Orientation::south)], mouse_x(2), mouse_y(2));
    const Screen now = grab();
    EXPECT_EQ(differing_outside_marks(now, expected, 2), 0);
    int wrong = 0;
    for (int y = mouse_y(2); y < mouse_y(2) + 32; ++y)
        for (int x = mouse_x(2); x < mouse_x(2) + 32; ++x)
            wrong += now[y * 640 + x] != expected[y * 640 + x];
    EXPECT_EQ(wrong, 0);
    close_run_screen();
}

// A wall the mouse has never seen across the route it plans from the start.
TEST(FastRun, BlockedStepPlansAgainFromTheMouse) {
    test::boot();
    Maze maze = open_maze();
    add_wall(maze, 0, 3, WALL_NORTH);
    start_run(maze, open_maze());
    show_run_screen("");
    const Screen drawn = grab();
    for (std::uint8_t cell : {0, 1, 2, 0x77}) planner().sense_cell(cell);
    planner().entry_heading[0] = Heading::north;
    put_mouse(Orientation::north, 0);

    sim::FastRunTally tally;
    show_phase(sim::fast_run(planner(), mouse_speed, 1, &tally));
    EXPECT_EQ(tally.blocked_steps, 1);
    EXPECT_EQ(tally.legs, 2);
    EXPECT_EQ(moves().through_walls, 0);
    // Up to the wall, east along row 3, north into the goal; back the same way.
    const std::vector<std::uint8_t> out = {0,    1,    2,    3,    0x13, 0x23, 0x33, 0x43,
                                           0x53, 0x63, 0x73, 0x74, 0x75, 0x76, 0x77};
    std::vector<std::uint8_t> expected(out.begin() + 1, out.end());
    expected.insert(expected.end(), out.rbegin() + 1, out.rend());
    EXPECT_EQ(moves().cells, expected);
    // The lines now show the way the mouse really runs, drawn for the way back.
    const std::vector<std::uint8_t> back(out.rbegin(), out.rend());
    EXPECT_EQ(differing_outside_marks(grab(), with_route_lines(drawn, back), 0), 0);
    close_run_screen();
}

} // namespace
