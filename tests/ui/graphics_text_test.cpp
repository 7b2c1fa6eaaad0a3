// Text mode services: windows, clearing, text output, the cursor, palette and background.
#include <gtest/gtest.h>

#include <string>

#include "pc/video.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace {

// Checks the text services by writing through them and reading back the characters, attributes,
// cursor and palette held in video memory. The window, colours and position set by one call shape
// what later calls do, so the order of calls within a test matters. The fixture boots and sets
// text mode before each test, which gives it a full-screen window and the default attribute 0x07.
// Positions passed to the services and to the text_at, char_at and attr_at helpers count from 1,
// while the cursor in video memory counts from 0.
class TextServices : public ::testing::Test {
  protected:
    void SetUp() override {
        test::boot();
        ASSERT_EQ(set_video_mode(MODE_TEXT), 1);
    }
};

TEST_F(TextServices, OutputUsesTheColoursAndAdvances) {
    set_text_color(14);
    set_background_color(1);
    set_text_position(3, 10);
    out_text("Ab");
    set_text_color(15);
    out_text("\xB0"); // CP437 bytes go to the page as they are
    EXPECT_EQ(test::text_at(3, 10, 3), "Ab\xB0");
    // The background is the high half of the attribute and the text colour the low half: 1 and 14
    // give 0x1E.
    EXPECT_EQ(test::attr_at(3, 10), 0x1E);
    EXPECT_EQ(test::attr_at(3, 11), 0x1E);
    EXPECT_EQ(test::attr_at(3, 12), 0x1F);
    EXPECT_EQ(test::attr_at(3, 13), 0x07); // untouched
    EXPECT_EQ(pc::video().cursor.row, 2);
    // Three characters from column 10 leave the cursor at column 13, which is 12 counted from 0.
    EXPECT_EQ(pc::video().cursor.column, 12);
    EXPECT_EQ(get_background_color(), 1);
}

TEST_F(TextServices, PositionAndWrapAreRelativeToTheWindow) {
    set_text_window(5, 20, 7, 24); // 3 rows of 5 columns
    // Row 1, column 4 of this window is row 5, column 23 of the screen, so two characters fit
    // before the wrap.
    set_text_position(1, 4);
    out_text("abcdefg");
    EXPECT_EQ(test::text_at(5, 23, 2), "ab");
    EXPECT_EQ(test::text_at(6, 20, 5), "cdefg");
    EXPECT_EQ(test::char_at(5, 25), ' '); // never beyond the right edge
    EXPECT_EQ(test::char_at(6, 19), ' ');
    EXPECT_EQ(pc::video().cursor.row, 5);
    EXPECT_EQ(pc::video().cursor.column, 23); // shown on the last column until the wrap
}

TEST_F(TextServices, WritingBelowTheWindowScrollsOnlyTheWindow) {
    out_text("outside"); // row 1 of the screen, outside the window below
    set_text_window(10, 10, 11, 13);
    set_background_color(4);
    clear_screen(CLEAR_WINDOW);
    out_text("1234"); // fills row 10 exactly: no scroll yet
    out_text("5678");
    EXPECT_EQ(test::text_at(10, 10, 4), "1234");
    EXPECT_EQ(test::text_at(11, 10, 4), "5678");
    // The wrap left pending after "8" happens now, and since the window has no further row, its
    // contents move up by one.
    out_text("9");
    EXPECT_EQ(test::text_at(10, 10, 4), "5678");
    EXPECT_EQ(test::text_at(11, 10, 4), "9   ");
    EXPECT_EQ(test::attr_at(11, 13), 0x47); // the new row in the current colours
    EXPECT_EQ(test::text_at(1, 1, 7), "outside");
    EXPECT_EQ(test::char_at(12, 10), ' ');
    EXPECT_EQ(test::char_at(10, 14), ' ');
}

TEST_F(TextServices, TheLastCellOfTheScreenCanBeWritten) {
    // Filling the bottom right cell must leave the wrap pending; wrapping at once would scroll the
    // whole page.
    set_text_position(25, 79);
    out_text("XY");
    EXPECT_EQ(test::text_at(25, 79, 2), "XY");
    EXPECT_EQ(test::char_at(1, 1), ' '); // nothing scrolled
    EXPECT_EQ(test::text_at(24, 79, 2), "  ");
}

