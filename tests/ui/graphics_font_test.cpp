// Stroke fonts: registering ROMAN.FON, refusing damaged font files, selecting sizes and
// drawing text from the current position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pc/video.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string write_bytes(const Bytes& bytes) {
    static int n = 0;
    const std::string path = test::temp_dir() + "/font" + std::to_string(n++) + ".fon";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
}

// A one-character font in the ROMAN.FON layout: 'I' as a stroke down its left edge,
// from the top of the capitals (-12) to the bottom of the descenders (16).
Bytes tiny_font(int stroke_x) {
    Bytes b = {'Q', 'V', 'S', 'T', 'R', 'O', 'K', 'E', 1, 't', 'i', 'n', 'y', 0, 0, 0, 0};
    const std::int8_t metrics[] = {-12, 9, 16};
    for (const std::int8_t m : metrics) b.push_back(static_cast<std::uint8_t>(m));
    b.insert(b.end(), {20, 'I', 1}); // width 20, code 'I', one character
    b.insert(b.end(), {10, 2});      // advance 10, two points
    b.insert(b.end(), {static_cast<std::uint8_t>(stroke_x), static_cast<std::uint8_t>(-12)});
    b.insert(b.end(), {static_cast<std::uint8_t>(stroke_x), 16});
    return b;
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

Box lit_box() {
    Box box;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (test::pixel_at(x, y) == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            ++box.count;
        }
    }
    return box;
}

class StrokeFonts : public ::testing::Test {
  protected:
    void SetUp() override {
        test::boot();
        unregister_fonts();
        ASSERT_EQ(set_video_mode(MODE_VGA), 1);
    }
    void TearDown() override { unregister_fonts(); }
};

TEST_F(StrokeFonts, RomanRegistersUnderAnySpellingAndAgain) {
    EXPECT_EQ(register_fonts("ROMAN.FON"), 1);
    EXPECT_EQ(register_fonts("roman.fon"), 1); // while registered
    unregister_fonts();
    EXPECT_EQ(register_fonts("Roman.Fon"), 1);
}

TEST_F(StrokeFonts, AMissingFileIsRefused) {
    EXPECT_LE(register_fonts("NOFONT.FON"), 0);
    EXPECT_LT(set_font("t'roman' h16 w10"), 0);
    set_color(15);
    out_gtext("nothing");
    EXPECT_EQ(lit_box().count, 0);
}

