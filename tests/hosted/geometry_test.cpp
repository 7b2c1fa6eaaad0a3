// The half-step geometry: which headings are blocked where, wall queries and moves, worked
// out by hand on small mazes.
#include <gtest/gtest.h>

#include "hosted/mms_geometry.h"
#include "support/mazes.h"

using namespace hosted;

namespace {

// The open maze with a wall north of (2,2) and east of (3,2).
Maze staircase_maze() {
    Maze maze = test::open_maze();
    test::add_wall(maze, 2, 2, WALL_NORTH);
    test::add_wall(maze, 3, 2, WALL_EAST);
    return maze;
}

} // namespace

TEST(Geometry, BlockedHeadingsAtEachKindOfPosition) {
    const Maze maze = staircase_maze();
    struct Case {
        int sx, sy;
        const char* blocked; // headings N NE E SE S SW W NW: '1' blocked
    };
    const Case cases[] = {
        {1, 1, "01011111"},  // the start cell's centre: north and east open
        {5, 5, "11010101"},  // centre of (2,2): its north walled, diagonals always blocked
        {7, 5, "01110101"},  // centre of (3,2): its east walled
        {4, 5, "11001000"},  // west/east side between (1,2) and (2,2): NE by (2,2)'s north
        {6, 5, "10001001"},  // between (2,2) and (3,2): NW by (2,2)'s north
        {7, 4, "01100010"},  // south/north side between (3,1) and (3,2): NE by (3,2)'s east
        {1, 2, "00100111"},  // south/north side above the start: the west edge closes SW, NW
        {0, 5, "10001000"},  // on the west edge: the west beyond the maze counts as open
        {1, 32, "00100110"}, // on the north edge: the north beyond the maze counts as open
        {2, 2, "11111111"},  // a corner post is no position
    };
    for (const Case& c : cases) {
        for (int h = 0; h < 8; ++h)
            EXPECT_EQ(heading_blocked(maze, c.sx, c.sy, direction_of_eighths(h)),
                      c.blocked[h] == '1')
                << "(" << c.sx << "," << c.sy << ") heading " << h;
    }
}

TEST(Geometry, DiagonalStaircaseCutShortByAWall) {
    const Maze maze = staircase_maze();
    // Half a cell north, an eighth turn right, then north-east side to side: (1,2) to (2,3),
    // (3,4), (4,5), where the north wall of (2,2) closes the way.
    Pose pose{1, 1, Direction::north};
    CellSet passed;
    Drive d = drive(maze, pose, 1, &passed);
    EXPECT_EQ(d.driven, 1);
    EXPECT_FALSE(d.crashed);
    EXPECT_EQ(pose, (Pose{1, 2, Direction::north}));
    pose.heading = Direction::north_east;
    d = drive(maze, pose, 10, &passed);
    EXPECT_EQ(d.driven, 3);
    EXPECT_TRUE(d.crashed);
    EXPECT_EQ(pose, (Pose{4, 5, Direction::north_east}));
    EXPECT_EQ(cell_of(maze.grid(), pose), 16 * 2 + 2);
    // Crossed: (0,0) to its north side, then (0,1), (1,1) and (1,2) corner to corner.
    CellSet crossed;
    for (int cell : {0, 1, 17, 18}) crossed.set(static_cast<std::size_t>(cell));
    EXPECT_EQ(passed, crossed);

    // The open staircase from the start side runs to the north-east corner cell.
    Pose open_pose{1, 2, Direction::north_east};
    d = drive(test::open_maze(), open_pose, 100);
    EXPECT_EQ(d.driven, 29);
    EXPECT_EQ(open_pose, (Pose{30, 31, Direction::north_east}));
}

TEST(Geometry, StraightMoveCutShortAndBlockedAtOnce) {
    const Maze maze = staircase_maze();
    Pose pose{4, 5, Direction::east}; // from the west side of (2,2), east: the wall east of (3,2)
    Drive d = drive(maze, pose, 6);
    EXPECT_EQ(d.driven, 3);
    EXPECT_TRUE(d.crashed);
    EXPECT_EQ(pose, (Pose{7, 5, Direction::east}));
    d = drive(maze, pose, 2); // blocked where it stands: nothing moves
    EXPECT_EQ(d.driven, 0);
    EXPECT_TRUE(d.crashed);
    EXPECT_EQ(pose, (Pose{7, 5, Direction::east}));
    pose.heading = Direction::north_east; // a diagonal at a centre
    EXPECT_TRUE(drive(maze, pose, 1).crashed);
    pose.heading = Direction::north;
    for (std::int64_t none : {0, -3}) { // nothing asked is a crash, and stays
        d = drive(maze, pose, none);
        EXPECT_TRUE(d.crashed);
        EXPECT_EQ(d.driven, 0);
    }
    d = drive(maze, pose, 4);
    EXPECT_FALSE(d.crashed);
    EXPECT_EQ(pose, (Pose{7, 9, Direction::north}));
}

