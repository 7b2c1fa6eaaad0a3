// Learning walls, tracing routes, the next wall to check and the fast run's headings.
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

TEST(PlannerHeadings, OppositeAndMoves) {
    EXPECT_EQ(opposite(Heading::north), Heading::south);
    EXPECT_EQ(opposite(Heading::south), Heading::north);
    EXPECT_EQ(opposite(Heading::east), Heading::west);
    EXPECT_EQ(opposite(Heading::west), Heading::east);
    EXPECT_EQ(opposite(Heading{3}), Heading::none);
    struct Move {
        Cell from, to;
        Heading heading;
    };
    const Move moves[] = {
        {0x35, 0x36, Heading::north}, {0x35, 0x45, Heading::east}, {0x35, 0x34, Heading::south},
        {0x35, 0x25, Heading::west},  {0x0F, 0x10, Heading::none}, {0x10, 0x0F, Heading::none},
        {0x35, 0x35, Heading::none},  {0x35, 0x46, Heading::none}, {0xF5, 0x05, Heading::none},
    };
    for (const Move& m : moves) {
        EXPECT_EQ(heading_of_move(m.from, m.to), m.heading) << +m.from << " -> " << +m.to;
        if (m.heading != Heading::none) {
            EXPECT_TRUE(inside_after(m.from, m.heading));
            EXPECT_EQ(neighbour(m.from, m.heading), m.to);
        }
    }
    EXPECT_FALSE(inside_after(0x0F, Heading::north));
    EXPECT_FALSE(inside_after(0xF0, Heading::east));
    EXPECT_FALSE(inside_after(0x30, Heading::south));
    EXPECT_FALSE(inside_after(0x03, Heading::west));
}

class PlannerSense : public testing::Test {
  protected:
    void SetUp() override {
        true_walls.fill(0x0F); // every wall, so any byte touched shows
        planner.mouse_map.fill(0);
        planner.visited.fill(0);
    }
    // Cells whose map byte is not 0.
    std::vector<int> known_cells() {
        std::vector<int> cells;
        for (int c = 0; c < 256; ++c)
            if (planner.mouse_map[c] != 0) cells.push_back(c);
        return cells;
    }
};

TEST_F(PlannerSense, LearnsTheCellAndOneSideOfEachNeighbour) {
    planner.sense_cell(0x35);
    EXPECT_EQ(known_cells(), (std::vector<int>{0x25, 0x34, 0x35, 0x36, 0x45}));
    EXPECT_EQ(planner.mouse_map[0x35], 0x0F);
    EXPECT_EQ(planner.mouse_map[0x25], WALL_EAST);
    EXPECT_EQ(planner.mouse_map[0x45], WALL_WEST);
    EXPECT_EQ(planner.mouse_map[0x34], WALL_NORTH);
    EXPECT_EQ(planner.mouse_map[0x36], WALL_SOUTH);
    EXPECT_EQ(planner.visited[0x35], 1);
    int marked = 0;
    for (std::uint8_t v : planner.visited) marked += v;
    EXPECT_EQ(marked, 1);
}

TEST_F(PlannerSense, StaysInsideTheGrid) {
    planner.sense_cell(0x05); // column 0: nothing to the west, no wrap to column 15
    EXPECT_EQ(known_cells(), (std::vector<int>{0x04, 0x05, 0x06, 0x15}));
    planner.mouse_map.fill(0);
    planner.sense_cell(0x00);
    EXPECT_EQ(known_cells(), (std::vector<int>{0x00, 0x01, 0x10}));
    planner.mouse_map.fill(0);
    planner.sense_cell(0xFF);
    EXPECT_EQ(known_cells(), (std::vector<int>{0xEF, 0xFE, 0xFF}));
    planner.mouse_map.fill(0);
    planner.sense_cell(0x10); // row 0 of column 1: nothing south of it
    EXPECT_EQ(known_cells(), (std::vector<int>{0x00, 0x10, 0x11, 0x20}));
}

TEST_F(PlannerSense, TrueByteReplacesTheMapAndNeighboursOnlyGain) {
    true_walls = boundary_maze();
    true_walls[0x35] = WALL_NORTH;
    true_walls[0x36] = WALL_SOUTH;
    planner.mouse_map.fill(0x0F);
    planner.mouse_map[0x25] = WALL_NORTH;
    planner.sense_cell(0x35);
    EXPECT_EQ(planner.mouse_map[0x35], WALL_NORTH); // fewer walls than the map had
    EXPECT_EQ(planner.mouse_map[0x36], 0x0F);       // a neighbour never loses a wall
    EXPECT_EQ(planner.mouse_map[0x25], WALL_NORTH); // nor gains one the maze does not have
}

TEST(PlannerTrace, FollowsPredecessorsAndEndsOnStaleCycles) {
    sim::Route path{};
    EXPECT_EQ(planner.trace_route(path, 0x42, 0x42), 0);
    EXPECT_EQ(path[0], 0x42);

    planner.predecessor[0x10] = 0x00;
    planner.predecessor[0x11] = 0x10;
    EXPECT_EQ(planner.trace_route(path, 0x00, 0x11), 2);
    EXPECT_EQ(path[0], 0x11);
    EXPECT_EQ(path[1], 0x10);
    EXPECT_EQ(path[2], 0x00);

    // Stale entries that circle without meeting the stop: the walk ends with a full route.
    planner.predecessor[0x50] = 0x51;
    planner.predecessor[0x51] = 0x50;
    path.fill(0xEE);
    EXPECT_EQ(planner.trace_route(path, 0x00, 0x50), 255);
    for (int k = 0; k < 256; ++k) EXPECT_EQ(path[k], k % 2 ? 0x51 : 0x50) << "index " << k;
}

