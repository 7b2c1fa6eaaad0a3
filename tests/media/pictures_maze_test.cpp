// The cell pictures, the editor's wall pictures and cross-hair, and the route lines,
// drawn as the maze display, the editor and the simulation put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "media/pictures_support.h"

namespace {

using pics::cell_left;
using pics::cell_top;
using pics::Maze;
using pics::Screen;

std::string first_difference(const Screen& got, const Screen& want) {
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i]) {
            std::ostringstream out;
            out << "pixel (" << i % 640 << ", " << i / 640 << "): " << int(got[i]) << " instead of "
                << int(want[i]);
            return out.str();
        }
    return "";
}

// Pixels of a picture that are not colour 0, as (x, y) pairs.
std::vector<std::pair<int, int>> lit_pixels(const Picture& p) {
    std::vector<std::pair<int, int>> lit;
    for (int y = 0; y < pics::height_of(p); ++y)
        for (int x = 0; x < pics::width_of(p); ++x)
            if (pics::pixel_of(p, x, y) != 0) lit.emplace_back(x, y);
    return lit;
}

// The middle of a picture's lit pixels (their bounding box) when put at (x, y).
std::pair<double, double> lit_middle(const Picture& p, int x, int y) {
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    for (const auto& [px, py] : lit_pixels(p)) {
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    }
    return {x + (left + right) / 2.0, y + (top + bottom) / 2.0};
}

Maze all_walls() {
    Maze maze;
    maze.fill(15);
    return maze;
}

void toggle(Maze& maze, int x, int y, bool north) {
    if (north) {
        maze[16 * x + y] ^= 1;
        maze[16 * x + y + 1] ^= 4;
    } else {
        maze[16 * x + y] ^= 2;
        maze[16 * (x + 1) + y] ^= 8;
    }
}

class MazePictures : public testing::Test {
  protected:
    void SetUp() override { test::boot(); }
    pics::MazeDrawing drawing_;
    const Picture hwall_ = pics::run_picture("hwall.pic");
    const Picture vwall_ = pics::run_picture("vwall.pic");
};

TEST_F(MazePictures, CellPicturesShareOneSizeAndFitEveryCellPosition) {
    const int width = pics::width_of(drawing_.grid(0));
    const int height = pics::height_of(drawing_.grid(0));
    for (int d = 0; d < 16; ++d) {
        EXPECT_EQ(pics::width_of(drawing_.grid(d)), width) << d;
        EXPECT_EQ(pics::height_of(drawing_.grid(d)), height) << d;
    }
    // Wide enough to reach the next cell, and on the screen at the far corners.
    EXPECT_GE(width, 26);
    EXPECT_GE(height, 26);
    EXPECT_LE(cell_left(15) + width, 640);
    EXPECT_LE(cell_top(0) + height, 480);
}

TEST_F(MazePictures, EachWallOfACellIsTheSegmentPictureOfItsSide) {
    // Against the cell without walls, picture d differs exactly by the segments of its
    // walls: north and south as hwall.pic 5 right of the top and of the bottom corner,
    // east and west as vwall.pic 5 down from the right and the left corner.
    const Picture& open = drawing_.grid(0);
    const struct {
        int bit;
        const Picture& segment;
        int x, y;
    } sides[] = {{1, hwall_, 5, 0}, {2, vwall_, 25, 5}, {4, hwall_, 5, 25}, {8, vwall_, 0, 5}};
    for (int d = 0; d < 16; ++d) {
        const Picture& cell = drawing_.grid(d);
        for (int y = 0; y < pics::height_of(cell); ++y)
            for (int x = 0; x < pics::width_of(cell); ++x) {
                int want = 0;
                for (const auto& side : sides) {
                    const int sx = x - side.x;
                    const int sy = y - side.y;
                    if ((d & side.bit) && sx >= 0 && sy >= 0 && sx < pics::width_of(side.segment) &&
                        sy < pics::height_of(side.segment))
                        want ^= pics::pixel_of(side.segment, sx, sy);
                }
                ASSERT_EQ(pics::pixel_of(cell, x, y) ^ pics::pixel_of(open, x, y), want)
                    << "grid" << d << " at (" << x << ", " << y << ")";
            }
    }
}

