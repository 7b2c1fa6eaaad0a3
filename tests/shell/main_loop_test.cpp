// The whole program from start to exit: the desktop, the "Exit Program" question from the
// bar and from the Exit/Quit menu, the desktop put back, the credits and exit code 0.
#include <gtest/gtest.h>

#include "session.h"

namespace {

using session::FINISH;
using session::START;

TEST(MainLoop, DesktopThenExitThroughTheCreditsWithCodeZero) {
    const session::Run r = session::run(START + " cells:desk.txt " + FINISH);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;

    const auto page = r.cells("desk.txt");
    ASSERT_EQ(page.size(), 25u);
    EXPECT_EQ(page[0], test::join<char32_t>(U"╔", std::u32string(78, U'═'), U"╗"));
    EXPECT_EQ(page[1].substr(0, 11), U"║   Quorvan");
    EXPECT_EQ(page[1][79], U'║');
    EXPECT_EQ(page[2].substr(4, 33), U"Copyright (c) The Quorvan Authors");
    EXPECT_EQ(page[3].substr(0, 2), U"╚═");
    for (int row = 5; row <= 24; ++row) EXPECT_EQ(page[row - 1][0], U'░') << row;
    EXPECT_EQ(page[7].substr(5, 69), U"┌" + std::u32string(67, U'─') + U"┐");
    EXPECT_EQ(page[8].substr(5, 69),
              U"│     Maze            Simulate          Exit/Quit         F1- Help  │");
    // The bar box's shadow: two columns on the right, a row below.
    EXPECT_EQ(page[8].substr(74, 3), U"  ░");
    EXPECT_EQ(page[10].substr(6, 71), U"░" + std::u32string(69, U' ') + U"░");
    EXPECT_EQ(page[24], U"  ↑ ↓ ← → - Change Option  [Enter] - Select  [Esc] - Exit  [F1] - Help"
                        U"          ");

    // BLUE.MUS sounded before the desktop; the credits end with the falling sweep.
    const std::vector<std::string> notes = session::notes(r);
    ASSERT_GE(notes.size(), 20u);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(notes[notes.size() - 20 + k],
                  std::to_string(session::heard_hz(3000 - 100 * k)) + " 100");
}

TEST(MainLoop, EscAtTheBarAndExitProgramAskTheSameQuestion) {
    const session::Run by_esc = session::run(START + " Esc cells:ask.txt " + "Enter x");
    const session::Run by_menu =
        session::run(START + " Right Right Enter Down Enter cells:ask.txt Enter x");
    ASSERT_EQ(by_esc.exit_code, 0) << by_esc.err;
    ASSERT_EQ(by_menu.exit_code, 0) << by_menu.err;
    EXPECT_EQ(by_esc.text("ask.txt", 13, 35, 12), U"Exit Program");
    EXPECT_EQ(by_esc.text("ask.txt", 15, 27, 27), U"Are You Sure ?    Yes    No");
    // The question stands on the clean desktop either way: the pull-down is gone.
    EXPECT_EQ(by_menu.cells("ask.txt"), by_esc.cells("ask.txt"));
    // "2 Exit Program" by its hot key too.
    const session::Run by_hot_key = session::run(START + " Right Right Enter 2 " + "Enter x");
    EXPECT_EQ(by_hot_key.exit_code, 0) << by_hot_key.err;
}

TEST(MainLoop, RefusedExitPutsTheDesktopBackOnTheFirstHeading) {
    // Heading 3 is current when Esc is pressed; after No the bar starts on heading 1.
    const session::Run r = session::run(START + " cells:desk.txt Right Right Esc n" +
                                        " cells:back.txt screen:back.png " + FINISH);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.cells("back.txt"), r.cells("desk.txt"));
    const shot::Image back = r.screen("back.png");
    EXPECT_EQ(session::ink(back, 9, 12, 1), session::standard_rgb(10)); // "Maze"
    EXPECT_EQ(session::ink(back, 9, 28, 1), session::standard_rgb(11)); // "Simulate"
    EXPECT_EQ(session::ink(back, 9, 46, 1), session::standard_rgb(11)); // "Exit/Quit"
    EXPECT_EQ(session::ink(back, 9, 64, 1), session::standard_rgb(11)); // "F1- Help"
}

} // namespace
