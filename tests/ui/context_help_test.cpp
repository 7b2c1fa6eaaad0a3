// The context help viewer: the window, where the lines go, what it puts back, and
// texts that do not fit.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "pc/video.h"
#include "support/test_support.h"
#include "ui/context_help.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/screenshot_reader.h"
#include "ui/text_window.h"

namespace {

// A desktop in a folder of help files; the help window of the dialog, rows 10..18
// and columns 13..67, holds 7 lines.
class ContextHelp : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        dir_ = test::temp_dir();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override { std::filesystem::current_path(home_); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
    }

    // Shows the file and keeps the screen of the moment the viewer waits for its key.
    void show(const std::string& name, int top, int left, int bottom, int right,
              const std::string& keys = "Esc") {
        const std::string cells = dir_ + "/cells.txt";
        test::boot("cells:" + cells + " " + keys);
        ASSERT_EQ(set_video_mode(MODE_TEXT), 1);
        set_background_color(6);
        set_text_color(15);
        fill_cells(1, 1, 25, 80, CHAR_SHADE);
        set_background_color(3);
        before_ = pc::video().text;
        show_help(name, top, left, bottom, right);
        std::ifstream in(cells);
        shown_.clear();
        for (std::string line; std::getline(in, line);) shown_.push_back(line);
        ASSERT_EQ(shown_.size(), 25u);
    }

    // Row r as it was shown, in code page 437 again for the characters used here.
    std::string row_shown(int row) const {
        std::string out;
        const std::string& s = shown_[row - 1];
        for (std::size_t i = 0; i < s.size();) {
            const unsigned char c = s[i];
            if (c < 0x80) {
                out += static_cast<char>(c);
                ++i;
                continue;
            }
            const std::string seq = s.substr(i, 3);
            out += seq == "\u2554"   ? '\xC9'
                   : seq == "\u2557" ? '\xBB'
                   : seq == "\u255A" ? '\xC8'
                   : seq == "\u255D" ? '\xBC'
                   : seq == "\u2550" ? '\xCD'
                   : seq == "\u2551" ? '\xBA'
                   : seq == "\u2560" ? '\xCC'
                   : seq == "\u2563" ? '\xB9'
                   : seq == "\u2591" ? '\xB0'
                                     : '?';
            i += 3;
        }
        return out;
    }

    std::string dir_;
    std::filesystem::path home_;
    std::array<std::uint8_t, pc::TEXT_PAGE_BYTES> before_{};
    std::vector<std::string> shown_;
};

TEST_F(ContextHelp, EmptyFileShowsTheEmptyWindowWithItsBlankTitleBar) {
    write("GETYESNO.HLP", "");
    show("GETYESNO.HLP", 10, 13, 18, 67);
    EXPECT_EQ(row_shown(10).substr(12, 55), "\xC9" + std::string(53, '\xCD') + "\xBB");
    EXPECT_EQ(row_shown(11).substr(12, 55), "\xBA" + std::string(53, ' ') + "\xBA");
    EXPECT_EQ(row_shown(12).substr(12, 55), "\xCC" + std::string(53, '\xCD') + "\xB9");
    EXPECT_EQ(row_shown(17).substr(12, 55), "\xBA" + std::string(53, ' ') + "\xBA");
    EXPECT_EQ(row_shown(18).substr(12, 55), "\xC8" + std::string(53, '\xCD') + "\xBC");
    // The shadow: two columns at the right, one row below.
    EXPECT_EQ(row_shown(11).substr(67, 3), "  \xB0");
    EXPECT_EQ(row_shown(19).substr(12, 58), "\xB0\xB0" + std::string(55, ' ') + "\xB0");
    EXPECT_EQ(row_shown(9).substr(12, 55), std::string(55, '\xB0'));
}

TEST_F(ContextHelp, LinesGoFromTheTitleRowDownAndAnyKeyPutsTheScreenBack) {
    std::string text;
    for (int k = 1; k <= 7; ++k) text += "Line " + std::to_string(k) + "\n";
    write("GETYESNO.HLP", text);
    for (const std::string keys : {"Esc", "F1", "y"}) {
        show("GETYESNO.HLP", 10, 13, 18, 67, keys + " Enter");
        for (int k = 1; k <= 7; ++k)
            EXPECT_EQ(row_shown(10 + k).substr(15, 6), "Line " + std::to_string(k));
        EXPECT_EQ(row_shown(11).substr(12, 3), "\xBA  ");
        EXPECT_EQ(row_shown(18).substr(12, 3), "\xC8\xCD\xCD"); // line 7 fills the last row
        EXPECT_EQ(pc::video().text, before_) << keys;
        EXPECT_EQ(get_background_color(), 3);
        // The key that closed the window was taken whole: Enter is still to come.
        int extended = 1;
        EXPECT_EQ(read_key(extended), 13) << keys;
        EXPECT_EQ(extended, 0);
    }
}

