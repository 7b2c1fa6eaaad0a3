// Line input fields: the editing keys, the characters each field lets in, the
// checks on Enter, the cursor shape and the context help.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pc/keyboard.h"
#include "pc/video.h"
#include "support/test_support.h"
#include "ui/graphics.h"
#include "ui/input_field.h"
#include "ui/screenshot_reader.h"
#include "ui/text_window.h"

namespace {

// Feeds scripted keys to the integer and file name fields and checks the returned text, the cells
// on the screen, the bells and the cursor. Each run goes through start(), which boots again,
// queues the keys and redraws the box, so one test can run many scripts in turn. The edit call
// then reads keys until Enter is accepted or Esc cancels, and result() turns its pointer into an
// optional string. Every script must therefore end its field, and screen and cells entries in a
// script capture the display while the field is still open.
int bells() {
    int n = 0;
    for (const std::string& line : test::tones()) n += line.find(" bell ") != std::string::npos;
    return n;
}

const std::string SHADE(1, static_cast<char>(CHAR_SHADE));

// The expected look of the positions in a field that are still unused while it is being edited.
std::string shades(int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += SHADE;
    return s;
}

// The fields in their red box, with the help files in the current folder.
class InputField : public ::testing::Test {
  protected:
    void SetUp() override {
        // The help files are opened by bare name, so the test moves into a temporary folder and
        // must first remember where it came from.
        home_ = std::filesystem::current_path();
        const std::string dir = test::temp_dir();
        std::ofstream(dir + "/GETJUN.HLP") << "Junctions\n\nA number from 10 to 100.\n";
        std::ofstream(dir + "/GETFILE.HLP") << "File name\n\nLetters, digits and _.\n";
        std::filesystem::current_path(dir);
    }
    // The current folder belongs to the whole process; without this, later tests would start in
    // the temporary folder.
    void TearDown() override { std::filesystem::current_path(home_); }

    void start(const std::string& keys, const std::vector<std::uint8_t>& codes = {}) {
        // Clearing the buffer lets a cancelled run be checked for having stored nothing, whatever
        // the run before left there.
        buffer_.fill('\0');
        test::boot(keys);
        // Raw codes go in after the boot and are read before the scripted keys.
        for (std::uint8_t code : codes) pc::push_code(code);
        ASSERT_EQ(set_video_mode(MODE_TEXT), 1);
        set_background_color(6);
        set_text_color(15);
        fill_cells(5, 1, 24, 80, CHAR_SHADE);
        open_window(13, 18, 15, 62, FRAME_DOUBLE, 4, 14, 15, "");
        set_cursor_shape(CURSOR_UNDERLINE);
        display_cursor(1);
    }

    std::optional<std::string> junctions(const std::string& keys, int width = 3,
                                         std::int16_t low = 10, std::int16_t high = 100) {
        start(keys);
        put_text(14, 21, 15, "Enter the number of junctions : ");
        return result(edit_integer(14, 53, width, low, high, buffer_, "GETJUN.HLP"));
    }

    std::optional<std::string> file_name(const std::string& keys,
                                         const std::vector<std::uint8_t>& codes = {}) {
        start(keys, codes);
        put_text(14, 21, 15, "Enter filename for maze : ");
        put_text(14, 55, 15, ".MAZ");
        return result(edit_file_name(14, 47, 8, buffer_, "GETFILE.HLP"));
    }

    std::optional<std::string> result(const char* returned) {
        // A null pointer means the field was cancelled; otherwise the field must return the
        // caller's own buffer.
        if (returned == nullptr) return std::nullopt;
        EXPECT_EQ(returned, buffer_.data());
        return std::string(returned);
    }

