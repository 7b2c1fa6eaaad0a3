// The help viewer on the program's text screen: scrolling a topic, leaving with Esc, a
// missing topic, and a missing viewer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "pc/child.h"
#include "pc/cp437_font.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "shell/child_programs.h"
#include "support/test_support.h"
#include "ui/graphics.h"
#include "ui/screenshot_reader.h"
#include "ui/text_window.h"

namespace fs = std::filesystem;

namespace {

const std::string STATUS = "\x18 \x19 PgUp PgDn - Scroll Text  [Esc] - Cancel";

// A cells snapshot read back as 25 rows of 80 code page 437 bytes.
std::vector<std::string> snapshot(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        std::string row;
        for (std::size_t i = 0; i < line.size();) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
            char32_t code = extra == 0 ? c : c & (0x3F >> extra);
            for (int k = 1; k <= extra && i + k < line.size(); ++k)
                code = code << 6 | (line[i + k] & 0x3F);
            i += 1 + extra;
            // Code 0 shows as a space too: printable ASCII is itself.
            int byte = code >= 0x20 && code < 0x7F ? static_cast<int>(code) : 0;
            while (byte < 256 && pc::cp437_unicode[byte] != code) ++byte;
            row += static_cast<char>(byte);
        }
        rows.push_back(row);
    }
    return rows;
}

// A whole row of the screen: a frame line from its left to its right end.
std::string frame_row(char left, char line, char right) {
    std::string row(80, line);
    row.front() = left;
    row.back() = right;
    return row;
}

int bells() {
    int n = 0;
    for (const std::string& line : test::tones()) n += line.find(" bell ") != std::string::npos;
    return n;
}

// A desktop with the help status line, in a folder holding the viewer and a topic of
// 43 screen lines: "Line 01" .. "Line 40" (line 2 starts with a tab), a line of odd
// bytes and a line of 100 characters that goes on to a second screen line.
class HelpViewer : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = fs::current_path();
        dir_ = test::temp_dir();
        fs::create_symlink(test::run_dir() + "/help", dir_ + "/help");
        std::ofstream topic(dir_ + "/TOPIC.HLP", std::ios::binary);
        for (int k = 1; k <= 40; ++k)
            topic << (k == 2 ? "\t" : "") << "Line " << (k < 10 ? "0" : "") << k << "\r\n";
        topic << ODD_BYTES << "\n" << std::string(76, 'a') << std::string(24, 'b') << "\n";
        topic.close();
        fs::current_path(dir_);
    }
    void TearDown() override { fs::current_path(home_); }

    void desktop(const std::string& keys) {
        test::boot(keys);
        ASSERT_EQ(set_video_mode(MODE_TEXT), 1);
        set_background_color(6);
        fill_cells(1, 1, 24, 80, CHAR_SHADE);
        status_line(5, 15, STATUS);
        display_cursor(0);
    }

    std::string cells(const std::string& name) const { return dir_ + "/" + name; }

    static inline const std::string ODD_BYTES = std::string("\x01\x07\x1b\xdb\xff", 5) + '\0';
    fs::path home_;
    std::string dir_;
};

TEST_F(HelpViewer, ScrollsTheTopicAndLeavesTheScreenAsItWas) {
    desktop("cells:" + cells("a") + " Down Down cells:" + cells("b") + " PgDn cells:" + cells("c") +
            " End cells:" + cells("d") + " Home Up x cells:" + cells("e") + " Esc");
    const auto before = pc::video().text;
    show_help_topic("TOPIC.HLP");
    EXPECT_EQ(pc::video().text, before);
    EXPECT_FALSE(pc::video().cursor.visible);

    // The first page: the screen above the status line framed, titled with the file name
    // of a topic the menu does not offer, the status line untouched.
    const std::vector<std::string> a = snapshot(cells("a"));
    ASSERT_EQ(a.size(), 25u);
    EXPECT_EQ(a[0], frame_row('\xc9', '\xcd', '\xbb'));
    std::string title = frame_row('\xba', ' ', '\xba');
    title.replace(36, 9, "TOPIC.HLP");
    EXPECT_EQ(a[1], title);
    EXPECT_EQ(a[2], frame_row('\xcc', '\xcd', '\xb9'));
    EXPECT_EQ(a[3].substr(0, 10), "\xba Line 01 ");
    EXPECT_EQ(a[4].substr(2, 15), "        Line 02");
    EXPECT_EQ(a[22].substr(2, 8), "Line 20 ");
    EXPECT_EQ(a[23].substr(0, 2), "\xc8\xcd");
    EXPECT_EQ(a[23].substr(59), " Lines 1-20 of 43 \xcd\xcd\xbc");
    EXPECT_EQ(a[24], "  " + STATUS + std::string(78 - STATUS.size(), ' '));

    // Down twice, a page on, the end, and back to the top.
    const std::vector<std::string> b = snapshot(cells("b"));
    ASSERT_EQ(b.size(), 25u);
    EXPECT_EQ(b[3].substr(2, 8), "Line 03 ");
    EXPECT_EQ(b[22].substr(2, 8), "Line 22 ");
    EXPECT_NE(b[23].find(" Lines 3-22 of 43 "), std::string::npos);
    const std::vector<std::string> c = snapshot(cells("c"));
    ASSERT_EQ(c.size(), 25u);
    EXPECT_EQ(c[3].substr(2, 8), "Line 23 ");
    const std::vector<std::string> d = snapshot(cells("d"));
    ASSERT_EQ(d.size(), 25u);
    EXPECT_EQ(d[3].substr(2, 8), "Line 24 ");
    EXPECT_EQ(d[20].substr(2, 7), ODD_BYTES.substr(0, 5) + "  "); // code 0 shows blank
    EXPECT_EQ(d[21], "\xba " + std::string(76, 'a') + " \xba");
    EXPECT_EQ(d[22].substr(2, 25), std::string(24, 'b') + ' ');
    EXPECT_NE(d[23].find(" Lines 24-43 of 43 "), std::string::npos);
    const std::vector<std::string> e = snapshot(cells("e"));
    ASSERT_EQ(e.size(), 25u);
    EXPECT_EQ(e[3].substr(2, 8), "Line 01 ");
    EXPECT_EQ(bells(), 1); // for x; Up at the top is simply ignored
}