TEST_F(MazePictures, PostsStandAtTheCornersAndWallsJoinThem) {
    const Picture& open = drawing_.grid(0);
    const int floor = pics::pixel_of(open, 15, 15);
    // One post at each corner of the cell without walls.
    for (const auto& [cx, cy] : {std::pair{0, 0}, {25, 0}, {0, 25}, {25, 25}}) {
        int lit = 0;
        for (int y = cy; y < cy + 5; ++y)
            for (int x = cx; x < cx + 5; ++x) lit += pics::pixel_of(open, x, y) != floor;
        EXPECT_GT(lit, 0) << "post at " << cx << ", " << cy;
    }
    // With all four walls the posts and walls are one connected frame.
    const Picture& closed = drawing_.grid(15);
    const int w = pics::width_of(closed);
    const int h = pics::height_of(closed);
    std::vector<bool> seen(static_cast<std::size_t>(w * h));
    std::vector<std::pair<int, int>> stack{{2, 2}};
    int total = 0, reached = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) total += pics::pixel_of(closed, x, y) != floor;
    ASSERT_NE(pics::pixel_of(closed, 2, 2), floor);
    seen[2 * w + 2] = true;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        ++reached;
        for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx]) continue;
            if (pics::pixel_of(closed, nx, ny) == floor) continue;
            seen[ny * w + nx] = true;
            stack.emplace_back(nx, ny);
        }
    }
    EXPECT_EQ(reached, total);
}

TEST_F(MazePictures, LabelsStandOnDarkFloorOrOnTheBlueBackground) {
    drawing_.draw(all_walls());
    const auto box_colours = [](int left, int top) {
        std::vector<int> colours;
        for (int y = top; y < top + 10; ++y)
            for (int x = left; x < left + 10; ++x) colours.push_back(test::pixel_at(x, y));
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        return colours;
    };
    const std::vector<int> black{0};
    const std::vector<int> blue{1};
    EXPECT_EQ(box_colours(35, 422), black) << "S";
    for (const auto& [x, y] : {std::pair{210, 225}, {234, 225}, {210, 246}, {234, 246}})
        EXPECT_EQ(box_colours(x, y), black) << "G at " << x << ", " << y;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(box_colours(33 + 25 * i, 452), blue) << "column label " << i;
        EXPECT_EQ(box_colours(8, 422 - 25 * i), blue) << "row label " << i;
    }
}

// The editor's toggles: the wall picture put by exclusive-or changes the screen exactly
// as the wall changes the maze, whatever the walls around it.
TEST_F(MazePictures, TogglingWallsByExclusiveOrMatchesAFreshDrawing) {
    struct Toggle {
        int x, y;
        bool north;
    };
    std::vector<Toggle> toggles = {
        {0, 0, true},   {0, 0, false}, {0, 14, true}, {15, 14, true}, {14, 15, false},
        {14, 0, false}, {7, 7, true},  {7, 7, false}, {3, 3, true},   {3, 3, false},
        {4, 3, true},   {3, 4, false}, {3, 3, true},  {15, 0, true},  {0, 15, false},
    };
    unsigned state = 12345;
    for (int i = 0; i < 60; ++i) {
        state = state * 1103515245u + 12345u;
        const bool north = (state >> 16) & 1;
        const int x = static_cast<int>((state >> 17) % (north ? 16 : 15));
        const int y = static_cast<int>((state >> 22) % (north ? 15 : 16));
        toggles.push_back({x, y, north});
    }
    const Maze starts[] = {pics::read_maze(test::run_dir() + "/MAZ/CLASSIC.MAZ"),
                           pics::read_maze(test::run_dir() + "/NEWMAZE.DAT"), all_walls()};
    for (const Maze& start : starts) {
        Maze maze = start;
        drawing_.draw(maze);
        for (const Toggle& t : toggles) {
            if (t.north)
                put_image(30 + 25 * t.x, 412 - 25 * t.y, hwall_, ACTION_XOR);
            else
                put_image(50 + 25 * t.x, 417 - 25 * t.y, vwall_, ACTION_XOR);
            toggle(maze, t.x, t.y, t.north);
            const Screen edited = pics::screen();
            drawing_.draw(maze);
            ASSERT_EQ(first_difference(edited, pics::screen()), "")
                << "after toggling the " << (t.north ? "north" : "east") << " wall of (" << t.x
                << ", " << t.y << ")";
        }
    }
}

