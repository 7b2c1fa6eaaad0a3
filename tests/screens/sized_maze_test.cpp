// Mazes of other sizes on the maze screen: the layout of every size in the maze area, cell
// pictures drawn to the program's plan, the walls and goal marks of a 32 x 32 maze, and a
// shown run's cells (text that fits or is dropped, colours, believed walls, the mouse)
// checked on the headless framebuffer. Screenshots of the sizes go beside the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "maze/maze.h"
#include "media/picture.h"
#include "pc/frame_render.h"
#include "pc/png.h"
#include "pc/video.h"
#include "screens/cell_pictures.h"
#include "screens/current_maze.h"
#include "screens/hosted_scene.h"
#include "screens/maze_display.h"
#include "screens/maze_layout.h"
#include "support/carved_maze.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace {

constexpr int BLACK = 0, BLUE = 1, LIGHT_RED = 12, YELLOW = 14, WHITE = 15;

void write_screen(const std::string& name) {
    const std::string folder = test::run_dir() + "/../screenshots";
    std::filesystem::create_directories(folder);
    const pc::Frame frame = pc::render_frame(pc::video(), false);
    pc::write_png(folder + "/" + name, frame.width, frame.height, frame.rgb);
}

int count_colour(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += test::pixel_at(x, y) == colour;
    return n;
}

// The floor of a cell on the screen.
struct Box {
    int left, top, right, bottom;
};
Box floor_of(const MazeLayout& layout, Cell cell) {
    const int left = layout.cell_left(cell) + layout.band,
              top = layout.cell_top(cell) + layout.band;
    return {left, top, left + layout.floor() - 1, top + layout.floor() - 1};
}
int count_in(int colour, const Box& box) {
    return count_colour(colour, box.left, box.top, box.right, box.bottom);
}

Maze half_size_maze() {
    return test::carved_maze({{32, 32}, 21, 15, {{5, 24}, {6, 24}, {5, 25}, {6, 25}}});
}

class SizedMaze : public testing::Test {
  protected:
    void SetUp() override { test::boot(); }
    void TearDown() override { current_maze = Maze{}; }
};

} // namespace

TEST(MazeLayoutTest, EverySizeFitsTheMazeAreaInWholePixels) {
    const MazeLayout classic = MazeLayout::of(PROGRAM_GRID);
    EXPECT_TRUE(classic.classic());
    EXPECT_EQ(classic.left, 25);
    EXPECT_EQ(classic.top, 412);
    EXPECT_EQ(classic.maze_right(), 429);
    EXPECT_EQ(classic.maze_bottom(), 441);
    EXPECT_DOUBLE_EQ(classic.screen_x(1), 40);
    EXPECT_DOUBLE_EQ(classic.screen_y(1), 427);
    struct Expected {
        Grid grid;
        int pitch, band;
    };
    for (const Expected& e :
         {Expected{{32, 32}, 12, 2}, Expected{{64, 64}, 6, 1}, Expected{{21, 21}, 19, 4},
          Expected{{5, 5}, 50, 5}, Expected{{64, 3}, 6, 1}, Expected{{1, 1}, 50, 5}}) {
        const MazeLayout layout = MazeLayout::of(e.grid);
        EXPECT_EQ(layout.pitch, e.pitch) << e.grid.width << " x " << e.grid.height;
        EXPECT_EQ(layout.band, e.band) << e.grid.width << " x " << e.grid.height;
    }
    for (int width = 1; width <= MAZE_SIDE_MAX; ++width)
        for (int height = 1; height <= MAZE_SIDE_MAX; ++height) {
            const MazeLayout layout = MazeLayout::of({width, height});
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            ASSERT_GE(layout.left, 25);
            ASSERT_GE(layout.maze_top(), 37);
            ASSERT_LE(layout.maze_right(), 429);
            ASSERT_LE(layout.maze_bottom(), 441);
            // Centred: as much room on either side, to a pixel.
            ASSERT_LE(std::abs((layout.left - 25) - (429 - layout.maze_right())), 1);
            ASSERT_LE(std::abs((layout.maze_top() - 37) - (441 - layout.maze_bottom())), 1);
            ASSERT_GE(layout.floor(), 5); // room for one character of the cell font
            ASSERT_EQ(layout.classic(), std::max(width, height) == 16);
            // A half-step is half a pitch, the centre of (0, 0) the middle of its picture.
            ASSERT_DOUBLE_EQ(layout.screen_x(3) - layout.screen_x(1), layout.pitch);
            ASSERT_DOUBLE_EQ(layout.screen_x(1), layout.left + layout.picture() / 2.0);
            ASSERT_DOUBLE_EQ(layout.screen_y(1), layout.top + layout.picture() / 2.0);
        }
}

