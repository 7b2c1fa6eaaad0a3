// The cost fill over the mouse's map, reachability and the choice of goal cell.
#include <gtest/gtest.h>

#include "maze/maze.h"
#include "sim/planner.h"

namespace {

Maze boundary_maze() {
    Maze maze{};
    repair_maze(maze);
    return maze;
}

// Walls drawn with the maze operations, then handed to the mouse as what it knows.
class PlannerFill : public testing::Test {
  protected:
    void SetUp() override {
        current_maze = boundary_maze();
        mouse_map = current_maze;
        visited.fill(0);
    }
    void know_current_maze() { mouse_map = current_maze; }
};

TEST_F(PlannerFill, EmptyMazeFromTheStartHeadingNorth) {
    fill_costs(START_CELL, HEADING_NORTH);
    EXPECT_EQ(cost[0], UNREACHED);
    EXPECT_EQ(cost[1], 1);
    EXPECT_EQ(cost[2], 2);
    EXPECT_EQ(cost[16], 3);
    EXPECT_EQ(cost[17], 4);
    EXPECT_EQ(entry_heading[17], HEADING_EAST);
    EXPECT_EQ(predecessor[17], 1);
    EXPECT_EQ(cost[0x77], 16);
    EXPECT_EQ(cost[0x78], 17);
    EXPECT_EQ(cost[0x87], 17);
    EXPECT_EQ(cost[0x88], 18);
    EXPECT_TRUE(goal_reachable());
    EXPECT_EQ(pick_goal(), 0x77);

    route path{};
    const std::int16_t n = trace_route(path, START_CELL, 0x77);
    ASSERT_EQ(n, 14);
    // North along column 0 to cell 7, then east along row 7.
    const std::uint8_t expected[15] = {0x77, 0x67, 0x57, 0x47, 0x37, 0x27, 0x17, 0x07,
                                       0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00};
    for (int k = 0; k <= n; ++k) EXPECT_EQ(path[k], expected[k]) << "index " << k;
}

TEST_F(PlannerFill, EveryCellOfTheEmptyMazeIsReached) {
    for (std::uint8_t heading : {HEADING_NORTH, HEADING_EAST, HEADING_SOUTH, HEADING_WEST}) {
        for (int origin : {0x00, 0x05, 0x77, 0xFF, 0xA3}) {
            SCOPED_TRACE(testing::Message() << "origin " << origin << " heading " << +heading);
            fill_costs(static_cast<std::uint8_t>(origin), heading);
            for (int c = 0; c < 256; ++c) {
                if (c == origin)
                    EXPECT_EQ(cost[c], UNREACHED);
                else
                    EXPECT_LT(cost[c], UNREACHED) << "cell " << c;
            }
        }
    }
}

TEST_F(PlannerFill, FirstExpansionQueuesTheStepBackFirst) {
    // Cells 4, 5, 6 and 21 walled in, so the queue holds only the origin's steps.
    for (int side : {WALL_WEST, WALL_SOUTH, WALL_EAST}) set_wall(0, 4, side);
    for (int side : {WALL_WEST, WALL_NORTH, WALL_EAST}) set_wall(0, 6, side);
    for (int side : {WALL_NORTH, WALL_EAST, WALL_SOUTH}) set_wall(1, 5, side);
    know_current_maze();
    fill_costs(5, HEADING_NORTH);
    ASSERT_EQ(fill_tail, 3);
    EXPECT_EQ(fill_head, 3);
    EXPECT_EQ(fill_queue[1], 4);
    EXPECT_EQ(fill_queue[2], 21);
    EXPECT_EQ(fill_queue[3], 6);
    EXPECT_EQ(cost[4], 6);
    EXPECT_EQ(cost[21], 3);
    EXPECT_EQ(cost[6], 1);
    EXPECT_EQ(entry_heading[4], HEADING_SOUTH);
    EXPECT_EQ(entry_heading[21], HEADING_EAST);
    EXPECT_EQ(entry_heading[6], HEADING_NORTH);
    for (int c : {4, 21, 6}) EXPECT_EQ(predecessor[c], 5);

    // The same first steps on the open maze.
    mouse_map = boundary_maze();
    fill_costs(5, HEADING_NORTH);
    EXPECT_EQ(cost[4], 6);
    EXPECT_EQ(cost[21], 3);
    EXPECT_EQ(cost[6], 1);
}

TEST_F(PlannerFill, StartFacingTheWallTurnsBack) {
    fill_costs(START_CELL, HEADING_SOUTH);
    EXPECT_EQ(cost[1], 6);
    EXPECT_EQ(entry_heading[1], HEADING_NORTH);
    EXPECT_EQ(cost[16], 3);
    EXPECT_EQ(entry_heading[16], HEADING_EAST);
    EXPECT_EQ(cost[0], UNREACHED);
}

TEST_F(PlannerFill, NoHalfTurnAfterTheFirstStep) {
    // A dead end north of the start: the route must go back through the start cell's side.
    set_wall(0, 2, WALL_NORTH);
    set_wall(0, 1, WALL_EAST);
    set_wall(0, 2, WALL_EAST);
    set_wall(0, 0, WALL_EAST);
    know_current_maze();
    fill_costs(2, HEADING_NORTH);
    // From cell 2 facing the wall: back to 1 (6), then on to 0 (7), nowhere else.
    EXPECT_EQ(cost[1], 6);
    EXPECT_EQ(cost[0], 7);
    for (int c = 3; c < 256; ++c) EXPECT_EQ(cost[c], UNREACHED) << "cell " << c;
    EXPECT_FALSE(goal_reachable());
}

TEST_F(PlannerFill, UnknownHeadingFillsNothing) {
    fill_costs(START_CELL, 0);
    for (int c = 0; c < 256; ++c) EXPECT_EQ(cost[c], UNREACHED);
    EXPECT_EQ(fill_tail, 0);
}

TEST_F(PlannerFill, WalledOffGoalIsUnreachable) {
    // A closed ring around the four centre cells, and stale predecessors from before.
    for (int x = 7; x <= 8; ++x) {
        set_wall(x, 7, WALL_SOUTH);
        set_wall(x, 8, WALL_NORTH);
    }
    for (int y = 7; y <= 8; ++y) {
        set_wall(7, y, WALL_WEST);
        set_wall(8, y, WALL_EAST);
    }
    know_current_maze();
    for (std::uint8_t goal : GOAL_CELLS) predecessor[goal] = 0x66;
    fill_costs(START_CELL, HEADING_NORTH);
    EXPECT_FALSE(goal_reachable());
    for (std::uint8_t goal : GOAL_CELLS) {
        EXPECT_EQ(cost[goal], UNREACHED);
        EXPECT_EQ(predecessor[goal], 0);
    }
    EXPECT_LT(cost[0x66], UNREACHED);

    // One opening makes it reachable again, through that cell.
    clear_wall(8, 8, WALL_NORTH);
    know_current_maze();
    fill_costs(START_CELL, HEADING_NORTH);
    EXPECT_TRUE(goal_reachable());
    EXPECT_EQ(pick_goal(), 0x88);
    EXPECT_EQ(predecessor[0x88], 0x89);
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
        {UNREACHED, UNREACHED, UNREACHED, 2, 0x88},
        {UNREACHED, 12, UNREACHED, 12, 0x78},
        {UNREACHED, UNREACHED, UNREACHED, UNREACHED, 0x77},
    };
    for (const Case& c : cases) {
        cost[0x77] = c.c77;
        cost[0x78] = c.c78;
        cost[0x87] = c.c87;
        cost[0x88] = c.c88;
        EXPECT_EQ(pick_goal(), c.goal) << c.c77 << " " << c.c78 << " " << c.c87 << " " << c.c88;
    }
}

} // namespace
