// The cell text font: lower case letters of its own, none drawn as its capital nor as another
// letter, within the three columns and five rows of a character.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "screens/cell_font.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace {

// The pixels the character sets, one bit each, row by row from the top left; a bit beyond the
// character's three columns when it strays out of them.
std::uint32_t drawn(char ch) {
    set_color(0);
    rectangle(FILL_INTERIOR, 0, 0, 10, 10);
    set_color(15);
    draw_cell_font(2, 2, std::string(1, ch));
    std::uint32_t bits = 0;
    for (int y = 0; y <= 10; ++y)
        for (int x = 0; x <= 10; ++x) {
            if (test::pixel_at(x, y) != 15) continue;
            const bool inside =
                x >= 2 && x < 2 + CELL_FONT_WIDTH && y >= 2 && y < 2 + CELL_FONT_HEIGHT;
            bits |= inside ? 1u << ((y - 2) * CELL_FONT_WIDTH + (x - 2)) : 1u << 31;
        }
    return bits;
}

} // namespace

TEST(CellFont, LowerCaseLettersAreTheirOwn) {
    test::boot();
    ASSERT_NE(set_video_mode(MODE_VGA), 0);
    std::set<std::uint32_t> seen;
    for (char lower = 'a'; lower <= 'z'; ++lower) {
        const std::uint32_t small = drawn(lower), capital = drawn(static_cast<char>(lower - 32));
        EXPECT_NE(small, 0u) << lower;
        EXPECT_EQ(small & (1u << 31), 0u) << lower << " strays out of its place";
        EXPECT_NE(small, capital) << lower << " is drawn as its capital";
        EXPECT_TRUE(seen.insert(small).second) << lower << " is drawn as another letter";
    }
    for (char capital = 'A'; capital <= 'Z'; ++capital)
        EXPECT_EQ(seen.count(drawn(capital)), 0u) << capital << " is drawn as a small letter";
}