TEST_F(TextServices, ClearFillsWindowOrScreenWithTheBackground) {
    set_text_color(15);
    for (int row = 1; row <= 25; ++row) {
        set_text_position(row, 1);
        out_text(std::string(80, 'x'));
    }
    set_background_color(5);
    set_text_window(2, 3, 4, 6);
    clear_screen(CLEAR_WINDOW);
    // The window spans columns 3 to 6, so the x in columns 2 and 7 must remain on either side of
    // four blanks.
    EXPECT_EQ(test::text_at(3, 2, 6), "x    x");
    EXPECT_EQ(test::attr_at(3, 3), 0x5F);
    EXPECT_EQ(test::attr_at(3, 2), 0x0F);
    EXPECT_EQ(test::text_at(5, 3, 4), "xxxx");
    EXPECT_EQ(pc::video().cursor.row, 1); // home: the window's top left
    EXPECT_EQ(pc::video().cursor.column, 2);

    set_background_color(6);
    clear_screen(CLEAR_SCREEN);
    // The small window is still set here, yet CLEAR_SCREEN covers the full page.
    EXPECT_EQ(test::text_at(25, 1, 80), std::string(80, ' '));
    EXPECT_EQ(test::attr_at(1, 1), 0x6F);
    EXPECT_EQ(test::attr_at(25, 80), 0x6F);
}

TEST_F(TextServices, WindowsAreKeptOnThePage) {
    set_text_window(24, 78, 26, 82); // clipped to rows 24-25, columns 78-80
    set_background_color(2);
    clear_screen(CLEAR_WINDOW);
    EXPECT_EQ(test::attr_at(25, 80), 0x27);
    EXPECT_EQ(test::attr_at(23, 80), 0x07);
    EXPECT_EQ(test::attr_at(25, 77), 0x07);
    set_text_position(9, 9); // beyond the window: its last cell
    out_text("Z");
    EXPECT_EQ(test::char_at(25, 80), 'Z');
}

TEST_F(TextServices, SettingAModeResetsTheDrawingState) {
    set_text_window(5, 5, 10, 10);
    set_text_color(3);
    set_background_color(4);
    // Setting the mode that is already active must still reset the window, colours and position.
    set_video_mode(MODE_TEXT);
    out_text("r");
    EXPECT_EQ(test::char_at(1, 1), 'r');
    EXPECT_EQ(test::attr_at(1, 1), 0x07);
    EXPECT_EQ(get_background_color(), 0);
}

TEST_F(TextServices, CursorVisibilityAndShape) {
    display_cursor(0);
    EXPECT_FALSE(pc::video().cursor.visible);
    // The shape is set while the cursor is hidden and must still be there when it is shown.
    set_cursor_shape(0x0007);
    display_cursor(1);
    EXPECT_TRUE(pc::video().cursor.visible);
    EXPECT_EQ(pc::video().cursor.shape, 0x0007);
}

TEST_F(TextServices, PaletteRemapAndGraphicsBackground) {
    remap_palette(6, 0x3F1515);
    EXPECT_EQ(pc::video().palette[6], 0x3F1515u);
    ASSERT_EQ(set_video_mode(MODE_TITLE), 1);
    EXPECT_EQ(pc::video().palette[6], pc::standard_palette(6)); // a mode switch resets it
    // In a graphics mode the background is palette entry 0, so the argument is a colour value and
    // not an index as in text mode.
    set_background_color(0x2A0000);
    EXPECT_EQ(pc::video().palette[0], 0x2A0000u);
    EXPECT_EQ(get_background_color(), 0x2A0000);
    set_background_color(0);
    EXPECT_EQ(pc::video().palette[0], 0u);
}

TEST_F(TextServices, GraphicsClearUsesColourZero) {
    ASSERT_EQ(set_video_mode(MODE_VGA), 1);
    set_color(9);
    rectangle(FILL_INTERIOR, 0, 0, 639, 479);
    // The background colour was never set here, so the clear has to replace the 9 with pixel value
    // 0.
    clear_screen(CLEAR_SCREEN);
    EXPECT_EQ(test::pixel_at(0, 0), 0);
    EXPECT_EQ(test::pixel_at(639, 479), 0);
}

TEST_F(TextServices, ModesAndTheVideoConfiguration) {
    // A refused mode returns 0 and leaves the current mode in place.
    EXPECT_EQ(set_video_mode(7), 0);
    EXPECT_EQ(pc::current_mode(), pc::MODE_TEXT);
    EXPECT_EQ(set_video_mode(MODE_STARTUP), 1);
    EXPECT_EQ(pc::current_mode(), pc::MODE_STARTUP);
    const VideoConfiguration config = get_video_configuration();
    EXPECT_EQ(config.adapter, 8);
    EXPECT_EQ(config.monitor, 24);
}

} // namespace