TEST_F(StrokeFonts, DamagedFilesAreRefused) {
    const Bytes roman = read_bytes(test::run_dir() + "/ROMAN.FON");
    ASSERT_GT(roman.size(), 100u);
    ASSERT_EQ(register_fonts(write_bytes(tiny_font(0))), 1); // the hand-made layout is right
    unregister_fonts();

    struct Case {
        std::string name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    Bytes b = roman;
    b[0] ^= 0x20;
    cases.push_back({"signature", b});
    b = roman;
    b[8] = 2;
    cases.push_back({"version", b});
    b = roman;
    b.push_back(0);
    cases.push_back({"a byte after the last character", b});
    b = roman;
    b[9] = 0;
    cases.push_back({"no typeface name", b});
    b = roman;
    b[17] = b[18]; // capitals' top on the baseline
    cases.push_back({"metrics", b});
    cases.push_back({"coordinate out of range", tiny_font(65)});
    cases.push_back({"coordinate far out of range", tiny_font(-100)});
    cases.push_back({"empty", {}});
    for (const Case& c : cases) EXPECT_LE(register_fonts(write_bytes(c.bytes)), 0) << c.name;

    // Cut anywhere, the file is refused without reading past its end.
    for (std::size_t length = 0; length < roman.size(); length += 7) {
        const Bytes cut(roman.begin(), roman.begin() + static_cast<long>(length));
        ASSERT_LE(register_fonts(write_bytes(cut)), 0) << "cut at " << length;
    }
    EXPECT_LE(register_fonts(write_bytes(Bytes(roman.begin(), roman.end() - 1))), 0);
}

TEST_F(StrokeFonts, SelectingAFont) {
    ASSERT_EQ(register_fonts("ROMAN.FON"), 1);
    EXPECT_GE(set_font("t'roman' h10 w10"), 0);
    EXPECT_GE(set_font("t'roman' h16 w10"), 0);
    EXPECT_GE(set_font("t'roman' h60 w20"), 0);
    EXPECT_LT(set_font("t'script' h16 w10"), 0);
    EXPECT_LT(set_font("t'roman' h0 w10"), 0);
    EXPECT_LT(set_font("t'roman h16"), 0);
    unregister_fonts();
    EXPECT_LT(set_font("t'roman' h16 w10"), 0);
}

TEST_F(StrokeFonts, TextHangsFromTheCurrentPositionAtTheSelectedSize) {
    ASSERT_EQ(register_fonts("ROMAN.FON"), 1);
    struct Case {
        const char* options;
        int height, width;
    };
    for (const Case c : {Case{"t'roman' h10 w10", 10, 10}, Case{"t'roman' h16 w10", 16, 10},
                         Case{"t'roman' h60 w20", 60, 20}}) {
        set_video_mode(MODE_VGA);
        ASSERT_GE(set_font(c.options), 0);
        set_color(14);
        move_to(200, 100);
        out_gtext("Hp"); // a capital and a descender
        const Box box = lit_box();
        EXPECT_EQ(box.top, 100) << c.options;
        EXPECT_EQ(box.bottom, 100 + c.height - 1) << c.options;
        EXPECT_GE(box.left, 200) << c.options;
        EXPECT_LE(box.left, 200 + c.width / 2) << c.options;
        // Two characters of about the cell width each.
        EXPECT_GT(box.right, 200 + c.width) << c.options;
        EXPECT_LT(box.right, 200 + 2 * c.width + c.width / 2) << c.options;
        EXPECT_EQ(test::pixel_at(box.left, box.top + 1), 14) << c.options;
    }
}

// The lit pixels of one character drawn alone at (100, 100), row by row from the top.
std::vector<std::string> glyph_rows(char ch) {
    std::fill(pc::video().pixels.begin(), pc::video().pixels.end(), 0);
    move_to(100, 100);
    out_gtext(std::string(1, ch));
    const Box box = lit_box();
    std::vector<std::string> rows;
    for (int y = box.top; y <= box.bottom; ++y) {
        std::string row;
        for (int x = box.left; x <= box.right; ++x) row += test::pixel_at(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::string picture_of(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// The longest run of lit pixels side by side in a row.
int longest_run(const std::string& row) {
    int longest = 0, run = 0;
    for (const char c : row) {
        run = c == '#' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST_F(StrokeFonts, SmallSizesKeepTheShapesOfTheGlyphs) {
    // At the size of the maze's labels and the title's lines a font unit is a third of a
    // pixel high: the glyphs the font draws mirror-symmetric come out mirror-symmetric (a
    // 0 is no D), and on the square pixels of mode 18 a 1 is a stem with a sloping flag,
    // not the bar of a 7.
    for (const int mode : {MODE_VGA, MODE_TITLE}) {
        ASSERT_EQ(set_video_mode(mode), 1);
        ASSERT_EQ(register_fonts("ROMAN.FON"), 1);
        ASSERT_GE(set_font("t'roman' h10 w10"), 0);
        set_color(14);
        for (const char ch : std::string("08AHMOTUVWXYovwx")) {
            const std::vector<std::string> rows = glyph_rows(ch);
            ASSERT_FALSE(rows.empty()) << ch;
            std::vector<std::string> mirrored = rows;
            for (std::string& row : mirrored) std::reverse(row.begin(), row.end());
            EXPECT_EQ(picture_of(rows), picture_of(mirrored)) << ch << " in mode " << mode;
        }
        if (mode != MODE_VGA) continue; // the pixels of mode 14 are not square
        const std::vector<std::string> one = glyph_rows('1');
        const std::vector<std::string> seven = glyph_rows('7');
        ASSERT_GE(one.size(), 7u);
        for (const std::string& row : one) EXPECT_LE(longest_run(row), 2) << picture_of(one);
        EXPECT_GE(longest_run(seven[0]), 4) << picture_of(seven);
    }
}

TEST_F(StrokeFonts, TextAdvancesTheCurrentPosition) {
    ASSERT_EQ(register_fonts(write_bytes(tiny_font(0))), 1);
    ASSERT_GE(set_font("t'tiny' h29 w40"), 0); // two pixels per unit across, one down
    set_color(10);
    move_to(50, 40);
    out_gtext("II?"); // the font has neither '?' nor a space: nothing for it
    line_to(50, 40);  // back from where the text left the current position
    EXPECT_EQ(test::pixel_at(50, 68), 10);
    EXPECT_EQ(test::pixel_at(70, 68), 10);
    EXPECT_EQ(test::pixel_at(90, 40), 10);
    EXPECT_EQ(test::pixel_at(91, 40), 0);
    EXPECT_EQ(test::pixel_at(50, 69), 0);
    EXPECT_EQ(lit_box().count, 2 * 29 + 41 - 2);
}

TEST_F(StrokeFonts, StrokesAreClippedToTheScreen) {
    ASSERT_EQ(register_fonts("ROMAN.FON"), 1);
    ASSERT_GE(set_font("t'roman' h60 w20"), 0);
    set_color(15);
    move_to(600, 450);
    out_gtext("MMMM");
    move_to(-30, -30);
    out_gtext("W");
    const Box box = lit_box();
    EXPECT_GT(box.count, 0);
    EXPECT_LE(box.right, 639);
    EXPECT_LE(box.bottom, 479);
}

TEST_F(StrokeFonts, UnregisteredFontsDrawNothing) {
    ASSERT_EQ(register_fonts("ROMAN.FON"), 1);
    ASSERT_GE(set_font("t'roman' h16 w10"), 0);
    unregister_fonts();
    set_color(15);
    move_to(10, 10);
    out_gtext("Quorvan");
    EXPECT_EQ(lit_box().count, 0);
}

} // namespace