TEST_F(SizedMaze, CellPicturesAreDrawnToTheProgramsPlan) {
    for (int walls = 0; walls < 16; ++walls)
        EXPECT_EQ(draw_cell_picture(25, 5, walls),
                  load_picture("grid" + std::to_string(walls) + ".grd"))
            << walls;
    // At a band of 2 the wall fills its band and the post is a whole square.
    const Picture east = draw_cell_picture(12, 2, WALL_EAST);
    ASSERT_EQ(east[0], 14);
    ASSERT_EQ(east[2], 14);
    set_video_mode(MODE_VGA);
    put_image(0, 0, east, ACTION_COPY);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            const bool post = (x < 2 || x >= 12) && (y < 2 || y >= 12);
            const bool wall = x >= 12 && y >= 2 && y < 12;
            ASSERT_EQ(test::pixel_at(x, y), post || wall ? WHITE : BLACK) << x << "," << y;
        }
}

TEST_F(SizedMaze, HalfSizeMazeScreenHasItsWallsAndGoalMarks) {
    current_maze = half_size_maze();
    draw_maze("HALF.TXT");
    write_screen("maze_32x32.png");
    const MazeLayout layout = MazeLayout::of(current_maze.grid());
    const Grid& grid = current_maze.grid();
    for (int x = 0; x < grid.width; ++x)
        for (int y = 0; y < grid.height; ++y) {
            const Cell cell = grid.cell_at(x, y);
            const Box floor = floor_of(layout, cell);
            const int middle_x = (floor.left + floor.right) / 2;
            const int middle_y = (floor.top + floor.bottom) / 2;
            // The middle of the north and west bands: white where there is a wall.
            const bool north = test::pixel_at(middle_x, floor.top - 1) == WHITE;
            const bool west = test::pixel_at(floor.left - 1, middle_y) == WHITE;
            ASSERT_EQ(north, has_wall(current_maze, cell, Heading::north)) << x << "," << y;
            ASSERT_EQ(west, has_wall(current_maze, cell, Heading::west)) << x << "," << y;
            // A yellow letter in the goal cells and the start cell, in no other.
            const bool marked = count_in(YELLOW, floor) > 0;
            ASSERT_EQ(marked, cell == START_CELL || current_maze.is_goal(cell)) << x << "," << y;
        }
    // Numbers under the columns and beside the rows, every second one at this pitch.
    EXPECT_GT(count_colour(YELLOW, layout.left, layout.maze_bottom() + 1, layout.maze_right(), 479),
              0);
    EXPECT_GT(count_colour(YELLOW, 0, layout.maze_top(), layout.left - 1, layout.maze_bottom()), 0);
    // The right of the screen keeps the name panel.
    EXPECT_EQ(count_colour(BLUE, 440, 0, 639, 60), 200 * 61);
}

TEST(TextPlace, WholeTextOrNone) {
    struct Case {
        int floor, length;
        bool shown;
        int scale, per_row, dx, dy;
    };
    const Case cases[] = {
        {20, 2, true, 1, 5, 1, 7},  // the program's floor: one row
        {20, 10, true, 1, 5, 1, 3}, // two rows of five
        {15, 6, true, 1, 3, 2, 1},  // 21 x 21: rows of three
        {15, 7, false, 1, 3, 0, 0}, // more than two rows of three: dropped
        {10, 2, true, 1, 2, 2, 2},  // 32 x 32: two characters
        {10, 3, false, 1, 2, 0, 0}, // three do not fit
        {5, 1, true, 1, 1, 1, 0},   // 64 x 64: one character
        {5, 2, false, 1, 1, 0, 0},  //
        {45, 10, true, 2, 5, 4, 9}, // a few cells: twice the size
        {20, 0, false, 1, 5, 0, 0}, // no text
    };
    for (const Case& c : cases) {
        const show::TextPlace place = show::place_text(c.floor, c.length);
        EXPECT_EQ(place.shown, c.shown) << c.floor << " " << c.length;
        if (!c.shown) continue;
        EXPECT_EQ(place.scale, c.scale) << c.floor << " " << c.length;
        EXPECT_EQ(place.per_row, c.per_row) << c.floor << " " << c.length;
        EXPECT_EQ(place.dx, c.dx) << c.floor << " " << c.length;
        EXPECT_EQ(place.dy, c.dy) << c.floor << " " << c.length;
    }
}

