// The four pull-down menus on the whole program: their layout, and Left, Right, F1 and Esc
// between them with the desktop put back in between.
#include <gtest/gtest.h>

#include <array>

#include "session.h"

namespace {

using session::FINISH;
using session::START;

// One row of the expected layout. Columns and rows count from 1 as on the screen, so the checks
// subtract 1 to index a page or string. The top edge is not stored because it is row 10 for every
// menu, with the items from row 11 down and the bottom edge right after them.
struct Menu {
    std::u32string title;
    int title_column;
    int bottom, left, right;
    std::vector<std::u32string> items;
};

// Order matters here: entry n - 1 is the menu reached by n - 1 presses of Right from the first
// heading, and both tests derive snapshot names and expected neighbours from that position.
const std::array<Menu, 4> MENUS = {{
    {U"Maze",
     12,
     17,
     11,
     29,
     {U"1 New Maze", U"2 Generate Maze", U"3 Edit Maze", U"4 Load Maze", U"5 Save Maze",
      U"6 Delete Maze"}},
    {U"Simulate", 28, 13, 27, 53, {U"1 Run Mouse -  Top View", U"2 Mouse Running Speed"}},
    {U"Exit/Quit", 46, 13, 45, 62, {U"1 DOS Shell", U"2 Exit Program"}},
    {U"F1- Help",
     64,
     18,
     42,
     72,
     {U"1 How to Use", U"2 Introduction", U"3 Maze Specifications", U"4 Micromouse Specifications",
      U"5 Official Contest Rules", U"6 Date/Time", U"7 About"}},
}};

// From the menu bar: the keys that open menu n (1..4) by walking the bar.
std::string open_from_bar(int n) {
    // The count assumes the bar stands on its first heading: n = 3 gives " Right Right Enter". The
    // leading space lets the result follow another key directly.
    std::string keys;
    for (int k = 1; k < n; ++k) keys += " Right";
    return keys + " Enter";
}

TEST(Menus, EachHangsFromTheBarWithJointsAndItsFirstItemCurrent) {
    std::string keys = START;
    // All four menus share one run, so the Esc closing each must bring the bar back to its first
    // heading, or the next walk would start from the wrong place.
    for (int n = 1; n <= 4; ++n)
        keys += open_from_bar(n) + " cells:m" + std::to_string(n) + ".txt screen:m" +
                std::to_string(n) + ".png Esc";
    const session::Run r = session::run(keys + " " + FINISH);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (int n = 1; n <= 4; ++n) {
        const Menu& m = MENUS[n - 1];
        const std::string name = test::join("m", std::to_string(n));
        const auto page = r.cells(name + ".txt");
        // Stops the test here, as the rows are indexed without further checks below.
        ASSERT_EQ(page.size(), 25u);
        // Both edges count: the Maze menu spans 29 - 11 + 1 = 19 cells, two corners and 17 dashes.
        const int width = m.right - m.left + 1;
        EXPECT_EQ(page[9].substr(m.left - 1, width),
                  test::join<char32_t>(U"┬", std::u32string(width - 2, U'─'), U"┬"))
            << name;
        EXPECT_EQ(page[m.bottom - 1].substr(m.left - 1, width),
                  test::join<char32_t>(U"└", std::u32string(width - 2, U'─'), U"┘"))
            << name;
        for (std::size_t i = 0; i < m.items.size(); ++i) {
            const std::u32string row = page[10 + i];
            EXPECT_EQ(row.substr(m.left - 1, 2), U"│ ") << name << " item " << i + 1;
            // The text starts after the frame and one space, at column left + 2, which is index
            // left + 1.
            EXPECT_EQ(row.substr(m.left + 1, m.items[i].size()), m.items[i]) << name;
            EXPECT_EQ(row[m.right - 1], U'│') << name;
        }
        // Ties the table to itself: a bottom edge at row 17 leaves rows 11 to 16, six items.
        EXPECT_EQ(static_cast<int>(m.items.size()), m.bottom - 11) << name;
        EXPECT_EQ(page[8].substr(m.title_column - 1, m.title.size()), m.title) << name;

        const shot::Image image = r.screen(name + ".png");
        // Text pages carry no colours, so the current entry is told from the screenshot: colour 10
        // on background 1, against 11 for the others. One cell, the first character, stands for
        // the whole entry.
        EXPECT_EQ(session::ink(image, 9, m.title_column, 1), session::standard_rgb(10)) << name;
        EXPECT_EQ(session::ink(image, 11, m.left + 2, 1), session::standard_rgb(10)) << name;
        for (std::size_t i = 1; i < m.items.size(); ++i)
            EXPECT_EQ(session::ink(image, 11 + i, m.left + 2, 1), session::standard_rgb(11))
                << name << " item " << i + 1;
    }
}

TEST(Menus, LeftRightF1AndEscMoveBetweenMenusOnTheCleanDesktop) {
    // The menus as they look when opened from the bar, for comparison.
    std::string reference = START + " cells:desk.txt";
    for (int n = 1; n <= 4; ++n)
        reference += open_from_bar(n) + " cells:m" + std::to_string(n) + ".txt Esc";
    const session::Run ref = session::run(reference + " " + FINISH);
    ASSERT_EQ(ref.exit_code, 0) << ref.err;

    for (int n = 1; n <= 4; ++n) {
        // The bar wraps round: Left from menu 1 reaches menu 4, and Right from menu 4 reaches menu
        // 1.
        const int before = n == 1 ? 4 : n - 1;
        const int after = n == 4 ? 1 : n + 1;
        // Left, Right back, Right, Left back, F1, Esc.
        const session::Run r =
            session::run(START + open_from_bar(n) +
                         " Left cells:left.txt screen:left.png Right cells:back.txt Right"
                         " cells:right.txt Left F1 cells:f1.txt Esc cells:bar.txt screen:bar.png " +
                         FINISH);
        ASSERT_EQ(r.exit_code, 0) << n << r.err;
        // Compares whole pages, so remains of the previous menu anywhere on the desktop fail the
        // test too.
        auto same = [&](const std::string& file, const std::string& ref_file) {
            EXPECT_EQ(r.cells(file), ref.cells(ref_file)) << "from menu " << n << ": " << file;
        };
        same("left.txt", test::join("m", std::to_string(before), ".txt"));
        same("back.txt", test::join("m", std::to_string(n), ".txt"));
        same("right.txt", test::join("m", std::to_string(after), ".txt"));
        // F1 leads to the help menu from each of the four, and pressed within the help menu itself
        // (n = 4) it must leave the same page.
        same("f1.txt", "m4.txt");
        // The desktop snapshot was taken before a menu had been opened, so this shows that closing
        // one restores the text beneath it.
        same("bar.txt", "desk.txt");

        // Only the heading of the menu reached shows as current.
        const shot::Image left = r.screen("left.png");
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(session::ink(left, 9, MENUS[k - 1].title_column, 1),
                      session::standard_rgb(k == before ? 10 : 11))
                << "from menu " << n << ", heading " << k;
        // Esc: the bar again on its first heading.
        const shot::Image bar = r.screen("bar.png");
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(session::ink(bar, 9, MENUS[k - 1].title_column, 1),
                      session::standard_rgb(k == 1 ? 10 : 11))
                << "from menu " << n << ", heading " << k;
    }
}

} // namespace
