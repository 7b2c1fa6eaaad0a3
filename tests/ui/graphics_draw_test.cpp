// Lines, rectangles and flood fill in the 16-colour graphics modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "pc/video.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Every pixel that differs from colour 0, in row-major order.
Points lit_pixels() {
    Points lit;
    const pc::VideoMemory& v = pc::video();
    // The bounds come from the current video mode, so the scan covers 480 rows in mode 18 and 200
    // in mode 14. Rows form the outer loop, and the line test sorts its expected points to match
    // that order.
    for (int y = 0; y < v.height; ++y) {
        for (int x = 0; x < v.width; ++x) {
            if (test::pixel_at(x, y) != 0) lit.emplace_back(x, y);
        }
    }
    return lit;
}

int count_colour(int colour) {
    int n = 0;
    const pc::VideoMemory& v = pc::video();
    // The comparison adds 1 for each match, so n ends as the number of matching pixels on the
    // visible screen.
    for (int i = 0; i < v.width * v.height; ++i) n += v.pixels[i] == colour;
    return n;
}

class GraphicsDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        test::boot();
        // A fatal failure here makes gtest skip the test body, so no drawing test runs in the
        // wrong mode.
        ASSERT_EQ(set_video_mode(MODE_VGA), 1);
    }
};

TEST_F(GraphicsDraw, LinesLightExactlyTheirBresenhamPixels) {
    struct Case {
        int x1, y1, x2, y2;
        Points expected;
    };
    // The two shallow diagonals fix how ties are rounded. From (0, 0) to (4, 2) the exact height
    // at x = 1 is 0.5 and at x = 3 is 1.5; the expected rows 0 and 1 are the ones nearer the
    // starting end. The line drawn leftwards from (4, 0) follows the same rule.
    const std::vector<Case> cases = {
        {10, 5, 14, 5, {{10, 5}, {11, 5}, {12, 5}, {13, 5}, {14, 5}}},
        {3, 9, 3, 6, {{3, 6}, {3, 7}, {3, 8}, {3, 9}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {4, 0, 0, 2, {{4, 0}, {3, 0}, {1, 1}, {2, 1}, {0, 2}}},
        {7, 7, 7, 7, {{7, 7}}},
    };
    for (const Case& c : cases) {
        // The check below compares the whole screen, so each case needs the blank screen expected
        // from setting the mode again.
        set_video_mode(MODE_VGA);
        set_color(12);
        move_to(c.x1, c.y1);
        line_to(c.x2, c.y2);
        Points expected = c.expected;
        // A pair compares its x first. Swapping the members sorts by y and then x, the order in
        // which lit_pixels() reports.
        std::sort(expected.begin(), expected.end(), [](auto a, auto b) {
            return std::pair(a.second, a.first) < std::pair(b.second, b.first);
        });
        EXPECT_EQ(lit_pixels(), expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        EXPECT_EQ(test::pixel_at(c.x2, c.y2), 12);
    }
}

TEST_F(GraphicsDraw, LineToMovesTheCurrentPositionToItsEnd) {
    set_color(15);
    move_to(100, 100);
    line_to(110, 100);
    line_to(110, 105);
    EXPECT_EQ(test::pixel_at(110, 105), 15);
    EXPECT_EQ(test::pixel_at(110, 101), 15);
    // The first line has 11 pixels and the second 6, and they share (110, 100): 11 + 6 - 1 = 16.
    EXPECT_EQ(lit_pixels().size(), 16u);
}

TEST_F(GraphicsDraw, LinesAreClippedToTheScreen) {
    set_color(9);
    move_to(-100, 240);
    line_to(1000, 240);
    EXPECT_EQ(count_colour(9), 640);
    move_to(2000000000, -2000000000); // from far away, crossing the screen at (0, 0) only
    // The ends are 4000000000 apart on each axis, more than a 32-bit int can hold, so clipping has
    // to cope with differences wider than the coordinates themselves.
    line_to(-2000000000, 2000000000);
    EXPECT_EQ(test::pixel_at(0, 0), 9);
    EXPECT_EQ(test::pixel_at(1, 0), 0);
    EXPECT_EQ(test::pixel_at(0, 1), 0);
    move_to(320, -5000);
    line_to(320, 5000);
    EXPECT_EQ(test::pixel_at(320, 0), 9);
    EXPECT_EQ(test::pixel_at(320, 479), 9);
    // The first horizontal line must have survived the later clipped ones.
    EXPECT_EQ(test::pixel_at(0, 240), 9);
}

TEST_F(GraphicsDraw, RectanglesInAnyCornerOrder) {
    set_color(14);
    rectangle(FILL_OUTLINE, 20, 15, 10, 10); // corners given bottom-right first
    // Both ends of a side are included: columns 10 to 20 make 11 pixels for the top and bottom,
    // and rows 11 to 14 add 4 on each side, so corners count once.
    EXPECT_EQ(count_colour(14), 2 * 11 + 2 * 4);
    EXPECT_EQ(test::pixel_at(10, 10), 14);
    EXPECT_EQ(test::pixel_at(20, 15), 14);
    EXPECT_EQ(test::pixel_at(10, 13), 14);
    EXPECT_EQ(test::pixel_at(15, 12), 0); // inside stays
    EXPECT_EQ(test::pixel_at(21, 15), 0);

    set_color(4);
    rectangle(FILL_INTERIOR, 50, 60, 40, 52);
    // Columns 40 to 50 and rows 52 to 60, both ends included.
    EXPECT_EQ(count_colour(4), 11 * 9);
    EXPECT_EQ(test::pixel_at(40, 52), 4);
    EXPECT_EQ(test::pixel_at(50, 60), 4);
    EXPECT_EQ(test::pixel_at(39, 52), 0);
    EXPECT_EQ(test::pixel_at(50, 61), 0);
}

TEST_F(GraphicsDraw, RectanglesAreClippedToTheScreen) {
    set_color(2);
    rectangle(FILL_INTERIOR, -10, -10, 5, 3);
    // What remains on the screen is columns 0 to 5 and rows 0 to 3.
    EXPECT_EQ(count_colour(2), 6 * 4);
    set_color(3);
    rectangle(FILL_OUTLINE, 630, 470, 700, 900); // only its top-left corner region shows
    // The top side shows columns 630 to 639 and the left side adds rows 471 to 479. The right and
    // bottom sides lie off the screen and must not be redrawn along its edge.
    EXPECT_EQ(count_colour(3), 10 + 9);
    EXPECT_EQ(test::pixel_at(639, 470), 3);
    EXPECT_EQ(test::pixel_at(630, 479), 3);
}

TEST_F(GraphicsDraw, FloodFillStopsAtTheBoundaryColour) {
    set_color(14);
    rectangle(FILL_OUTLINE, 100, 100, 200, 150);
    set_color(1);
    rectangle(FILL_INTERIOR, 120, 120, 130, 130); // an island of another colour inside
    set_color(4);
    // The last argument is the colour that stops the fill, not the colour being replaced; the
    // paint is the current colour, 4.
    flood_fill(150, 110, 14);
    EXPECT_EQ(test::pixel_at(101, 101), 4);
    EXPECT_EQ(test::pixel_at(199, 149), 4);
    EXPECT_EQ(test::pixel_at(125, 125), 4); // not a boundary: filled over
    EXPECT_EQ(test::pixel_at(100, 100), 14);
    EXPECT_EQ(test::pixel_at(99, 120), 0);
    EXPECT_EQ(test::pixel_at(201, 120), 0);
    // The inside spans columns 101 to 199 and rows 101 to 149, and the count includes the 121
    // pixels of the island.
    EXPECT_EQ(count_colour(4), 99 * 49);
}

TEST_F(GraphicsDraw, FloodFillReachesTheScreenEdgeAroundShapes) {
    set_color(15);
    rectangle(FILL_OUTLINE, 10, 10, 30, 30);
    move_to(0, 300); // a wall across the screen: the fill stays above it
    line_to(639, 300);
    set_color(2);
    flood_fill(400, 5, 15);
    EXPECT_EQ(test::pixel_at(0, 0), 2);
    EXPECT_EQ(test::pixel_at(639, 299), 2);
    EXPECT_EQ(test::pixel_at(20, 20), 0); // inside the closed square
    EXPECT_EQ(test::pixel_at(5, 301), 0); // beyond the wall
    // Rows 0 to 299 lie above the wall. The 21 by 21 square is subtracted whole, since its outline
    // keeps colour 15 and its inside is never reached.
    EXPECT_EQ(count_colour(2), 640 * 300 - (21 * 21));
}

TEST_F(GraphicsDraw, FloodFillFromABoundaryPixelOrOffScreenDoesNothing) {
    set_color(15);
    rectangle(FILL_OUTLINE, 10, 10, 30, 30);
    set_color(2);
    flood_fill(10, 10, 15);
    flood_fill(-1, 5, 15);
    // Rows run from 0 to 479, so 480 is the first one below the screen.
    flood_fill(5, 480, 15);
    EXPECT_EQ(count_colour(2), 0);
}

TEST_F(GraphicsDraw, ModeFourteenHasTwoHundredRows) {
    ASSERT_EQ(set_video_mode(MODE_TITLE), 1);
    set_color(5);
    rectangle(FILL_INTERIOR, 0, 190, 639, 479);
    // The rectangle asks for rows down to 479, but this mode ends at row 199, which leaves rows
    // 190 to 199.
    EXPECT_EQ(count_colour(5), 640 * 10);
    set_color(6);
    flood_fill(0, 0, 5);
    // The bar just drawn serves as the boundary, so the fill covers the 190 rows above it.
    EXPECT_EQ(count_colour(6), 640 * 190);
}

} // namespace
