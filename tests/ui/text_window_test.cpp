// Text windows: frames, titles, shadows, the status line, the header band, and
// saving and restoring rectangles of the text page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/video.h"
#include "support/test_support.h"
#include "ui/graphics.h"
#include "ui/text_window.h"

namespace {

// The tests draw on the simulated text page and read single cells back, comparing characters and
// attributes. The fixture first covers the page with shade characters on background 6, so a cell
// drawn by mistake or missed stands out. Drawing colours are shared state that carries over from
// one call to the next, and several tests check what a call leaves set. Expected attributes come
// from attr, with the background in the high four bits and the colour in the low four: attr(5, 14)
// is 0x5E. The last tests save and restore rectangles as byte vectors, two bytes per cell.
constexpr std::uint8_t attr(int background, int colour) {
    return static_cast<std::uint8_t>(background << 4 | colour);
}

class TextWindow : public ::testing::Test {
  protected:
    // Runs before each test, and a failed ASSERT here makes googletest skip the test body.
    void SetUp() override {
        test::boot();
        ASSERT_EQ(set_video_mode(MODE_TEXT), 1);
        // A desktop to draw over: shade characters, white on background 6.
        set_background_color(6);
        set_text_color(15);
        // Takes no colours of its own but paints with the two just set, so each cell gets attr(6,
        // 15), or 0x6F.
        fill_cells(1, 1, 25, 80, CHAR_SHADE);
    }
};

TEST_F(TextWindow, DialogWindowHasItsFrameTitleBarAndShadow) {
    open_window(12, 23, 16, 57, FRAME_DOUBLE, 5, 14, 15, "Exit Program");
    const FrameChars& f = double_frame_chars;
    struct Cell {
        int row, column;
        std::uint8_t ch;
    };
    // The title has row 13 to itself. The bar under it is row 14, joined to the sides by f[9] and
    // f[7].
    const std::vector<Cell> frame = {
        {12, 23, f[0]}, {12, 40, f[1]}, {12, 57, f[2]}, {13, 57, f[3]}, {15, 57, f[3]},
        {16, 57, f[4]}, {16, 24, f[1]}, {16, 23, f[5]}, {13, 23, f[3]}, {15, 23, f[3]},
        {14, 23, f[9]}, {14, 24, f[1]}, {14, 56, f[1]}, {14, 57, f[7]},
    };
    for (const Cell& c : frame) {
        EXPECT_EQ(test::char_at(c.row, c.column), c.ch) << c.row << "," << c.column;
        EXPECT_EQ(test::attr_at(c.row, c.column), attr(5, 14)) << c.row << "," << c.column;
    }
    EXPECT_EQ(test::text_at(13, 35, 12), "Exit Program");
    EXPECT_EQ(test::attr_at(13, 35), attr(5, 15));
    EXPECT_EQ(test::attr_at(13, 46), attr(5, 15));
    EXPECT_EQ(test::text_at(15, 24, 33), std::string(33, ' '));
    // A space shows no text colour, so only the background half is compared, here and in the
    // shadow.
    EXPECT_EQ(test::attr_at(15, 24) >> 4, 5);
    // The shadow: two columns at the right from row 13 to 17, one row below from column 25.
    for (int row = 13; row <= 17; ++row) {
        for (int column : {58, 59}) {
            EXPECT_EQ(test::char_at(row, column), ' ');
            EXPECT_EQ(test::attr_at(row, column) >> 4, 0);
        }
    }
    // The shadow is the window moved down one row and right two columns: 23 to 57 becomes 25 to
    // 59.
    for (int column = 25; column <= 59; ++column) {
        EXPECT_EQ(test::char_at(17, column), ' ') << column;
        EXPECT_EQ(test::attr_at(17, column) >> 4, 0) << column;
    }
    // Cells just outside window and shadow keep the desktop.
    for (auto [row, column] : {std::pair{12, 58}, {17, 24}, {18, 59}, {13, 60}, {11, 23}}) {
        // (12, 58) lies beside the top row, above where the shadow starts, and (17, 24) lies just
        // left of its bottom row.
        EXPECT_EQ(test::char_at(row, column), CHAR_SHADE) << row << "," << column;
        EXPECT_EQ(test::attr_at(row, column), attr(6, 15)) << row << "," << column;
    }
    // Drawing state left behind: the window's background and the title colour.
    EXPECT_EQ(get_background_color(), 5);
    put_char(20, 1, 'x');
    EXPECT_EQ(test::attr_at(20, 1), attr(5, 15));
}

TEST_F(TextWindow, TitleIsCentredWithAnOddFreeColumnOnTheLeft) {
    struct Case {
        int left, right;
        std::string title;
        int column;    // where the title starts
        int free_left; // free cells inside the frame on each side
        int free_right;
    };
    // Between columns 10 and 20 there are nine cells. "ab" leaves seven free, four on the left and
    // three on the right, so it starts at 11 + 4 = 15. Nine letters fill the row completely.
    const std::vector<Case> cases = {
        {23, 57, "Exit Program", 35, 11, 10},
        {10, 20, "ab", 15, 4, 3},
        {10, 21, "ab", 15, 4, 4},
        {10, 20, "abcdefghi", 11, 0, 0},
    };
    for (const Case& c : cases) {
        // googletest calls SetUp once per test, so each further case has to renew the desktop
        // itself.
        SetUp();
        open_window(5, c.left, 9, c.right, FRAME_SINGLE, 1, 14, 15, c.title);
        const int length = static_cast<int>(c.title.size());
        EXPECT_EQ(test::text_at(6, c.column, length), c.title) << c.title;
        EXPECT_EQ(c.column - (c.left + 1), c.free_left) << c.title;
        EXPECT_EQ(c.right - 1 - (c.column + length - 1), c.free_right) << c.title;
        // With no free cell on the left, the title's neighbour is the frame's own side line.
        EXPECT_EQ(test::char_at(6, c.column - 1), c.free_left ? ' ' : single_frame_chars[3]);
    }
}

TEST_F(TextWindow, TitleBarOnlyForANonemptyTitle) {
    // Without a title, row 5 is an ordinary body row: side lines with blanks between.
    open_window(3, 3, 8, 20, FRAME_SINGLE, 1, 14, 15, "");
    EXPECT_EQ(test::char_at(5, 3), single_frame_chars[FRAME_VERTICAL]);
    EXPECT_EQ(test::char_at(5, 10), ' ');
    EXPECT_EQ(test::char_at(5, 20), single_frame_chars[FRAME_VERTICAL]);

    // A single space counts as a title, so the bar is drawn although the title row looks empty.
    open_window(3, 40, 8, 60, FRAME_DOUBLE, 5, 11, 14, " ");
    EXPECT_EQ(test::char_at(5, 40), double_frame_chars[FRAME_JOINT_LEFT_SIDE]);
    EXPECT_EQ(test::text_at(5, 41, 19), std::string(19, char(double_frame_chars[1])));
    EXPECT_EQ(test::char_at(5, 60), double_frame_chars[FRAME_JOINT_RIGHT_SIDE]);
    EXPECT_EQ(test::text_at(4, 41, 19), std::string(19, ' '));
    EXPECT_EQ(test::attr_at(5, 40), attr(5, 11));
}

TEST_F(TextWindow, UnframedWindowKeepsTheTextColourAndFramedOneLeavesTheFrameColour) {
    set_text_color(3);
    open_window(5, 5, 7, 20, FRAME_NONE, 2, 14, 15, "ignored");
    EXPECT_EQ(test::char_at(5, 5), ' ');
    // All sixteen cells from column 5 to 20 are blank: without a frame there are no side lines,
    // and the title is not written.
    EXPECT_EQ(test::text_at(6, 5, 16), std::string(16, ' '));
    // put_char is given no colour, so the attribute of this cell shows the colours open_window
    // left set.
    put_char(5, 5, 'a');
    EXPECT_EQ(test::attr_at(5, 5), attr(2, 3));
    // The pull-down's joints are drawn in the colours the window leaves.
    open_window(10, 11, 17, 29, FRAME_SINGLE, 1, 14, 15, "");
    put_char(10, 11, 194);
    EXPECT_EQ(test::char_at(10, 11), 194);
    EXPECT_EQ(test::attr_at(10, 11), attr(1, 14));
}

TEST_F(TextWindow, StatusLineClearsRowTwentyFiveAndWritesFromColumnThree) {
    status_line(3, 14, "");
    EXPECT_EQ(test::text_at(25, 1, 80), std::string(80, ' '));
    for (int column = 1; column <= 80; ++column) EXPECT_EQ(test::attr_at(25, column) >> 4, 3);
    // Row 24 still holds the desktop, so filling row 25 up to its last column has not scrolled the
    // page.
    EXPECT_EQ(test::char_at(24, 1), CHAR_SHADE);
    EXPECT_EQ(test::attr_at(24, 80), attr(6, 15));

    status_line(1, 15, "[Esc] - Exit");
    EXPECT_EQ(test::text_at(25, 1, 16), "  [Esc] - Exit  ");
    EXPECT_EQ(test::attr_at(25, 3), attr(1, 15));
    EXPECT_EQ(test::attr_at(25, 80) >> 4, 1);
}

TEST_F(TextWindow, HeaderBandIsBlueWithAYellowDoubleFrame) {
    header_band("Quorvan");
    EXPECT_EQ(test::char_at(1, 1), double_frame_chars[FRAME_TOP_LEFT]);
    EXPECT_EQ(test::char_at(1, 80), double_frame_chars[FRAME_TOP_RIGHT]);
    EXPECT_EQ(test::char_at(4, 80), double_frame_chars[FRAME_BOTTOM_RIGHT]);
    EXPECT_EQ(test::char_at(4, 1), double_frame_chars[FRAME_BOTTOM_LEFT]);
    EXPECT_EQ(test::char_at(2, 1), double_frame_chars[FRAME_VERTICAL]);
    EXPECT_EQ(test::char_at(3, 80), double_frame_chars[FRAME_VERTICAL]);
    EXPECT_EQ(test::attr_at(4, 80), attr(1, 14));
    EXPECT_EQ(test::text_at(2, 5, 7), "Quorvan");
    EXPECT_EQ(test::attr_at(2, 5), attr(1, 15));
    EXPECT_EQ(test::text_at(3, 5, HEADER_NOTICE.size()), HEADER_NOTICE);
    EXPECT_EQ(test::attr_at(3, 5), attr(1, 15));
    // The notice starts at column 5 and may have at most 35 characters, which ends it at column
    // 39.
    EXPECT_LT(5 + static_cast<int>(HEADER_NOTICE.size()), 41);
    // The band's last corner does not scroll the page: row 5 keeps the desktop.
    EXPECT_EQ(test::char_at(5, 1), CHAR_SHADE);
    EXPECT_EQ(test::char_at(25, 80), CHAR_SHADE);
}

TEST_F(TextWindow, FillCellsWritesNothingForAnEmptyRectangleAndTextStopsAtColumnEighty) {
    const auto before = pc::video().text;
    // First the bottom row lies above the top one, then the right column lies left of the left
    // one.
    fill_cells(10, 10, 9, 20, 'x');
    fill_cells(10, 10, 20, 9, 'x');
    EXPECT_EQ(pc::video().text, before);

    set_background_color(1);
    // Only six cells remain from column 75 to 80, so "6789" is dropped.
    put_text(25, 75, 15, "0123456789");
    EXPECT_EQ(test::text_at(25, 75, 6), "012345");
    EXPECT_EQ(test::char_at(24, 1), CHAR_SHADE); // no wrap, no scroll
    EXPECT_EQ(test::char_at(1, 1), CHAR_SHADE);
}

// Every cell a different character and attribute.
void scribble_page() {
    auto& page = pc::video().text;
    // The factor 7 is odd, so values repeat only every 256 bytes, or 128 cells. The cell below is
    // 160 bytes further on and differs by 1120 mod 256 = 96, so swapped rows and columns show up.
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<std::uint8_t>(i * 7 + 3);
}

TEST_F(TextWindow, RestoreAfterSaveGivesBackEveryCellShadowIncluded) {
    scribble_page();
    const auto before = pc::video().text;
    std::vector<std::uint8_t> saved;
    // One row and two columns more than the window, to take in its shadow.
    save_cells(12, 23, 17, 59, saved);
    // An ASSERT, because the lines below index into the buffer.
    ASSERT_EQ(saved.size(), 6u * 37u * 2u);
    // Column order: the cell below (12, 23) comes next, then the top of column 24.
    EXPECT_EQ(saved[0], test::char_at(12, 23));
    EXPECT_EQ(saved[1], test::attr_at(12, 23));
    EXPECT_EQ(saved[2], test::char_at(13, 23));
    // A column of six rows takes 12 bytes, so column 24 starts at index 12.
    EXPECT_EQ(saved[12], test::char_at(12, 24));
    EXPECT_EQ(saved[13], test::attr_at(12, 24));
    open_window(12, 23, 16, 57, FRAME_DOUBLE, 5, 14, 15, "Exit Program");
    // Without this check the restore could pass with nothing to undo.
    EXPECT_NE(pc::video().text, before);
    // Copied after the window is drawn, to show that the restore itself does not move the cursor.
    const pc::Cursor cursor = pc::video().cursor;
    restore_cells(12, 23, 17, 59, saved);
    EXPECT_EQ(pc::video().text, before);
    EXPECT_EQ(pc::video().cursor.row, cursor.row);
    EXPECT_EQ(pc::video().cursor.column, cursor.column);

    std::vector<std::uint8_t> screen;
    save_cells(1, 1, 25, 80, screen);
    ASSERT_EQ(screen.size(), 4000u);
    set_video_mode(MODE_TEXT);
    restore_cells(1, 1, 25, 80, screen);
    EXPECT_EQ(pc::video().text, before);
}

TEST_F(TextWindow, RectanglesReachingOffTheScreenAreClipped) {
    scribble_page();
    const auto before = pc::video().text;
    std::vector<std::uint8_t> saved;
    save_cells(20, 70, 30, 90, saved);
    // The size follows the rectangle asked for, 11 rows by 21 columns, including the part off the
    // screen.
    ASSERT_EQ(saved.size(), 11u * 21u * 2u);
    EXPECT_EQ(saved[0], test::char_at(20, 70));
    // Row 26 is six cells below row 20 in the first saved column, and cells off the screen are
    // stored as 0.
    EXPECT_EQ(saved[2 * 6], 0); // row 26 of column 70 is off the screen
    set_video_mode(MODE_TEXT);
    const auto blank = pc::video().text;
    restore_cells(20, 70, 30, 90, saved);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const bool inside = row >= 20 && column >= 70;
            // A row is 160 bytes and a cell two: (20, 70) is at 19 * 160 + 69 * 2 = 3178.
            const std::size_t at = (row - 1) * 160 + (column - 1) * 2;
            const auto& expected = inside ? before : blank;
            // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
            ASSERT_EQ(pc::video().text[at], expected[at]) << row << "," << column;
            ASSERT_EQ(pc::video().text[at + 1], expected[at + 1]) << row << "," << column;
        }
    }
    // A buffer shorter than the rectangle gives back only the cells it holds.
    const std::vector<std::uint8_t> two_cells = {'a', 0x1F, 'b', 0x2E};
    // In column order the two cells go to (1, 1) and (2, 1), and (3, 1) keeps what it had.
    restore_cells(1, 1, 25, 80, two_cells);
    EXPECT_EQ(test::char_at(1, 1), 'a');
    EXPECT_EQ(test::attr_at(2, 1), 0x2E);
    EXPECT_EQ(test::char_at(3, 1), blank[2 * 160]);
    // Windows and frames off the edge draw only their cells on the screen.
    open_window(20, 70, 30, 90, FRAME_DOUBLE, 5, 11, 14, " ");
    EXPECT_EQ(test::char_at(20, 70), double_frame_chars[FRAME_TOP_LEFT]);
    // The bottom edge would be in row 30, so the last visible row still shows the side line and
    // not a corner.
    EXPECT_EQ(test::char_at(25, 70), double_frame_chars[FRAME_VERTICAL]);
}

} // namespace
