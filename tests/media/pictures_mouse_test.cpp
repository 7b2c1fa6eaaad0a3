// The twelve mouse pictures: one size, a filled body pointed at its heading, turned in
// 30-degree steps, on the cell floor, and harmless to the visited square drawn under them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "media/pictures_support.h"

namespace {

std::array<Picture, 12> mouse_pictures() {
    std::array<Picture, 12> mice;
    for (int k = 0; k < 12; ++k)
        mice[k] = pics::run_picture("mouse" + std::to_string(30 * k) + ".pic");
    return mice;
}

// The picture turned a quarter clockwise, pixel by pixel (square pictures only).
Picture quarter_turn(const Picture& p) {
    const int size = pics::width_of(p);
    const int strip = (size + 7) / 8;
    Picture turned(p.size(), 0);
    std::copy(p.begin(), p.begin() + 4, turned.begin());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int colour = pics::pixel_of(p, x, y);
            const int tx = size - 1 - y;
            const int ty = x;
            for (int plane = 0; plane < 4; ++plane)
                if (colour & (1 << plane))
                    turned[4 + static_cast<std::size_t>((4 * ty + plane) * strip + tx / 8)] |=
                        0x80 >> (tx % 8);
        }
    return turned;
}

int mouse_left(int x) {
    return 25 * x + 24;
}
int mouse_top(int y) {
    return 411 - 25 * y;
}

// The outline of the visited square in picture pixels, where the run draws it under a
// standing mouse.
bool on_visited_square(int x, int y) {
    const bool across = x >= 13 && x <= 19 && (y == 13 || y == 19);
    const bool down = y >= 13 && y <= 19 && (x == 13 || x == 19);
    return across || down;
}

// The pictures the mouse stands in between steps: north, east, south and west.
bool standing(int k) {
    return k % 3 == 0;
}

// A pixel's place from the middle of the picture, the point the pictures turn about.
double distance_from_middle(int size, int x, int y) {
    return std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
}
// Degrees clockwise from north.
double bearing_from_middle(int size, int x, int y) {
    const double degrees =
        std::atan2(x + 0.5 - size / 2.0, size / 2.0 - (y + 0.5)) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}
double angle_between(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

class MousePictures : public testing::Test {
  protected:
    void SetUp() override { test::boot(); }
    const std::array<Picture, 12> mice_ = mouse_pictures();
};

TEST_F(MousePictures, AllShareOneSquareSizeAndShowAFilledBody) {
    const int size = pics::width_of(mice_[0]);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(30 * k);
        EXPECT_EQ(pics::width_of(mice_[k]), size);
        EXPECT_EQ(pics::height_of(mice_[k]), size);
        // Filled, not an outline: the middle is lit all over but for the visited
        // square's pixels, kept clear in the standing pictures.
        int middle = 0, lit_middle = 0, lit = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const bool on = pics::pixel_of(mice_[k], x, y) != 0;
                lit += on;
                if (distance_from_middle(size, x, y) > 5.5) continue;
                if (standing(k) && on_visited_square(x, y)) {
                    EXPECT_FALSE(on) << x << ", " << y;
                    continue;
                }
                ++middle;
                lit_middle += on;
            }
        EXPECT_EQ(lit_middle, middle);
        EXPECT_GE(lit, 150);
        for (int j = 0; j < k; ++j) EXPECT_NE(mice_[k], mice_[j]) << "same as " << 30 * j;
    }
}

TEST_F(MousePictures, PointAtTheirHeading) {
    // The pixels farthest from the middle, and all within three quarters of a pixel of
    // them, are the front's, within 15 degrees of the heading; and the front has a
    // colour of its own, found nowhere behind the middle.
    const int size = pics::width_of(mice_[0]);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(30 * k);
        double reach = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (pics::pixel_of(mice_[k], x, y) != 0)
                    reach = std::max(reach, distance_from_middle(size, x, y));
        EXPECT_GE(reach, 9.0);
        int front_colour = -1;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int colour = pics::pixel_of(mice_[k], x, y);
                if (colour == 0 || distance_from_middle(size, x, y) < reach - 0.75) continue;
                EXPECT_LE(angle_between(bearing_from_middle(size, x, y), 30.0 * k), 15.0)
                    << x << ", " << y;
                front_colour = colour;
            }
        ASSERT_NE(front_colour, -1);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (angle_between(bearing_from_middle(size, x, y), 30.0 * k) <= 90) continue;
                EXPECT_NE(pics::pixel_of(mice_[k], x, y), front_colour) << x << ", " << y;
            }
    }
}

