// The mouse's facing in eighths and twelfths of a turn against the maze's four headings: each
// heading the same way round in every unit, turns taken round the circle.
#include <gtest/gtest.h>

#include "maze/direction.h"

namespace {

// Each row holds one heading in all its forms. Heading and direction are converted both ways, but
// orientation only from the heading.
TEST(Direction, TheFourHeadingsInEveryUnit) {
    const struct {
        Heading heading;
        Direction direction;
        Orientation orientation;
        int degrees;
    } cases[] = {
        {Heading::north, Direction::north, Orientation::north, 0},
        {Heading::east, Direction::east, Orientation::east, 90},
        {Heading::south, Direction::south, Orientation::south, 180},
        {Heading::west, Direction::west, Orientation::west, 270},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(direction_of(c.heading), c.direction);
        EXPECT_EQ(heading_of(c.direction), c.heading);
        EXPECT_EQ(orientation_of(c.heading), c.orientation);
        EXPECT_EQ(degrees(c.direction), c.degrees);
        EXPECT_EQ(degrees(c.orientation), c.degrees);
        // A step along the direction is the heading's move.
        EXPECT_EQ(step_x(c.direction), step_x(c.heading));
        EXPECT_EQ(step_y(c.direction), step_y(c.heading));
    }
}

TEST(Direction, DiagonalsStepBothWaysAndHaveNoHeading) {
    const struct {
        Direction direction;
        int dx, dy;
    } cases[] = {
        {Direction::north_east, 1, 1},
        {Direction::south_east, 1, -1},
        {Direction::south_west, -1, -1},
        {Direction::north_west, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(eighths(c.direction));
        EXPECT_TRUE(is_diagonal(c.direction));
        // A diagonal lies midway between two headings, so it gives none rather than being rounded
        // to a neighbour.
        EXPECT_EQ(heading_of(c.direction), Heading::none);
        EXPECT_EQ(step_x(c.direction), c.dx);
        EXPECT_EQ(step_y(c.direction), c.dy);
        // 45, 135, 225 and 315 all leave 45 here, so this line only shows that the angle is a
        // diagonal one; the steps above tell which.
        EXPECT_EQ(degrees(c.direction) % 90, 45);
    }
}

TEST(Direction, TurnsGoRoundTheCircle) {
    EXPECT_EQ(turned(Direction::north, -1), Direction::north_west);
    EXPECT_EQ(turned(Direction::north_west, 1), Direction::north);
    EXPECT_EQ(turned(Direction::west, 2), Direction::north);
    EXPECT_EQ(turned(Direction::east, 4), Direction::west);
    // South is 4 eighths, and 4 - 12 = -8 is a whole turn back from north, so a negative result of
    // a full circle or more must still wrap.
    EXPECT_EQ(turned(Direction::south, -12), Direction::north);
    // 11 - 8 = 3 eighths, which is 135 degrees.
    EXPECT_EQ(direction_of_eighths(11), Direction::south_east);
    EXPECT_EQ(orientation_of_twelfths(-1), orientation_of_twelfths(11));
    // Twelfths wrap at 12, not at 8: 14 - 12 = 2.
    EXPECT_EQ(twelfths(orientation_of_twelfths(14)), 2);
    // A twelfth is 30 degrees, so 11 of them make 330.
    EXPECT_EQ(degrees(orientation_of_twelfths(11)), 330);
}

} // namespace