TEST_F(MazePictures, CrossHairCentresOnTheSelectedSegment) {
    const Picture cursor = pics::run_picture("cursor.pic");
    ASSERT_EQ(pics::width_of(cursor), 17);
    ASSERT_EQ(pics::height_of(cursor), 15);
    for (const auto& [x, y] : {std::pair{0, 0}, {7, 7}, {14, 14}, {15, 14}, {14, 15}}) {
        const bool north_selectable = y <= 14;
        const bool east_selectable = x <= 14;
        const int cell_x = cell_left(x);
        const int cell_y = cell_top(y);
        if (north_selectable) {
            const auto [sx, sy] = lit_middle(hwall_, cell_x + 5, cell_y);
            const auto [cx, cy] = lit_middle(cursor, 29 + 25 * x, 405 - 25 * y);
            EXPECT_LE(std::abs(cx - sx), 1.0) << "north of " << x << ", " << y;
            EXPECT_LE(std::abs(cy - sy), 1.0) << "north of " << x << ", " << y;
        }
        if (east_selectable) {
            const auto [sx, sy] = lit_middle(vwall_, cell_x + 25, cell_y + 5);
            const auto [cx, cy] = lit_middle(cursor, 42 + 25 * x, 418 - 25 * y);
            EXPECT_LE(std::abs(cx - sx), 1.0) << "east of " << x << ", " << y;
            EXPECT_LE(std::abs(cy - sy), 1.0) << "east of " << x << ", " << y;
        }
    }
    // Put twice it leaves the maze as it was, at the far corners too.
    drawing_.draw(pics::read_maze(test::run_dir() + "/MAZ/CLASSIC.MAZ"));
    const Screen before = pics::screen();
    for (const auto& [px, py] :
         {std::pair{29, 405}, {29 + 375, 405 - 350}, {42 + 350, 418 - 375}}) {
        put_image(px, py, cursor, ACTION_XOR);
        EXPECT_NE(first_difference(pics::screen(), before), "") << "not drawn at " << px;
        put_image(px, py, cursor, ACTION_XOR);
        EXPECT_EQ(first_difference(pics::screen(), before), "");
    }
}

// A route as the phases draw it: the line of each step put by exclusive-or at the place
// the step's heading gives.
class RouteLines : public MazePictures {
  protected:
    // Puts the lines of the route; returns how many pixels they light in all.
    int draw_route(const std::vector<std::pair<int, int>>& cells) {
        int lit = 0;
        for (std::size_t i = 1; i < cells.size(); ++i) {
            const auto [fx, fy] = cells[i - 1];
            const auto [x, y] = cells[i];
            const bool across = fy == y;
            const Picture& line = across ? hline_ : vline_;
            int px = 0, py = 0;
            if (y == fy + 1) px = 25 * x + 39, py = 428 - 25 * y; // north
            if (x == fx + 1) px = 25 * x + 14, py = 426 - 25 * y; // east
            if (y == fy - 1) px = 25 * x + 39, py = 401 - 25 * y; // south
            if (x == fx - 1) px = 25 * x + 41, py = 426 - 25 * y; // west
            put_image(px, py, line, ACTION_XOR);
            lit += static_cast<int>(lit_pixels(line).size());
        }
        return lit;
    }
    const Picture hline_ = pics::run_picture("hline.pic");
    const Picture vline_ = pics::run_picture("vline.pic");
};