TEST_F(HelpViewer, DrawsWhiteOnMagentaInAYellowFrameAndEscEndsIt) {
    const std::string shot = cells("a.png");
    desktop("screen:" + shot + " Esc");
    EXPECT_EQ(pc::run_child_with_screen("./help", {"help", "TOPIC.HLP"}), 0);
    const shot::Image image = shot::read_png(shot);
    const std::set<std::uint32_t> text = {shot::rgb(5), shot::rgb(15)};
    const std::set<std::uint32_t> frame = {shot::rgb(5), shot::rgb(14)};
    EXPECT_EQ(shot::cell_colours(image, 4, 3), text);    // "L" of Line 01
    EXPECT_EQ(shot::cell_colours(image, 1, 1), frame);   // the top left corner
    EXPECT_EQ(shot::cell_colours(image, 24, 5), frame);  // the bottom line, with no shadow
    EXPECT_EQ(shot::cell_colours(image, 24, 80), frame); // the bottom right corner
}

TEST_F(HelpViewer, ATopicThatCannotBeShownIsNamedInAMessage) {
    // Links to an endless device, pipes and folders are refused without waiting or reading.
    fs::create_symlink("/dev/zero", dir_ + "/ZERO.HLP");
    ASSERT_EQ(::mkfifo((dir_ + "/PIPE.HLP").c_str(), 0600), 0);
    fs::create_directory(dir_ + "/FOLDER.HLP");
    std::ofstream(dir_ + "/HUGE.HLP") << std::string(3 << 20, '\n');
    const struct {
        const char* topic;
        const char* first;
        const char* second;
    } cases[] = {
        {"NOPE.HLP", "The help topic NOPE.HLP cannot be found.", ""},
        {"ZERO.HLP", "The help topic ZERO.HLP cannot be shown:",
         "not a regular file (a pipe, a device or a socket)."},
        {"PIPE.HLP", "The help topic PIPE.HLP cannot be shown:",
         "not a regular file (a pipe, a device or a socket)."},
        {"FOLDER.HLP", "The help topic FOLDER.HLP cannot be shown:", "a folder, not a file."},
        {"HUGE.HLP", "The help topic HUGE.HLP cannot be shown:", "too large: over 1048576 bytes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        const std::string shot = cells("a");
        desktop("cells:" + shot + " Esc");
        EXPECT_EQ(pc::run_child_with_screen("./help", {"help", c.topic}), 0);
        const std::vector<std::string> page = snapshot(shot);
        ASSERT_EQ(page.size(), 25u);
        EXPECT_EQ(page[4].substr(2, std::string(c.first).size()), c.first);
        EXPECT_EQ(page[5].substr(2, std::string(c.second).size()), c.second);
        EXPECT_EQ(page[24].substr(2, STATUS.size()), STATUS);
    }
}

TEST_F(HelpViewer, AMissingViewerIsNoErrorAndTakesNoKey) {
    desktop("x");
    fs::remove(dir_ + "/help");
    std::ofstream(dir_ + "/plain") << "not a program\n";
    const auto before = pc::video().text;
    testing::internal::CaptureStdout();
    show_help_topic("TOPIC.HLP");
    EXPECT_EQ(pc::run_child_with_screen("./plain", {"plain"}), -1);
    EXPECT_EQ(pc::run_child_with_screen("./none", {"none"}), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(pc::video().text, before);
    EXPECT_EQ(pc::read_code(), 'x');
}

TEST_F(HelpViewer, TheChildsExitStatusComesBack) {
    desktop("");
    EXPECT_EQ(pc::run_child_with_screen("/bin/sh", {"sh", "-c", "exit 7"}), 7);
}

TEST_F(HelpViewer, KeysRunningOutWhileTheViewerWaitsEndThePrograms) {
    EXPECT_EXIT(
        {
            desktop("Down");
            show_help_topic("TOPIC.HLP");
        },
        testing::ExitedWithCode(3), "headless: no more keys");
}

} // namespace
