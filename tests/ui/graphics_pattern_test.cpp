// A test pattern of every drawing service, written as a screenshot to look at.
#include <gtest/gtest.h>

#include <string>

#include "pc/frame_render.h"
#include "pc/png.h"
#include "pc/video.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace {

// Draws one scene through the line, rectangle, fill and text services, then renders video memory
// to a PNG for a person to judge. The drawing calls share the current colour, position and font,
// so each step sets what it needs before it draws. The few pixel checks cover the flood-filled
// triangle alone; the look of the text is left to the picture.
TEST(GraphicsPattern, LinesRectanglesFillAndTheThreeFontSizes) {
    test::boot();
    ASSERT_EQ(set_video_mode(MODE_VGA), 1);
    ASSERT_EQ(register_fonts("ROMAN.FON"), 1);

    set_color(14);
    rectangle(FILL_OUTLINE, 10, 10, 629, 469);
    set_color(15);
    for (int i = 0; i <= 8; ++i) { // a fan of lines from one corner
        move_to(20, 460);
        line_to(20 + i * 25, 260);
    }
    set_color(4);
    rectangle(FILL_INTERIOR, 300, 300, 380, 360);
    set_color(11);
    move_to(420, 300); // a closed triangle, flood filled
    line_to(600, 300);
    line_to(510, 440);
    // Returning to the first corner closes the outline; through a gap the fill would spill over
    // the screen.
    line_to(420, 300);
    set_color(2);
    flood_fill(510, 350, 11);

    set_color(11);
    ASSERT_GE(set_font("t'roman' h10 w10"), 0);
    move_to(30, 30);
    out_gtext("h10 w10: 0123456789 ABCDEF S G");
    ASSERT_GE(set_font("t'roman' h16 w10"), 0);
    move_to(30, 60);
    out_gtext("h16 w10: Name of Maze, Press Any Key to Continue");
    set_color(14);
    ASSERT_GE(set_font("t'roman' h60 w20"), 0);
    move_to(30, 120);
    out_gtext("Quorvan gjpqy");
    unregister_fonts();

    EXPECT_EQ(test::pixel_at(510, 350), 2);
    EXPECT_EQ(test::pixel_at(420, 300), 11);
    // Just outside the triangle's left corner, so a leaking fill would show here.
    EXPECT_EQ(test::pixel_at(419, 301), 0);

    const pc::Frame frame = pc::render_frame(pc::video(), false);
    const std::string path = test::run_dir() + "/../graphics_pattern.png";
    EXPECT_TRUE(pc::write_png(path, frame.width, frame.height, frame.rgb)) << path;
}

} // namespace