TEST_F(RouteLines, ARouteIsOneUnbrokenLineThroughTheCellMiddles) {
    // Every kind of turn and straight steps in all four headings.
    std::vector<std::pair<int, int>> route{{1, 1}};
    for (const char step : std::string("NNEESSEENNNWWWWNNEEEEESSSSSESWW")) {
        auto [x, y] = route.back();
        x += step == 'E' ? 1 : step == 'W' ? -1 : 0;
        y += step == 'N' ? 1 : step == 'S' ? -1 : 0;
        ASSERT_EQ(std::count(route.begin(), route.end(), std::pair{x, y}), 0);
        route.emplace_back(x, y);
    }
    const Maze open = pics::read_maze(test::run_dir() + "/NEWMAZE.DAT");
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "backwards" : "forwards");
        auto cells = route;
        if (backwards) std::reverse(cells.begin(), cells.end());
        drawing_.draw(open);
        const Screen before = pics::screen();
        const int lit = draw_route(cells);
        const Screen after = pics::screen();
        std::vector<int> changed;
        for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i] != before[i]) changed.push_back(static_cast<int>(i));
        // No line overlaps another (under exclusive-or an overlap would vanish).
        EXPECT_EQ(static_cast<int>(changed.size()), lit);
        // Every changed pixel lies on the polyline through the cell middles.
        for (const int i : changed) {
            const double px = i % 640 + 0.5;
            const double py = i / 640 + 0.5;
            double best = 1e9;
            for (std::size_t k = 1; k < cells.size(); ++k) {
                const double ax = 25 * cells[k - 1].first + 40, ay = 427 - 25 * cells[k - 1].second;
                const double bx = 25 * cells[k].first + 40, by = 427 - 25 * cells[k].second;
                const double t = std::clamp(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) /
                                                ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)),
                                            0.0, 1.0);
                best = std::min(best, std::hypot(ax + t * (bx - ax) - px, ay + t * (by - ay) - py));
            }
            ASSERT_LE(best, 1.5) << "pixel " << i % 640 << ", " << i / 640;
        }
        // Each step's line starts in the middle of the cell it leaves and ends next to the
        // middle of the cell it enters, where the next one starts; the line is one piece.
        for (std::size_t k = 0; k + 1 < cells.size(); ++k) {
            const int middle = (427 - 25 * cells[k].second) * 640 + 25 * cells[k].first + 40;
            EXPECT_TRUE(std::binary_search(changed.begin(), changed.end(), middle))
                << "cell " << cells[k].first << ", " << cells[k].second;
        }
        const double end_x = 25 * cells.back().first + 40, end_y = 427 - 25 * cells.back().second;
        EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [&](int i) {
            return std::hypot(i % 640 + 0.5 - end_x, i / 640 + 0.5 - end_y) <= 2.5;
        }));
        std::vector<int> stack{changed.front()};
        std::vector<bool> seen(after.size());
        seen[static_cast<std::size_t>(changed.front())] = true;
        int reached = 0;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++reached;
            for (const int n : {i + 1, i - 1, i + 640, i - 640}) {
                if (n < 0 || n >= static_cast<int>(after.size()) || seen[n]) continue;
                if (!std::binary_search(changed.begin(), changed.end(), n)) continue;
                seen[n] = true;
                stack.push_back(n);
            }
        }
        EXPECT_EQ(reached, static_cast<int>(changed.size()));
        // Put again, the lines are gone.
        draw_route(cells);
        EXPECT_EQ(first_difference(pics::screen(), before), "");
    }
}

} // namespace