TEST_F(SizedMaze, ShownRunCellsAtHalfSize) {
    current_maze = half_size_maze();
    draw_maze("HALF.TXT");
    ASSERT_GT(register_fonts("ROMAN.FON"), 0);
    show::Scene scene(current_maze);
    const MazeLayout& layout = scene.layout();
    const Grid& grid = current_maze.grid();
    const Cell fits = grid.cell_at(20, 3), too_long = grid.cell_at(21, 3);
    const Cell goal_text = grid.cell_at(5, 24), coloured = grid.cell_at(30, 30);
    show::CellLook look;
    look.text.length = 2;
    look.text.chars = {'4', '7'};
    scene.set_cell(fits, look);
    look.text.length = 3;
    look.text.chars = {'1', '2', '3'};
    scene.set_cell(too_long, look);
    scene.set_cell(goal_text, look); // dropped: the goal's mark shows instead
    show::CellLook red;
    red.colour = LIGHT_RED;
    red.believed = WALL_EAST;
    scene.set_cell(coloured, red);
    scene.set_mouse(layout.screen_x(2 * 10 + 1), layout.screen_y(2 * 10 + 1), 90);
    scene.draw();
    write_screen("scene_32x32.png");

    EXPECT_GT(count_in(WHITE, floor_of(layout, fits)), 8);
    EXPECT_EQ(count_in(WHITE, floor_of(layout, too_long)), 0);
    EXPECT_EQ(count_in(WHITE, floor_of(layout, goal_text)), 0);
    EXPECT_GT(count_in(YELLOW, floor_of(layout, goal_text)), 0);
    const Box floor = floor_of(layout, coloured);
    EXPECT_EQ(count_in(LIGHT_RED, floor), layout.floor() * layout.floor());
    // The believed east wall: a line down the middle of the east band, beyond the floor.
    const int band_middle = layout.cell_left(coloured) + layout.pitch + layout.band / 2;
    EXPECT_EQ(count_colour(LIGHT_RED, band_middle, floor.top, band_middle, floor.bottom),
              layout.floor());
    // The mouse, scaled to the pitch, lies within the cells around (10, 10).
    const Box centre = floor_of(layout, grid.cell_at(10, 10));
    int mouse = 0, astray = 0;
    for (int y = layout.maze_top(); y <= layout.maze_bottom(); ++y)
        for (int x = layout.left; x <= layout.maze_right(); ++x) {
            const std::uint8_t colour = test::pixel_at(x, y);
            if (colour == BLACK || colour == WHITE || colour == YELLOW || colour == LIGHT_RED)
                continue;
            const bool near = x >= centre.left - layout.pitch && x <= centre.right + layout.pitch &&
                              y >= centre.top - layout.pitch && y <= centre.bottom + layout.pitch;
            (near ? mouse : astray) += 1;
        }
    EXPECT_GT(mouse, 20);
    EXPECT_EQ(astray, 0);
    unregister_fonts();
}

TEST_F(SizedMaze, ScreenshotsOfTheSmallestAndLargest) {
    for (const auto& [spec, name] :
         {std::pair{test::CarvedMaze{{64, 64}, 4, 20, {{40, 50}, {41, 50}}}, "maze_64x64.png"},
          std::pair{test::CarvedMaze{{5, 5}, 9, 10, {{3, 1}}}, "maze_5x5.png"}}) {
        current_maze = test::carved_maze(spec);
        draw_maze(name);
        write_screen(name);
        const MazeLayout layout = MazeLayout::of(current_maze.grid());
        for (const Cell cell : current_maze.goal().cells())
            EXPECT_GT(count_in(YELLOW, floor_of(layout, cell)), 0) << name;
        // The east boundary: white down the middle of the last column's east band.
        const int east = layout.maze_right() - layout.band / 2;
        EXPECT_EQ(count_colour(WHITE, east, layout.maze_top(), east, layout.maze_bottom()),
                  layout.maze_bottom() - layout.maze_top() + 1)
            << name;
    }
}