// A straight route along row 0 with given visits and costs.
class PlannerProbe : public testing::Test {
  protected:
    void SetUp() override {
        planner.visited.fill(0);
        planner.cost.fill(sim::UNREACHED);
        for (int k = 0; k <= 6; ++k) path_[k] = static_cast<std::uint8_t>(16 * (6 - k));
    }
    void set_costs(std::initializer_list<std::int16_t> near_to_far) {
        int k = n_;
        for (std::int16_t c : near_to_far) planner.cost[path_[k--]] = c;
    }
    void visit(std::initializer_list<int> indices) {
        for (int k : indices) planner.visited[path_[k]] = 1;
    }
    sim::Route path_{};
    const std::int16_t n_ = 6; // path_[6] = cell 0 (the near end) ... path_[0] = cell 0x60
};

TEST_F(PlannerProbe, NoStepWithTwoUnvisitedCells) {
    set_costs({0, 1, 2, 3, 4, 5, 6});
    visit({6, 4, 2, 0}); // indices 5, 3 and 1 unvisited, each between visited cells
    EXPECT_EQ(planner.choose_probe_cell(path_, n_), std::nullopt);
}

TEST_F(PlannerProbe, CheapestUnvisitedStepWins) {
    set_costs({0, 1, 2, 3, 4, 5, 6});
    visit({6, 5});
    // Steps (4,3), (3,2), ... are unvisited; the cheapest cell is index 4.
    EXPECT_EQ(planner.choose_probe_cell(path_, n_), path_[4]);
    set_costs({0, 1, 9, 9, 2, 2, 9});
    // Steps (4,3) values 9; (3,2) value 2 at index 2; (2,1) value 2 at index 2, too: the
    // nearer step holds it.
    EXPECT_EQ(planner.choose_probe_cell(path_, n_), path_[2]);
}

TEST_F(PlannerProbe, EqualCostsInOneStepGoToTheFarCell) {
    set_costs({0, 1, 5, 4, 4, 8, 9});
    visit({6, 5, 4});
    // Step (3,2): both 4, the far cell (index 2) is taken.
    EXPECT_EQ(planner.choose_probe_cell(path_, n_), path_[2]);
}

TEST_F(PlannerProbe, UnreachedStepsAreNeverChosen) {
    visit({6});
    EXPECT_EQ(planner.choose_probe_cell(path_, n_), std::nullopt);
    planner.cost[path_[1]] = 40; // one reached cell makes its steps candidates
    EXPECT_EQ(planner.choose_probe_cell(path_, n_), path_[1]);
}

// A step is open by what the mouse knows: neighbours whose side is open in its map, whatever
// the true walls say.
TEST(PlannerStep, OpenToANeighbourWithNoWallInTheMap) {
    true_walls.fill(0x0F);
    planner.start_run(boundary_maze());
    planner.mouse_map[0] |= WALL_NORTH;
    const struct {
        Cell from, to;
        bool open;
    } steps[] = {
        {0, 1, false},      // walled in the map
        {0, 16, true},      // open in the map, walled in the true maze
        {0x55, 0x56, true}, // north
        {0x56, 0x55, true}, // south
        {5, 7, false},      // no neighbours
        {15, 16, false},    // the top of column 0 and the foot of column 1
        {0x88, 0x88, false},
    };
    for (const auto& s : steps)
        EXPECT_EQ(planner.step_open(s.from, s.to), s.open) << +s.from << " to " << +s.to;
}

TEST(PlannerHeadingsAlongRoute, DescribeTheMovesFromTheNearEnd) {
    // A route from 0x22 (near end) north to 0x24, then east to 0x44.
    const std::uint8_t cells[] = {0x44, 0x34, 0x24, 0x23, 0x22};
    sim::Route path{};
    for (int k = 0; k < 5; ++k) path[k] = cells[k];
    planner.entry_heading.fill(Heading::none);
    planner.entry_heading[0x22] = Heading::west;
    planner.set_route_headings(path, 4);
    EXPECT_EQ(planner.entry_heading[0x23], Heading::north);
    EXPECT_EQ(planner.entry_heading[0x24], Heading::north);
    EXPECT_EQ(planner.entry_heading[0x34], Heading::east);
    EXPECT_EQ(planner.entry_heading[0x44], Heading::east);
    EXPECT_EQ(planner.entry_heading[0x22], Heading::west); // the near end keeps its heading

    // The same cells the other way round.
    sim::Route back{};
    for (int k = 0; k < 5; ++k) back[k] = cells[4 - k];
    planner.set_route_headings(back, 4);
    EXPECT_EQ(planner.entry_heading[0x34], Heading::west);
    EXPECT_EQ(planner.entry_heading[0x24], Heading::west);
    EXPECT_EQ(planner.entry_heading[0x23], Heading::south);
    EXPECT_EQ(planner.entry_heading[0x22], Heading::south);
    EXPECT_EQ(planner.entry_heading[0x44], Heading::east);
}

} // namespace
