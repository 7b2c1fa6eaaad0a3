// The confirmation dialog: its window and buttons, the answers to each key and
// its context help.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/video.h"
#include "support/test_support.h"
#include "ui/confirm.h"
#include "ui/graphics.h"
#include "ui/text_window.h"

namespace {

// Runs the confirmation dialog with scripted keys and checks its answer, then the text page,
// cursor and tones it left behind. The fixture first makes a fresh folder with the help file the
// current one; run then boots the machine, paints a desktop and calls the dialog. Because each run
// boots again, the screen and the tones belong to the latest run alone, and what must be compared
// across runs has to be copied first.
int bells() {
    int n = 0;
    for (const std::string& line : test::tones()) n += line.find(" bell ") != std::string::npos;
    return n;
}

// Runs the dialog on a desktop in a folder that holds its help file.
class Confirm : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        const std::string dir = test::temp_dir();
        // The unnamed stream closes at the end of this statement, so the help text is on disk
        // before a dialog opens it.
        std::ofstream(dir + "/GETYESNO.HLP") << "Help\n\nY answers Yes, N answers No.\n";
        std::filesystem::current_path(dir);
    }
    // The current folder belongs to the whole process, so later tests would otherwise start in
    // this one's temporary folder.
    void TearDown() override { std::filesystem::current_path(home_); }

    int run(const std::string& keys) {
        test::boot(keys);
        // ASSERT_EQ cannot be used here, as it returns without a value and run returns an int.
        EXPECT_EQ(set_video_mode(MODE_TEXT), 1);
        set_background_color(6);
        set_text_color(15);
        fill_cells(1, 1, 25, 80, CHAR_SHADE);
        return confirm("Exit Program", 5);
    }

    std::filesystem::path home_;
};

TEST_F(Confirm, OpensWithYesSelectedAToneAndTheCursorOnY) {
    ASSERT_EQ(run("Enter"), 1);
    const std::string status =
        "\x1b \x1a - Change Option  [Enter] - Select  [Esc] - Cancel  [F1] - Help";
    // Two blanks, the status text and 78 minus its length in blanks make up the full 80 columns.
    EXPECT_EQ(test::text_at(25, 1, 80), "  " + status + std::string(78 - status.size(), ' '));
    EXPECT_EQ(test::attr_at(25, 3), 0x1F);
    EXPECT_EQ(test::text_at(13, 35, 12), "Exit Program");
    EXPECT_EQ(test::char_at(12, 23), double_frame_chars[FRAME_TOP_LEFT]);
    EXPECT_EQ(test::char_at(14, 57), double_frame_chars[FRAME_JOINT_RIGHT_SIDE]);
    EXPECT_EQ(test::attr_at(16, 57), 0x5E);
    // The text starts at column 24, so the Y, 21 characters on, stands in column 45 and the N, 28
    // on, in column 52.
    EXPECT_EQ(test::text_at(15, 24, 33), "   Are You Sure ?    Yes    No   ");
    EXPECT_EQ(test::attr_at(15, 27), 0x5F);
    // Yes selected: black on light grey, hot letter yellow; No white on magenta.
    const std::vector<std::pair<int, std::uint8_t>> row15 = {
        {43, 0x5F}, {44, 0x70}, {45, 0x7E}, {46, 0x70}, {48, 0x70},
        {49, 0x5F}, {51, 0x5F}, {52, 0x5E}, {53, 0x5F}, {54, 0x5F},
    };
    for (auto [column, attribute] : row15)
        EXPECT_EQ(test::attr_at(15, column), attribute) << column;
    const std::vector<std::string> tones = test::tones();
    ASSERT_FALSE(tones.empty());
    // The start time is left out of the comparison; only the pitch and length are fixed.
    EXPECT_TRUE(tones.front().ends_with(" 300 75")) << tones.front();
    EXPECT_TRUE(pc::video().cursor.visible);
    // The cursor counts from 0 and the text helpers from 1: row 14, column 44 is the Y at row 15,
    // column 45.
    EXPECT_EQ(pc::video().cursor.row, 14);
    EXPECT_EQ(pc::video().cursor.column, 44);
}

TEST_F(Confirm, AnswersEachKey) {
    struct Case {
        std::string keys;
        int answer;
        int bells;
    };
    const std::vector<Case> cases = {
        {"Enter", 1, 0},
        {"Right Enter", 0, 0},
        {"Right Right Enter", 1, 0},
        {"Left Enter", 0, 0},
        {"Right Y", 1, 0},
        {"Right y", 1, 0},
        {"N", 0, 0},
        {"n", 0, 0},
        {"Esc", 0, 0},
        {"Tab Space 1 Up Down K M Enter", 1, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.keys), c.answer) << c.keys;
        EXPECT_EQ(bells(), c.bells) << c.keys;
        // A No answer hides the cursor; after Yes it stays for the caller.
        EXPECT_EQ(pc::video().cursor.visible, c.answer == 1) << c.keys;
    }
}

TEST_F(Confirm, SwitchingRedrawsBothButtonsAndMovesTheCursor) {
    // N answers with No already selected, so the page still shows the buttons as Right drew them.
    ASSERT_EQ(run("Right N"), 0);
    EXPECT_EQ(test::text_at(15, 44, 11), " Yes    No ");
    for (auto [column, attribute] : std::vector<std::pair<int, std::uint8_t>>{
             {44, 0x5F}, {45, 0x5E}, {48, 0x5F}, {51, 0x70}, {52, 0x7E}, {54, 0x70}})
        EXPECT_EQ(test::attr_at(15, column), attribute) << column;
    EXPECT_EQ(pc::video().cursor.column, 51);
}

TEST_F(Confirm, HelpClosesOnAnyKeyAndLeavesTheDialogAsItWas) {
    // Y answers Yes without moving the selection, so the page keeps No highlighted with the cursor
    // on it.
    ASSERT_EQ(run("Right Y"), 1);
    // This is a copy, since the next run overwrites the page.
    const auto expected = pc::video().text;

    const std::string cells = test::temp_dir() + "/help.txt";
    // The cells word saves the screen while the help waits for a key. Esc then closes only the
    // help; had it reached the dialog, the answer would be 0.
    ASSERT_EQ(run("Right F1 cells:" + cells + " Esc Y"), 1);
    EXPECT_EQ(pc::video().text, expected);
    EXPECT_TRUE(pc::video().cursor.visible);
    EXPECT_EQ(pc::video().cursor.row, 14);
    EXPECT_EQ(pc::video().cursor.column, 51);
    // While the help was up, its window stood in rows 10..18 from column 13.
    std::ifstream in(cells);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 25u);
    // The saved rows are UTF-8: twelve shaded desktop cells, then the window's corner in column
    // 13.
    EXPECT_TRUE(rows[9].starts_with("\u2591\u2591\u2591\u2591\u2591\u2591\u2591\u2591\u2591\u2591"
                                    "\u2591\u2591\u2554"));
    EXPECT_NE(rows[12].find("Y answers Yes, N answers No."), std::string::npos);

    // The same selection afterwards: Enter answers No, Esc answers No.
    EXPECT_EQ(run("Right F1 Esc Enter"), 0);
    EXPECT_EQ(run("F1 Esc Esc"), 0);
    // The second F1 just closes the help, which leaves Enter for the dialog.
    EXPECT_EQ(run("F1 F1 Enter"), 1);
    EXPECT_EQ(bells(), 0);
}

} // namespace
