// The text-mode font: every code page 437 character draws, and the line characters meet
// their neighbours so that frames join.
#include <gtest/gtest.h>

#include <bit>

#include "pc/cp437_font.h"

namespace {

using pc::cp437_font;
using pc::cp437_unicode;

int dots(std::uint8_t code) {
    int n = 0;
    for (std::uint8_t row : cp437_font[code]) n += std::popcount(row);
    return n;
}

// The row holding the stroke of the horizontal line ─.
int line_row() {
    for (int row = 0; row < 16; ++row)
        if (cp437_font[0xC4][row] == 0xFF) return row;
    return -1;
}

// The dot column (0 leftmost) of the vertical line │, when one column holds it in every row.
int line_column() {
    for (int dot = 0; dot < 8; ++dot) {
        bool full = true;
        for (std::uint8_t row : cp437_font[0xB3]) full = full && (row & (0x80 >> dot));
        if (full) return dot;
    }
    return -1;
}

TEST(TextFont, CodesShowTheirCodePage437Characters) {
    const std::pair<int, char32_t> cases[] = {
        {'A', 0x0041},  {'~', 0x007E},  {0x00, 0x0020}, {0x01, 0x263A},
        {0x18, 0x2191}, {0x1F, 0x25BC}, {0x7F, 0x2302}, {0x80, 0x00C7},
        {0xB0, 0x2591}, {0xB3, 0x2502}, {0xC4, 0x2500}, {0xC9, 0x2554},
        {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
    };
    for (auto [code, unicode] : cases)
        EXPECT_EQ(cp437_unicode[code], unicode) << "code " << std::hex << code;
}

TEST(TextFont, EveryCodeButTheBlanksDraws) {
    for (int code = 0; code < 256; ++code) {
        const bool blank = code == 0x00 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(dots(static_cast<std::uint8_t>(code)) == 0, blank) << "code " << std::hex << code;
    }
    EXPECT_NE(cp437_font['A'], cp437_font['B']);
}

TEST(TextFont, ShadesGrowDenserAndTheBlockIsFull) {
    EXPECT_LT(dots(0xB0), dots(0xB1));
    EXPECT_LT(dots(0xB1), dots(0xB2));
    EXPECT_LT(dots(0xB2), 8 * 16);
    EXPECT_EQ(dots(0xDB), 8 * 16);
    for (int row = 0; row < 8; ++row) EXPECT_EQ(cp437_font[0xDF][row], 0xFF); // upper half
}

TEST(TextFont, LineCharactersJoinTheirNeighbours) {
    const int row = line_row(), column = line_column();
    ASSERT_GE(row, 0) << "the horizontal line has a full-width stroke";
    ASSERT_GE(column, 0) << "the vertical line runs the whole cell";
    const std::uint8_t column_bit = static_cast<std::uint8_t>(0x80 >> column);
    // ┌ ┐ └ ┘ ├ ┤ ┬ ┴ ┼: arms reach the edges on the rows and column of ─ and │.
    struct Arms {
        std::uint8_t code;
        bool left, right, up, down;
    };
    const Arms cases[] = {
        {0xDA, false, true, false, true}, {0xBF, true, false, false, true},
        {0xC0, false, true, true, false}, {0xD9, true, false, true, false},
        {0xC3, false, true, true, true},  {0xB4, true, false, true, true},
        {0xC2, true, true, false, true},  {0xC1, true, true, true, false},
        {0xC5, true, true, true, true},
    };
    for (const Arms& c : cases) {
        const auto& glyph = cp437_font[c.code];
        SCOPED_TRACE(testing::Message() << "code " << std::hex << int(c.code));
        EXPECT_EQ((glyph[row] & 0x80) != 0, c.left);
        EXPECT_EQ((glyph[row] & 0x01) != 0, c.right);
        EXPECT_EQ((glyph[0] & column_bit) != 0, c.up);
        EXPECT_EQ((glyph[15] & column_bit) != 0, c.down);
    }
    // The double lines ═ and ║ have two strokes, running edge to edge.
    int full_rows = 0;
    for (std::uint8_t bits : cp437_font[0xCD]) full_rows += bits == 0xFF;
    EXPECT_EQ(full_rows, 2);
    EXPECT_EQ(cp437_font[0xBA][0], cp437_font[0xBA][15]);
    EXPECT_EQ(std::popcount(cp437_font[0xBA][0]), 2);
}

} // namespace