    // Holds the longest text a field here accepts, eight characters, with its terminator.
    std::array<char, 13> buffer_{};
    std::filesystem::path home_;
};

struct Case {
    std::string keys;
    std::optional<std::string> result;
    std::string screen; // the field's cells afterwards
    int bells;
};

TEST_F(InputField, JunctionCountTakesDigitsWithinTheRange) {
    // In the fourth script Enter is refused three times: on the empty field, on 5, which is below
    // 10, and on 101, which is above 100. Each refusal rings once and keeps the text, so Backspace
    // and 0 can turn 101 into 100. In the second, Insert switches to overwriting, so 999 becomes
    // 991, the 4 finds no room and rings, and Home and 0 give 091.
    const std::vector<Case> cases = {
        {"1 0 0 4 Enter", "100", "100", 1},
        {"9 9 9 Insert Left 1 4 Home 0 Enter", "091", "091", 1},
        {"0 1 0 Enter", "010", "010", 0},
        {"Enter 5 Enter Backspace 1 0 1 Enter Backspace 0 Enter", "100", "100", 3},
        {"4 a - . Space _ 2 Enter", "42", "42 ", 5},
        {"Backspace Left Home Right End Delete 1 2 Enter", "12", "12 ", 6},
        {"Up Down PgUp Tab 5 0 Enter", "50", "50 ", 4},
        {"3 Esc", std::nullopt, test::join("3", shades(2)), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(junctions(c.keys), c.result) << c.keys;
        // On Enter the unused positions turn blank, while Esc leaves their shading in place.
        EXPECT_EQ(test::text_at(14, 53, 3), c.screen) << c.keys;
        EXPECT_EQ(bells(), c.bells) << c.keys;
        for (int column = 53; column <= 55; ++column)
            EXPECT_EQ(test::attr_at(14, column), 0x4F) << c.keys;
        // The cell after the field must stay blank even when a digit too many was typed.
        EXPECT_EQ(test::char_at(14, 56), ' ') << c.keys;
        if (!c.result) {
            EXPECT_EQ(buffer_[0], '\0') << c.keys;
        }
    }
}

TEST_F(InputField, WideIntegerFieldReadsSixteenBitValues) {
    // 40000 is above the limit, so the first Enter rings; Backspace leaves 4000, which the second
    // accepts.
    EXPECT_EQ(junctions("\"40000\" Enter Backspace Enter", 5, 0, 32767), "4000");
    EXPECT_EQ(bells(), 1);
    EXPECT_EQ(junctions("\"32767\" Enter", 5, 0, 32767), "32767");
    EXPECT_EQ(field_value("32767"), 32767);
    // A value too large for 16 bits is held at the maximum instead of wrapping round.
    EXPECT_EQ(field_value("99999"), 32767);
    // A leading zero does not make the number octal, which would give 8.
    EXPECT_EQ(field_value("010"), 10);
}

TEST_F(InputField, FileNameEditsInsertAndOverwriteAndComesBackInUpperCase) {
    // After "abcd" and two Lefts the cursor stands before c. Backspace removes b, and x then goes
    // in after a, giving axcd. In the ninth script overwriting replaces h with z, and the second z
    // rings because the cursor is already behind the full field.
    const std::vector<Case> cases = {
        {"\"maze_1\" Enter", "MAZE_1", "maze_1  ", 0},
        {"a . Space - b Enter", "AB", "ab      ", 3},
        {"\"abcd\" Left Left Backspace Esc", std::nullopt, test::join("acd", shades(5)), 0},
        {"\"abcd\" Left Left Backspace x Enter", "AXCD", "axcd    ", 0},
        {"\"abd\" Left c Enter", "ABCD", "abcd    ", 0},
        {"\"abcd\" Home Delete End Delete Enter", "BCD", "bcd     ", 1},
        {"\"abcdefgh\" i Enter", "ABCDEFGH", "abcdefgh", 1},
        {"\"abc\" Home Insert x y Enter", "XYC", "xyc     ", 0},
        {"\"abcdefgh\" Insert Left z z Enter", "ABCDEFGZ", "abcdefgz", 1},
        {"Enter Esc", std::nullopt, shades(8), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file_name(c.keys), c.result) << c.keys;
        // The screen keeps the letters as typed; the upper case appears in the returned name
        // alone.
        EXPECT_EQ(test::text_at(14, 47, 8), c.screen) << c.keys;
        // The extension begins in the cell right after the eight of the field, so an overlong
        // write would damage it.
        EXPECT_EQ(test::text_at(14, 55, 4), ".MAZ") << c.keys;
        EXPECT_EQ(bells(), c.bells) << c.keys;
    }
}

TEST_F(InputField, BackspaceInTheMiddleLeavesTheCursorAfterTheFirstCharacter) {
    EXPECT_EQ(file_name("\"abcd\" Left Left Backspace Esc"), std::nullopt);
    EXPECT_EQ(pc::video().cursor.row, 13);
    EXPECT_EQ(pc::video().cursor.column, 47); // column 48, 1-based
}

TEST_F(InputField, CodesAbove127AreRefusedAndPrefix224ReadsAsAnExtendedKey) {
    // The four high codes are refused, a and b are typed, and 224 followed by 71 acts as Home. The
    // scripted x is then inserted in front, giving xab.
    EXPECT_EQ(file_name("x Enter", {0x82, 0xE9, 0xC4, 0xFF, 'a', 'b', 224, 71}), "XAB");
    EXPECT_EQ(bells(), 4);
    EXPECT_EQ(test::text_at(14, 47, 3), "xab");
}

TEST_F(InputField, OverwriteModeShowsABlockCursor) {
    // The cursor behind the full 3-wide field stands on a blank red cell.
    const std::string dir = test::temp_dir();
    // The run is cancelled, so the optional is empty; the pictures were taken while the field was
    // open.
    ASSERT_FALSE(junctions("9 9 9 screen:" + dir + "/insert.png Insert screen:" + dir +
                           "/overwrite.png Insert screen:" + dir + "/again.png Esc"));
    using Colours = std::set<std::uint32_t>;
    const Colours red{shot::rgb(4)}, white{shot::rgb(15)};
    for (const char* name : {"/insert.png", "/again.png"}) {
        const shot::Image underline = shot::read_png(dir + name);
        // The two-line underline of a 16-line cell: lines 13 and 14.
        EXPECT_EQ(shot::cell_colours(underline, 14, 56, 0, 12), red) << name;
        EXPECT_EQ(shot::cell_colours(underline, 14, 56, 13, 14), white) << name;
        EXPECT_EQ(shot::cell_colours(underline, 14, 56, 15, 15), red) << name;
        // The last digit's cell shows text and background colours, so the cursor has not covered
        // it.
        EXPECT_EQ(shot::cell_colours(underline, 14, 55), (Colours{shot::rgb(4), shot::rgb(15)}));
    }
    const shot::Image block = shot::read_png(dir + "/overwrite.png");
    // In overwrite mode the cursor fills all the lines of the cell.
    EXPECT_EQ(shot::cell_colours(block, 14, 56), white);
}

TEST_F(InputField, CursorIsAnUnderlineAgainWhicheverWayTheFieldEnds) {
    // The last script presses Insert three times, so it is cancelled while still in overwrite
    // mode.
    for (const std::string keys : {"Insert a Enter", "Insert a Esc", "Insert Insert Insert Esc"}) {
        file_name(keys);
        EXPECT_EQ(pc::video().cursor.shape, CURSOR_UNDERLINE) << keys;
        EXPECT_TRUE(pc::video().cursor.visible) << keys;
    }
}

TEST_F(InputField, HelpOpensAroundTheFieldAndAnyKeyRestoresTheScreen) {
    ASSERT_EQ(file_name("\"ab\" Insert Left x Esc"), std::nullopt);
    // Copied, because the next run boots again and draws over video memory. This run without help
    // is the reference for the one with it.
    const auto expected = pc::video().text;
    const pc::Cursor cursor = pc::video().cursor;

    const std::string cells = test::temp_dir() + "/help.txt";
    // The first Esc only closes the help; the field then takes x and ends on the second Esc, as in
    // the reference run.
    ASSERT_EQ(file_name("\"ab\" Insert Left F1 cells:" + cells + " Esc x Esc"), std::nullopt);
    EXPECT_EQ(pc::video().text, expected);
    EXPECT_EQ(pc::video().cursor.column, cursor.column);
    EXPECT_TRUE(pc::video().cursor.visible);
    std::ifstream in(cells);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 25u);
    // The window (8, 27, 20, 67) with its first and third lines.
    EXPECT_NE(rows[7].find("\u2554\u2550"), std::string::npos);
    EXPECT_NE(rows[8].find("File name"), std::string::npos);
    EXPECT_NE(rows[10].find("Letters, digits and _."), std::string::npos);

    // Overwrite mode survives the help: x replaced b.
    EXPECT_EQ(file_name("\"ab\" Insert Left F1 F1 x Enter"), "AX");
    EXPECT_EQ(bells(), 0);
}

} // namespace