TEST_F(ContextHelp, WindowIsMagentaWithALightCyanFrameAndWhiteText) {
    write("GETJUN.HLP", "Title\n\nText\n");
    const std::string png = dir_ + "/help.png";
    show("GETJUN.HLP", 8, 33, 20, 73, "screen:" + png + " Esc");
    EXPECT_EQ(row_shown(9).substr(35, 5), "Title");
    EXPECT_EQ(row_shown(11).substr(35, 4), "Text");
    const shot::Image image = shot::read_png(png);
    ASSERT_EQ(image.width, 720);
    using Colours = std::set<std::uint32_t>;
    EXPECT_EQ(shot::cell_colours(image, 8, 33), (Colours{shot::rgb(5), shot::rgb(11)}));
    EXPECT_EQ(shot::cell_colours(image, 10, 50), (Colours{shot::rgb(5), shot::rgb(11)}));
    EXPECT_EQ(shot::cell_colours(image, 9, 36), (Colours{shot::rgb(5), shot::rgb(15)}));
    EXPECT_EQ(shot::cell_colours(image, 11, 36), (Colours{shot::rgb(5), shot::rgb(15)}));
    EXPECT_EQ(shot::cell_colours(image, 15, 50), Colours{shot::rgb(5)});
    EXPECT_EQ(shot::cell_colours(image, 21, 40), Colours{shot::rgb(0)});  // shadow
    EXPECT_EQ(shot::cell_colours(image, 15, 75), Colours{shot::rgb(0)});  // shadow
    EXPECT_EQ(shot::cell_colours(image, 15, 76).count(shot::rgb(6)), 1u); // desktop
}

TEST_F(ContextHelp, OverlongAndOverwideTextsStayOnTheScreen) {
    std::string text;
    for (int k = 1; k <= 40; ++k) text += "Row " + std::to_string(k) + "\r\n";
    text += std::string(80, 'a') + "\n" + std::string(80, 'b') + std::string(5, 'c') + "\n";
    write("GETFILE.HLP", text);
    show("GETFILE.HLP", 8, 27, 20, 67);
    EXPECT_EQ(row_shown(9).substr(29, 6), "Row 1 ");
    EXPECT_EQ(row_shown(20).substr(29, 6), "Row 12"); // over the bottom frame line
    EXPECT_EQ(row_shown(25).substr(29, 7), "Row 17\xB0");
    EXPECT_EQ(pc::video().text, before_);

    // Lines wider than the screen are cut at column 80; a line of more than 80
    // characters goes on as the next line.
    write("WIDE.HLP", "x\n" + std::string(90, 'w') + "\n" + std::string(80, 'a') + "\n" +
                          std::string(80, 'b') + "ccccc\nlast\n");
    show("WIDE.HLP", 10, 13, 18, 67);
    EXPECT_EQ(row_shown(12).substr(15), std::string(65, 'w'));
    EXPECT_EQ(row_shown(13).substr(15, 11), "wwwwwwwwww ");
    EXPECT_EQ(row_shown(14).substr(15), std::string(65, 'a'));
    EXPECT_EQ(row_shown(15).substr(15), std::string(65, 'b'));
    EXPECT_EQ(row_shown(16).substr(15, 6), "ccccc ");
    EXPECT_EQ(row_shown(17).substr(15, 5), "last ");
    EXPECT_EQ(pc::video().text, before_);

    // A window reaching off the screen draws only what lies on it.
    show("WIDE.HLP", 20, 60, 30, 90);
    EXPECT_EQ(row_shown(20).substr(59, 2), "\xC9\xCD");
    EXPECT_EQ(row_shown(22).substr(62, 18), std::string(18, 'w'));
    EXPECT_EQ(pc::video().text, before_);
}

TEST_F(ContextHelp, MissingFileIsAFatalStop) {
    EXPECT_EXIT(
        {
            test::boot("Esc");
            set_video_mode(MODE_TEXT);
            show_help("NOHELP.HLP", 10, 13, 18, 67);
        },
        testing::ExitedWithCode(1), "");
}

} // namespace
