// The chooser's paged selection: the page shown, the highlight and the entry chosen
// after each run of keys, and the window it draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/commands_support.h"
#include "screens/file_chooser.h"
#include "screens/maze_commands.h"
#include "support/test_support.h"
#include "ui/graphics.h"
#include "ui/text_window.h"

namespace {

constexpr int TOP = CHOOSER_TOP, COLUMN = CHOOSER_COLUMN, ROWS = CHOOSER_ROWS;
constexpr std::uint8_t ENTRY_ATTR = 0x1B;   // light cyan on blue
constexpr std::uint8_t CURRENT_ATTR = 0x1A; // light green on blue

std::string entry_name(int i) {
    std::string name = "E";
    return name += std::to_string(100 + i) + ".MAZ";
}

EntryList numbered(int count) {
    EntryList list;
    for (int i = 0; i < count; ++i) list.entries[i] = {entry_name(i), entry_name(i), false};
    list.last = count - 1;
    return list;
}

std::string repeat(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key + " ";
    return keys;
}

Entry pick(const EntryList& list, const std::string& keys) {
    test::boot(keys);
    EXPECT_EQ(set_video_mode(MODE_TEXT), 1);
    return pick_entry(TOP, COLUMN, list, ROWS);
}

TEST(ChooserPaging, TwentyThreeEntriesOnPagesOfTen) {
    struct Case {
        std::string keys;
        int chosen;
        int first_on_page;
    };
    const std::vector<Case> cases = {
        {"", 0, 0},
        {repeat("Down", 9), 9, 0},
        {repeat("Down", 10), 10, 10},      // Down from entry 9 shows the next page
        {repeat("Down", 10) + "Up", 0, 0}, // Up on the first line of a page goes a page back
        {repeat("Down", 11) + "Up", 10, 10},
        {"Up", 20, 20}, // Up on entry 0: the last page
        {"Up Down Down", 22, 20},
        {"Up Down Down Down", 0, 0},          // Down on the last entry: the first page
        {repeat("Right", 10) + "Left", 0, 0}, // Left acts as Up, Right as Down
        {"Left", 20, 20},
        {repeat("Down", 25), 2, 0},
    };
    const EntryList list = numbered(23);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const Entry chosen = pick(list, c.keys + " Enter");
        EXPECT_EQ(chosen.name, entry_name(c.chosen));
        for (int row = 0; row < ROWS; ++row) {
            const int index = c.first_on_page + row;
            const std::string expected = index < 23 ? entry_name(index) : "        ";
            EXPECT_EQ(test::text_at(TOP + row, COLUMN, 8), expected) << "row " << row;
            if (index < 23) {
                EXPECT_EQ(test::attr_at(TOP + row, COLUMN),
                          index == c.chosen ? CURRENT_ATTR : ENTRY_ATTR)
                    << "row " << row;
            }
        }
        EXPECT_EQ(maze_test::bells(), 0);
    }
}

TEST(ChooserPaging, WindowFramesOnePageAndEscChoosesNothing) {
    const Entry chosen = pick(numbered(23), "Down x Esc");
    EXPECT_TRUE(chosen.name.empty());
    EXPECT_EQ(maze_test::bells(), 1); // a key outside the chooser's set
    // Rows 9 to 20, columns 28 to 44: yellow double frame on blue, a black shadow.
    EXPECT_EQ(test::char_at(9, 28), double_frame_chars[FRAME_TOP_LEFT]);
    EXPECT_EQ(test::char_at(20, 44), double_frame_chars[FRAME_BOTTOM_RIGHT]);
    EXPECT_EQ(test::char_at(9, 29), double_frame_chars[FRAME_HORIZONTAL]); // no title bar
    EXPECT_EQ(test::char_at(11, 28), double_frame_chars[FRAME_VERTICAL]);
    EXPECT_EQ(test::attr_at(9, 28), 0x1E);
    EXPECT_EQ(test::attr_at(21, 46) >> 4, 0);
    EXPECT_EQ(test::attr_at(12, 45) >> 4, 0);
}

TEST(ChooserPaging, EmptyListStaysEmptyWhateverTheArrows) {
    const Entry chosen = pick(EntryList{}, "Down Down Up Right Left Left Enter");
    EXPECT_TRUE(chosen.name.empty());
    for (int row = TOP; row < TOP + ROWS; ++row)
        EXPECT_EQ(test::text_at(row, COLUMN - 1, 15), std::string(15, ' ')) << row;
    EXPECT_EQ(maze_test::bells(), 0);
}

} // namespace
