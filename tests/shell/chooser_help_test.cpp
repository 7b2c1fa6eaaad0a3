// F1 in the maze file chooser on the whole program: the maze file help over the list, in
// any folder the list shows, closed by any key with the list and its highlight as they were.
#include <gtest/gtest.h>

#include "session.h"

namespace {

using session::FINISH;
using session::START;

TEST(ChooserHelp, F1ShowsTheMazeFileHelpAndAnyKeyPutsTheListBack) {
    const session::Folder f = session::folder_with(
        std::filesystem::path(test::run_dir()) / "MAZ" / "CLASSIC.MAZ", "CLASSIC.MAZ");
    const session::Run r = session::run(
        START + " Enter 4 Down Down Enter F1 cells:sub.txt x Esc" + // from the folder MAZ
            " Enter 4" + f.pick + " cells:list.txt screen:list.png F1 cells:help.txt" +
            " x cells:back.txt screen:back.png Enter screen:loaded.png x " + FINISH,
        {}, f.dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;

    // The help window of the file name field, rows 8 to 20 and columns 27 to 67, over
    // the list's window; its first lines on the title row and the bar.
    EXPECT_EQ(r.text("help.txt", 8, 27, 41), U"╔" + std::u32string(39, U'═') + U"╗");
    EXPECT_EQ(r.text("help.txt", 9, 30, 27), U"          Help : Maze Files");
    EXPECT_EQ(r.text("help.txt", 10, 27, 2), U"╠═");
    EXPECT_EQ(r.text("help.txt", 11, 30, 9), U"Choosing:");
    EXPECT_EQ(r.text("help.txt", 20, 27, 41), U"╚" + std::u32string(39, U'═') + U"╝");
    EXPECT_EQ(r.text("help.txt", 25, 1, 80), r.text("list.txt", 25, 1, 80));
    // The same from a folder further down: the help lies with the data files.
    EXPECT_EQ(r.text("sub.txt", 9, 30, 27), U"          Help : Maze Files");
    EXPECT_EQ(r.text("sub.txt", 12, 30, 33), r.text("help.txt", 12, 30, 33));

    // Closed by x without a bell: the list, its highlight and colours come back whole,
    // and Enter loads the file that was highlighted.
    EXPECT_EQ(r.cells("back.txt"), r.cells("list.txt"));
    EXPECT_EQ(r.screen("back.png").rgb, r.screen("list.png").rgb);
    for (const std::string& tone : r.tones) EXPECT_EQ(tone.find("bell"), std::string::npos);
    const shot::Image loaded = r.screen("loaded.png");
    ASSERT_EQ(loaded.width, 640);
    EXPECT_EQ(loaded.rgb[100 * 640 + 470], 0xAA0000u); // the name panel of the loaded maze
}

} // namespace
