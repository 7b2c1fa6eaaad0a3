// The cost fill over the mouse's map, reachability and the choice of goal cell.
#include <gtest/gtest.h>

#include "maze/maze.h"
#include "sim/planner.h"

namespace {

// The true walls, and the planner the cases share over them.
Maze true_walls{};
sim::Planner planner(true_walls);

Maze boundary_maze() {
    Maze maze{};
    repair_maze(maze);
    return maze;
}

// Walls drawn with the maze operations, then handed to the mouse as what it knows.
class PlannerFill : public testing::Test {
  protected:
    void SetUp() override {
        true_walls = boundary_maze();
        planner.start_run(true_walls);
    }
    void know_true_walls() { planner.mouse_map = true_walls; }
};

TEST_F(PlannerFill, EmptyMazeFromTheStartHeadingNorth) {
    planner.fill_costs(START_CELL, Heading::north);
    EXPECT_EQ(planner.cost[0], sim::UNREACHED);
    EXPECT_EQ(planner.cost[1], 1);
    EXPECT_EQ(planner.cost[2], 2);
    EXPECT_EQ(planner.cost[16], 3);
    EXPECT_EQ(planner.cost[17], 4);
    EXPECT_EQ(planner.entry_heading[17], Heading::east);
    EXPECT_EQ(planner.predecessor[17], 1);
    EXPECT_EQ(planner.cost[0x77], 16);
    EXPECT_EQ(planner.cost[0x78], 17);
    EXPECT_EQ(planner.cost[0x87], 17);
    EXPECT_EQ(planner.cost[0x88], 18);
    EXPECT_TRUE(planner.goal_reachable());
    EXPECT_EQ(planner.pick_goal(), 0x77);

    sim::Route path{};
    const std::int16_t n = planner.trace_route(path, START_CELL, 0x77);
    ASSERT_EQ(n, 14);
    // North along column 0 to cell 7, then east along row 7.
    const std::uint8_t expected[15] = {0x77, 0x67, 0x57, 0x47, 0x37, 0x27, 0x17, 0x07,
                                       0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00};
    for (int k = 0; k <= n; ++k) EXPECT_EQ(path[k], expected[k]) << "index " << k;
}

TEST_F(PlannerFill, EveryCellOfTheEmptyMazeIsReached) {
    for (Heading heading : HEADINGS) {
        for (int origin : {0x00, 0x05, 0x77, 0xFF, 0xA3}) {
            SCOPED_TRACE(testing::Message() << "origin " << origin << " heading " << int(heading));
            planner.fill_costs(static_cast<std::uint8_t>(origin), heading);
            for (int c = 0; c < 256; ++c) {
                if (c == origin)
                    EXPECT_EQ(planner.cost[c], sim::UNREACHED);
                else
                    EXPECT_LT(planner.cost[c], sim::UNREACHED) << "cell " << c;
            }
        }
    }
}

TEST_F(PlannerFill, FirstExpansionQueuesTheStepBackFirst) {
    // Cells 4, 5, 6 and 21 walled in, so the queue holds only the origin's steps.
    for (int side : {WALL_WEST, WALL_SOUTH, WALL_EAST}) set_wall(true_walls, 0, 4, side);
    for (int side : {WALL_WEST, WALL_NORTH, WALL_EAST}) set_wall(true_walls, 0, 6, side);
    for (int side : {WALL_NORTH, WALL_EAST, WALL_SOUTH}) set_wall(true_walls, 1, 5, side);
    know_true_walls();
    planner.fill_costs(5, Heading::north);
    ASSERT_EQ(planner.fill_tail, 3);
    EXPECT_EQ(planner.fill_head, 3);
    EXPECT_EQ(planner.fill_queue[1], 4);
    EXPECT_EQ(planner.fill_queue[2], 21);
    EXPECT_EQ(planner.fill_queue[3], 6);
    EXPECT_EQ(planner.cost[4], 6);
    EXPECT_EQ(planner.cost[21], 3);
    EXPECT_EQ(planner.cost[6], 1);
    EXPECT_EQ(planner.entry_heading[4], Heading::south);
    EXPECT_EQ(planner.entry_heading[21], Heading::east);
    EXPECT_EQ(planner.entry_heading[6], Heading::north);
    for (int c : {4, 21, 6}) EXPECT_EQ(planner.predecessor[c], 5);

    // The same first steps on the open maze.
    planner.mouse_map = boundary_maze();
    planner.fill_costs(5, Heading::north);
    EXPECT_EQ(planner.cost[4], 6);
    EXPECT_EQ(planner.cost[21], 3);
    EXPECT_EQ(planner.cost[6], 1);
}

TEST_F(PlannerFill, StartFacingTheWallTurnsBack) {
    planner.fill_costs(START_CELL, Heading::south);
    EXPECT_EQ(planner.cost[1], 6);
    EXPECT_EQ(planner.entry_heading[1], Heading::north);
    EXPECT_EQ(planner.cost[16], 3);
    EXPECT_EQ(planner.entry_heading[16], Heading::east);
    EXPECT_EQ(planner.cost[0], sim::UNREACHED);
}

TEST_F(PlannerFill, NoHalfTurnAfterTheFirstStep) {
    // A dead end north of the start: the route must go back through the start cell's side.
    set_wall(true_walls, 0, 2, WALL_NORTH);
    set_wall(true_walls, 0, 1, WALL_EAST);
    set_wall(true_walls, 0, 2, WALL_EAST);
    set_wall(true_walls, 0, 0, WALL_EAST);
    know_true_walls();
    planner.fill_costs(2, Heading::north);
    // From cell 2 facing the wall: back to 1 (6), then on to 0 (7), nowhere else.
    EXPECT_EQ(planner.cost[1], 6);
    EXPECT_EQ(planner.cost[0], 7);
    for (int c = 3; c < 256; ++c) EXPECT_EQ(planner.cost[c], sim::UNREACHED) << "cell " << c;
    EXPECT_FALSE(planner.goal_reachable());
}

TEST_F(PlannerFill, UnknownHeadingFillsNothing) {
    planner.fill_costs(START_CELL, Heading::none);
    for (int c = 0; c < 256; ++c) EXPECT_EQ(planner.cost[c], sim::UNREACHED);
    EXPECT_EQ(planner.fill_tail, 0);
}

TEST_F(PlannerFill, WalledOffGoalIsUnreachable) {
    // A closed ring around the four centre cells, and stale predecessors from before.
    for (int x = 7; x <= 8; ++x) {
        set_wall(true_walls, x, 7, WALL_SOUTH);
        set_wall(true_walls, x, 8, WALL_NORTH);
    }
    for (int y = 7; y <= 8; ++y) {
        set_wall(true_walls, 7, y, WALL_WEST);
        set_wall(true_walls, 8, y, WALL_EAST);
    }
    know_true_walls();
    for (std::uint8_t goal : GOAL_CELLS) planner.predecessor[goal] = 0x66;
    planner.fill_costs(START_CELL, Heading::north);
    EXPECT_FALSE(planner.goal_reachable());
    for (std::uint8_t goal : GOAL_CELLS) {
        EXPECT_EQ(planner.cost[goal], sim::UNREACHED);
        EXPECT_EQ(planner.predecessor[goal], 0);
    }
    EXPECT_LT(planner.cost[0x66], sim::UNREACHED);

    // One opening makes it reachable again, through that cell.
    clear_wall(true_walls, 8, 8, WALL_NORTH);
    know_true_walls();
    planner.fill_costs(START_CELL, Heading::north);
    EXPECT_TRUE(planner.goal_reachable());
    EXPECT_EQ(planner.pick_goal(), 0x88);
    EXPECT_EQ(planner.predecessor[0x88], 0x89);
}

TEST(PlannerGoal, LowestCostWinsAndTiesGoInFixedOrder) {
    struct Case {
        std::int16_t c77, c78, c87, c88;
        std::uint8_t goal;
    };
    const Case cases[] = {
        {16, 17, 17, 18, 0x77},
        {9, 9, 9, 9, 0x77},
        {5, 3, 3, 9, 0x78},
        {9, 9, 4, 4, 0x87},
        {9, 8, 7, 6, 0x88},
        {sim::UNREACHED, sim::UNREACHED, sim::UNREACHED, 2, 0x88},
        {sim::UNREACHED, 12, sim::UNREACHED, 12, 0x78},
        {sim::UNREACHED, sim::UNREACHED, sim::UNREACHED, sim::UNREACHED, 0x77},
    };
    for (const Case& c : cases) {
        planner.cost[0x77] = c.c77;
        planner.cost[0x78] = c.c78;
        planner.cost[0x87] = c.c87;
        planner.cost[0x88] = c.c88;
        EXPECT_EQ(planner.pick_goal(), c.goal)
            << c.c77 << " " << c.c78 << " " << c.c87 << " " << c.c88;
    }
}

} // namespace