TEST(Geometry, WallQueriesAtAHalfStepPosition) {
    const Maze maze = staircase_maze();
    const Pose pose{4, 5, Direction::north_east}; // where the staircase stopped
    struct Case {
        int turn; // relative to the mouse's heading, in eighths
        std::int64_t n;
        bool wall;
    };
    const Case cases[] = {
        {0, 1, true},  // front: the north wall of (2,2)
        {1, 1, false}, // front right, east: into (2,2)
        {2, 1, false}, // right, south-east: (2,2) has no south wall
        {3, 1, true},  // back right, south: along the side
        {4, 1, false}, // back, south-west: (1,2) has no south wall
        {5, 1, false}, // back left, west
        {6, 1, false}, // left, north-west: (1,2) has no north wall
        {7, 1, true},  // front left, north: along the side
        {4, 3, false}, // back over (3,4) and (2,3): open
        {4, 4, true},  // and at (1,2) the west edge of the start column
        {1, 3, false}, // east through (2,2) to the side of (3,2)
        {1, 4, true},  // and at the centre of (3,2) its east wall
        {0, 0, true},  // fewer than one position: the mouse's own
        {1, -5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wall_within(maze, pose, turned(pose.heading, c.turn), c.n), c.wall)
            << "turn " << c.turn << " n " << c.n;
    // A huge n stops at the first wall on the way.
    EXPECT_TRUE(wall_within(maze, Pose{1, 1, Direction::north}, Direction::north, 2147483647));
}

// A maze of W x H cells numbers its cells H x + y and ends at its own edges: the same moves
// on 5 x 3 stop where the 16 x 16 maze lets them go on.
TEST(Geometry, OwnGridOfAnySize) {
    Maze maze(Grid{5, 3});
    repair_maze(maze); // the closed boundary only
    const Grid& grid = maze.grid();
    // The open staircase from above the start stops at the north wall of (2, 2).
    Pose pose{1, 2, Direction::north_east};
    CellSet passed;
    Drive d = drive(maze, pose, 100, &passed);
    EXPECT_EQ(d.driven, 3);
    EXPECT_TRUE(d.crashed);
    EXPECT_EQ(pose, (Pose{4, 5, Direction::north_east}));
    EXPECT_EQ(cell_of(grid, pose), 3 * 2 + 2);
    CellSet crossed;
    for (int cell : {1, 3 * 1 + 1, 3 * 1 + 2}) crossed.set(static_cast<std::size_t>(cell));
    EXPECT_EQ(passed, crossed);
    // East along the middle row to the east edge, and the wall queries there.
    pose = Pose{1, 3, Direction::east};
    d = drive(maze, pose, 20);
    EXPECT_EQ(d.driven, 8);
    EXPECT_EQ(pose, (Pose{9, 3, Direction::east}));
    EXPECT_TRUE(wall_within(maze, pose, Direction::east, 1));
    EXPECT_FALSE(wall_within(maze, pose, Direction::north, 2));
    EXPECT_TRUE(wall_within(maze, pose, Direction::north, 3));
    EXPECT_FALSE(wall_within(maze, pose, Direction::west, 8));
    EXPECT_TRUE(wall_within(maze, pose, Direction::west, 9));

    // Without its boundary walls a move still ends at the maze's edge, not at 16 cells.
    Maze unwalled(Grid{5, 3});
    pose = Pose{9, 3, Direction::east};
    EXPECT_FALSE(heading_blocked(unwalled, 9, 3, Direction::east));
    EXPECT_FALSE(step_open(unwalled, 9, 3, Direction::east));
    pose.heading = Direction::north;
    EXPECT_EQ(drive(unwalled, pose, 10).driven, 2);
    EXPECT_EQ(pose, (Pose{9, 5, Direction::north}));
    // One cell: every heading from its centre is closed.
    Maze one(Grid{1, 1});
    repair_maze(one);
    for (int h = 0; h < 8; ++h)
        EXPECT_TRUE(wall_within(one, Pose{}, direction_of_eighths(h), 1)) << h;
}
