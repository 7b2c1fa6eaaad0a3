// The maze screen: cell pictures where the layout puts them, labels, marks, the name panel
// and the continue prompt, checked on the headless framebuffer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "maze/maze.h"
#include "media/picture.h"
#include "pc/frame_render.h"
#include "pc/png.h"
#include "pc/video.h"
#include "screens/current_maze.h"
#include "screens/maze_display.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace {

constexpr int BLUE = 1, RED = 4, DARK_GREY = 8, YELLOW = 14;

void write_screen(const std::string& name) {
    const std::string folder = test::run_dir() + "/../screenshots";
    std::filesystem::create_directories(folder);
    const pc::Frame frame = pc::render_frame(pc::video(), false);
    pc::write_png(folder + "/" + name, frame.width, frame.height, frame.rgb);
}

std::vector<std::uint8_t> pixels() {
    const pc::VideoMemory& video = pc::video();
    return {video.pixels.begin(), video.pixels.begin() + 640 * 480};
}

int count_colour(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += test::pixel_at(x, y) == colour;
    return n;
}

// Draws the text again where the screen should already hold it: nothing may change, and it
// must have drawn something there in the first place.
void expect_text(std::string_view font, std::string_view text, int x, int y) {
    ASSERT_GT(register_fonts("ROMAN.FON"), 0);
    set_font(font);
    set_color(YELLOW);
    const auto before = pixels();
    move_to(x, y);
    out_gtext(text);
    EXPECT_EQ(pixels(), before) << "\"" << text << "\" at " << x << "," << y;
    EXPECT_GT(count_colour(YELLOW, x, y, x + 10 * static_cast<int>(text.size()), y + 16), 0);
    unregister_fonts();
}

// A consistent maze holding every wall byte somewhere: walls from a small generator.
Maze varied_maze() {
    Maze maze{};
    std::uint32_t seed = 12345;
    for (int c = 0; c < 256; ++c) {
        seed = seed * 1103515245 + 12345;
        if (seed >> 16 & 1) maze[c] |= WALL_NORTH;
        if (seed >> 17 & 1) maze[c] |= WALL_EAST;
    }
    repair_maze(maze); // mirrors each wall and closes the boundary
    return maze;
}

class MazeDisplay : public testing::Test {
  protected:
    void SetUp() override { test::boot(); }
};

TEST_F(MazeDisplay, PutsTheCellPictureOfEachWallByte) {
    current_maze = varied_maze();
    std::array<bool, 16> seen{};
    for (std::uint8_t walls : current_maze) seen[walls] = true;
    ASSERT_EQ(std::count(seen.begin(), seen.end(), true), 16);

    draw_maze("");
    EXPECT_EQ(pc::current_mode(), MODE_VGA);
    for (int c = 0; c < 256; ++c) {
        if (c == START_CELL || is_goal_cell(static_cast<std::uint8_t>(c))) continue; // marks
        const Picture image = load_picture("grid" + std::to_string(current_maze[c]) + ".grd");
        const int width = image[0] | image[1] << 8, strip = (width + 7) / 8;
        const int left = 25 + 25 * (c / 16), top = 412 - 25 * (c % 16);
        // The pictures north and east of a cell come later and cover its top and right edge.
        for (int y = 5; y < 30; ++y) {
            for (int x = 0; x < 25; ++x) {
                int colour = 0;
                for (int plane = 0; plane < 4; ++plane)
                    colour |= ((image[4 + (4 * y + plane) * strip + x / 8] >> (7 - x % 8)) & 1)
                              << plane;
                ASSERT_EQ(test::pixel_at(left + x, top + y), colour)
                    << "cell " << c << " at " << x << "," << y;
            }
        }
    }
    // Without a name the right of the screen stays blue.
    EXPECT_EQ(count_colour(BLUE, 430, 0, 639, 479), 210 * 480);
}

TEST_F(MazeDisplay, LabelsAndMarks) {
    current_maze = varied_maze();
    draw_maze("");
    const char* small = "t'roman' h10 w10";
    expect_text(small, "0", 33, 452);
    expect_text(small, "A", 33 + 250, 452);
    expect_text(small, "F", 8, 422 - 375);
    expect_text(small, "S", 35, 422);
    for (const auto& [x, y] : {std::pair{210, 225}, {234, 225}, {210, 246}, {234, 246}})
        expect_text(small, "G", x, y);
    // Exactly an "A" under column 10: the same count of yellow as an "A" alone.
    const int label = count_colour(YELLOW, 280, 450, 300, 466);
    set_video_mode(MODE_VGA);
    ASSERT_GT(register_fonts("ROMAN.FON"), 0);
    set_font(small);
    set_color(YELLOW);
    move_to(283, 452);
    out_gtext("A");
    unregister_fonts();
    EXPECT_EQ(count_colour(YELLOW, 280, 450, 300, 466), label);
}

TEST_F(MazeDisplay, NamePanel) {
    current_maze = varied_maze();
    draw_maze("CLASSIC.MAZ");
    EXPECT_EQ(test::pixel_at(634, 184), DARK_GREY); // shadow, 14 past the corner
    EXPECT_EQ(test::pixel_at(625, 90), DARK_GREY);  // shadow 10 in from the top left
    EXPECT_EQ(test::pixel_at(625, 89), BLUE);
    EXPECT_EQ(test::pixel_at(470, 175), DARK_GREY);
    EXPECT_EQ(test::pixel_at(469, 175), BLUE);
    EXPECT_EQ(test::pixel_at(462, 150), RED);
    EXPECT_EQ(test::pixel_at(464, 150), YELLOW); // the two frames, 4 and 6 in
    EXPECT_EQ(test::pixel_at(465, 150), RED);
    EXPECT_EQ(test::pixel_at(466, 150), YELLOW);
    EXPECT_EQ(test::pixel_at(467, 150), RED);
    EXPECT_EQ(count_colour(YELLOW, 480, 120, 600, 120), 121); // the underline
    const char* big = "t'roman' h16 w10";
    expect_text(big, "Name of Maze", 480, 100);
    expect_text(big, "CLASSIC.MAZ", 480, 130);
    write_screen("maze_with_name.png");

    show_continue_prompt();
    expect_text(big, "Press Any Key to Continue", 20, 10);
}

TEST_F(MazeDisplay, PanelLeavesYellowSelected) {
    ASSERT_NE(set_video_mode(MODE_VGA), 0);
    draw_panel(100, 100, 200, 150, 2);
    EXPECT_EQ(get_color(), YELLOW);
    EXPECT_EQ(test::pixel_at(150, 125), 2);
    EXPECT_EQ(test::pixel_at(214, 164), DARK_GREY);
    EXPECT_EQ(test::pixel_at(215, 165), 0);
}

} // namespace
