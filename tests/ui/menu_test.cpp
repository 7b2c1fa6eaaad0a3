// The menu bar and the pull-down menus: highlighting, wrap-around, hot keys and
// the codes the loops return.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pc/video.h"
#include "support/test_support.h"
#include "ui/graphics.h"
#include "ui/menu.h"
#include "ui/text_window.h"

namespace {

// The tests give test::boot a key script, draw the bar or the pull-down, run menu_bar or pull_down
// on it, and check the returned code, the highlight and the bells. The loops take their keys from
// that script, so it is in place before they start. The highlight is read back from the cell
// attributes by colours, as a string with one character per heading or item.
constexpr std::array<std::string_view, 4> HEADINGS = {"   Maze   ", " Simulate ", " Exit/Quit",
                                                      " F1- Help "};
constexpr std::array<std::string_view, 6> MAZE_ITEMS = {
    "1 New Maze", "2 Generate Maze", "3 Edit Maze", "4 Load Maze", "5 Save Maze", "6 Delete Maze"};

int bells() {
    int n = 0;
    for (const std::string& line : test::tones()) n += line.find(" bell ") != std::string::npos;
    return n;
}

// The text colour of each heading or item: 10 for the current one, 11 for the others.
std::string colours(int row, int column, int count, int row_step, int column_step) {
    // Samples only the first cell of each item. With (9, 9, 4, 0, 18) it reads columns 9, 27, 45
    // and 63 of row 9; with (11, 13, 6, 1, 0) it reads rows 11 to 16 of column 13.
    std::string out;
    for (int k = 0; k < count; ++k) {
        const std::uint8_t a = test::attr_at(row + k * row_step, column + k * column_step);
        EXPECT_EQ(a >> 4, 1) << "background of item " << k + 1;
        // Any other colour becomes '?', which matches none of the expected strings.
        out += (a & 15) == 10 ? 'H' : (a & 15) == 11 ? '.' : '?';
    }
    return out;
}

void draw_bar() {
    // A failed ASSERT returns from draw_bar only; the calling test goes on.
    ASSERT_EQ(set_video_mode(MODE_TEXT), 1);
    open_window(8, 6, 10, 74, FRAME_SINGLE, 1, 14, 15, "");
    // The spacing puts the ten-character headings at columns 9, 27, 45 and 63, in steps of 18: ten
    // for the heading and eight for the gap.
    put_text(9, 9, 11, "   Maze            Simulate          Exit/Quit         F1- Help ");
}

TEST(MenuBar, MovesWithWrapAroundAndReturnsTheHeadingOrAKeyCode) {
    struct Case {
        std::string keys;
        // A heading number from 1 to 4, or a key code: 59 for F1, 27 for Esc.
        int result;
        std::string highlight; // after the loop returns, headings 1..4
        int bells;
    };
    // Down and Up choose the current heading just as Enter does. F1 leaves the highlight standing,
    // while Esc takes it away.
    const std::vector<Case> cases = {
        {"Enter", 1, "H...", 0},
        {"Right Enter", 2, ".H..", 0},
        {"Left Enter", 4, "...H", 0},
        {"Left Left Enter", 3, "..H.", 0},
        {"Right Right Right Right Enter", 1, "H...", 0},
        {"Right Down", 2, ".H..", 0},
        {"Left Up", 4, "...H", 0},
        {"Right F1", 59, ".H..", 0},
        {"Right Esc", 27, "....", 0},
        {"1 2 Tab Space Enter", 1, "H...", 4},
    };
    for (const Case& c : cases) {
        test::boot(c.keys);
        draw_bar();
        EXPECT_EQ(static_cast<int>(menu_bar(HEADINGS, 4, 9, 9, 8)), c.result) << c.keys;
        EXPECT_EQ(colours(9, 9, 4, 0, 18), c.highlight) << c.keys;
        EXPECT_EQ(bells(), c.bells) << c.keys;
        EXPECT_EQ(test::text_at(9, 45, 10), " Exit/Quit") << c.keys;
    }
}

// The Maze pull-down laid out as the shell does it.
void open_maze_menu() {
    draw_bar();
    put_text(9, 12, 10, "Maze");
    open_window(10, 11, 17, 29, FRAME_SINGLE, 1, 14, 15, "");
    // The joints replace the window's top corners, so they come after open_window, and they take
    // the frame colour it leaves set.
    put_char(10, 11, 194);
    put_char(10, 29, 194);
    list_items(11, 13, 11, 1, 6, MAZE_ITEMS);
}

TEST(PullDown, ListsItsItemsUnderTheBar) {
    test::boot("Enter");
    open_maze_menu();
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(test::text_at(11 + k, 13, MAZE_ITEMS[k].size()), MAZE_ITEMS[k]);
    }
    EXPECT_EQ(test::char_at(10, 11), 194);
    EXPECT_EQ(test::char_at(10, 29), 194);
    EXPECT_EQ(test::attr_at(10, 29), 0x1E);
    EXPECT_EQ(test::attr_at(9, 12), 0x1A);
    EXPECT_EQ(pull_down(MAZE_ITEMS, '1', '6', 11, 13, 1), menu_item(1));
    EXPECT_EQ(colours(11, 13, 6, 1, 0), "H.....");
}

TEST(PullDown, MovesWithWrapAroundTakesHotKeysAndReportsKeys) {
    struct Case {
        std::string keys;
        // An item number from 1 to 6, or the code of the key that left the menu: 59, 27, 75 for
        // Left or 77 for Right.
        int result;
        std::string highlight; // items 1..6 after the loop returns
        int bells;
    };
    // A digit chooses at once, without Enter: "Down Down 5" goes to item 3 and then returns 5. The
    // letters K, H, M and P have the numbers of the arrow keys but are plain keys, so they ring
    // four times.
    const std::vector<Case> cases = {
        {"Enter", 1, "H.....", 0},
        {"Down Enter", 2, ".H....", 0},
        {"Up Enter", 6, ".....H", 0},
        {"Up Down Enter", 1, "H.....", 0},
        {"Down Down Down Down Down Down Enter", 1, "H.....", 0},
        {"Down Down 5", 5, "....H.", 0},
        {"6", 6, ".....H", 0},
        {"Down 7 0 Enter", 2, ".H....", 2},
        {"; F1", 59, "......", 1},
        {"K H M P Esc", 27, "......", 4},
        {"Down Left", 75, "......", 0},
        {"Right", 77, "......", 0},
    };
    for (const Case& c : cases) {
        test::boot(c.keys);
        open_maze_menu();
        EXPECT_EQ(static_cast<int>(pull_down(MAZE_ITEMS, '1', '6', 11, 13, 1)), c.result) << c.keys;
        EXPECT_EQ(colours(11, 13, 6, 1, 0), c.highlight) << c.keys;
        EXPECT_EQ(bells(), c.bells) << c.keys;
    }
}

TEST(PullDown, ARefusedKeyLeavesTheScreenAsItWas) {
    test::boot("Down Enter");
    open_maze_menu();
    ASSERT_EQ(pull_down(MAZE_ITEMS, '1', '6', 11, 13, 1), menu_item(2));
    // A copy of the page, since the second boot and drawing reuse it. Both scripts hold the same
    // accepted keys, so the pages differ only if a refused key draws something.
    const auto expected = pc::video().text;
    test::boot("Down 9 Tab Enter");
    open_maze_menu();
    ASSERT_EQ(pull_down(MAZE_ITEMS, '1', '6', 11, 13, 1), menu_item(2));
    EXPECT_EQ(bells(), 2);
    EXPECT_EQ(pc::video().text, expected);
}

} // namespace
