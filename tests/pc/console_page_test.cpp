// The terminal a backend draws itself: text as a console shows it.
#include <gtest/gtest.h>

#include <string>

#include "pc/host/console_page.h"

namespace {

// A row takes 160 bytes, a character and an attribute for each cell. Trailing spaces are cut, and
// a blank row gives "", since npos + 1 is 0.
std::string row_text(const pc::VideoMemory& page, int row) {
    std::string text;
    for (int col = 0; col < pc::TEXT_COLUMNS; ++col)
        text += static_cast<char>(page.text[row * 160 + col * 2]);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ConsolePage, WritesLinesScrollsAndRingsTheBell) {
    pc::host::ConsolePage console;
    EXPECT_EQ(console.write("Quorvan\nPlease wait"), 0);
    EXPECT_EQ(row_text(console.page(), 0), "Quorvan");
    EXPECT_EQ(row_text(console.page(), 1), "Please wait");
    EXPECT_EQ(console.page().cursor.row, 1);
    EXPECT_EQ(console.page().cursor.column, 11);
    EXPECT_TRUE(console.page().cursor.visible);
    EXPECT_EQ(console.page().text[1], 0x07);

    // X replaces P, the tab moves to column 8 for Y, and two backspaces lead to column 7 for Z.
    // The result counts the two bells.
    EXPECT_EQ(console.write("\rX\tY\b\bZ\n\a\a"), 2);
    EXPECT_EQ(row_text(console.page(), 1), "Xlease ZYit");

    for (int i = 0; i < 30; ++i) console.write("line " + std::to_string(i) + "\n");
    EXPECT_EQ(row_text(console.page(), 23), "line 29");
    EXPECT_EQ(row_text(console.page(), 0), "line 6");
    EXPECT_EQ(console.page().cursor.row, 24);

    console.write(std::string(85, '='));
    EXPECT_EQ(row_text(console.page(), 23), std::string(80, '='));
    EXPECT_EQ(row_text(console.page(), 24), "=====");
}

} // namespace