TEST_F(MousePictures, TurnClockwiseFromNorthInThirtyDegreeSteps) {
    // A quarter turn clockwise of the picture for h degrees is the one for h + 90. The
    // visited square does not turn: the standing pictures keep it clear where it lies.
    const int size = pics::width_of(mice_[0]);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(30 * k);
        const Picture turned = quarter_turn(mice_[k]);
        const Picture& next = mice_[(k + 3) % 12];
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (standing(k) && on_visited_square(x, y)) continue;
                if (standing(k) && on_visited_square(y, size - 1 - x)) continue;
                EXPECT_EQ(pics::pixel_of(turned, x, y), pics::pixel_of(next, x, y))
                    << x << ", " << y;
            }
    }
}

TEST_F(MousePictures, StayOnTheFloorOfTheirCell) {
    // Over a maze of closed cells, every lit pixel of a mouse at its place lands on the
    // cell's floor: none on a wall or a post, none outside the cell.
    pics::MazeDrawing drawing;
    pics::Maze closed;
    closed.fill(15);
    drawing.draw(closed);
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 15}, {0, 15}, {15, 0}, {7, 8}}) {
        const int floor = test::pixel_at(25 * x + 40, 427 - 25 * y);
        for (int k = 0; k < 12; ++k) {
            const Picture& mouse = mice_[k];
            for (int j = 0; j < pics::height_of(mouse); ++j)
                for (int i = 0; i < pics::width_of(mouse); ++i) {
                    if (pics::pixel_of(mouse, i, j) == 0) continue;
                    const int sx = mouse_left(x) + i;
                    const int sy = mouse_top(y) + j;
                    ASSERT_GE(sx, pics::cell_left(x));
                    ASSERT_LT(sx, pics::cell_left(x) + 25);
                    ASSERT_GE(sy, pics::cell_top(y));
                    ASSERT_LT(sy, pics::cell_top(y) + 25);
                    ASSERT_EQ(test::pixel_at(sx, sy), floor)
                        << "mouse" << 30 * k << " pixel " << i << ", " << j << " in cell " << x
                        << ", " << y;
                }
        }
    }
}

TEST_F(MousePictures, LeaveTheVisitedSquareLightRed) {
    // The run draws the square under the standing mouse, then takes the mouse away by
    // exclusive-or: the square must come out whole and everything else as before.
    pics::MazeDrawing drawing;
    const pics::Maze maze = pics::read_maze(test::run_dir() + "/MAZ/CLASSIC.MAZ");
    for (int k = 0; k < 12; k += 3) {
        SCOPED_TRACE(30 * k);
        for (const auto& [x, y] : {std::pair{1, 0}, {5, 9}, {15, 15}}) {
            drawing.draw(maze);
            set_color(12);
            rectangle(FILL_OUTLINE, 25 * x + 37, 424 - 25 * y, 25 * x + 43, 430 - 25 * y);
            const pics::Screen marked = pics::screen();
            drawing.draw(maze);
            put_image(mouse_left(x), mouse_top(y), mice_[k], ACTION_XOR);
            EXPECT_NE(pics::screen(), marked);
            set_color(12);
            rectangle(FILL_OUTLINE, 25 * x + 37, 424 - 25 * y, 25 * x + 43, 430 - 25 * y);
            put_image(mouse_left(x), mouse_top(y), mice_[k], ACTION_XOR);
            EXPECT_EQ(pics::screen(), marked) << "cell " << x << ", " << y;
        }
    }
}

// Mice side by side in neighbouring cells keep apart; the screenshot is for a look by
// eye at the maze with mice in every heading, a route and visited squares.
TEST_F(MousePictures, NeighbouringMiceKeepApart) {
    pics::MazeDrawing drawing;
    drawing.draw(pics::read_maze(test::run_dir() + "/MAZ/CLASSIC.MAZ"));
    const Picture vline = pics::run_picture("vline.pic");
    const Picture hline = pics::run_picture("hline.pic");
    // Up column 0 from the start, then east along row 3, the mouse at its end.
    for (int y = 1; y <= 3; ++y) put_image(39, 428 - 25 * y, vline, ACTION_XOR);
    for (int x = 1; x <= 4; ++x) put_image(25 * x + 14, 426 - 25 * 3, hline, ACTION_XOR);
    set_color(12);
    for (int y = 1; y <= 3; ++y) rectangle(FILL_OUTLINE, 37, 424 - 25 * y, 43, 430 - 25 * y);
    put_image(mouse_left(4), mouse_top(3), mice_[3], ACTION_XOR);

    const pics::Screen before = pics::screen();
    int lit = 0;
    for (int k = 0; k < 12; ++k) {
        put_image(mouse_left(2 + k), mouse_top(12), mice_[k], ACTION_XOR);
        for (int j = 0; j < pics::height_of(mice_[k]); ++j)
            for (int i = 0; i < pics::width_of(mice_[k]); ++i)
                lit += pics::pixel_of(mice_[k], i, j) != 0;
    }
    const pics::Screen after = pics::screen();
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
    EXPECT_EQ(changed, lit);
    pics::keep_screenshot("maze_mice_route.png");
}

} // namespace
