// The Maze menu on the whole program: the offer to save after Generate and Edit, shown on
// the clean desktop, and no offer after a cancelled command, New Maze or Load Maze.
#include <gtest/gtest.h>

#include <algorithm>

#include "session.h"
#include "support/test_support.h"

namespace {

using session::FINISH;
using session::START;

int confirm_tones(const session::Run& r) {
    const std::vector<std::string> notes = session::notes(r);
    return static_cast<int>(std::count(notes.begin(), notes.end(), "300 75"));
}

// The offer's page is the desktop but for the dialog with its shadow and the status line.
void expect_offer_on_desktop(const session::Run& r, const std::string& offer) {
    const auto desk = r.cells("desk.txt");
    const auto page = r.cells(offer);
    ASSERT_EQ(page.size(), 25u);
    EXPECT_EQ(r.text(offer, 13, 26, 29), U"Save Maze Currently in Memory");
    EXPECT_EQ(r.text(offer, 15, 27, 14), U"Are You Sure ?");
    for (int row = 1; row <= 24; ++row)
        for (int column = 1; column <= 80; ++column) {
            const bool dialog = row >= 12 && row <= 17 && column >= 23 && column <= 59;
            if (!dialog) {
                EXPECT_EQ(page[row - 1][column - 1], desk[row - 1][column - 1])
                    << offer << " at " << row << ", " << column;
            }
        }
}

TEST(MazeMenu, GenerateOffersToSaveAndYesSavesTheNewMaze) {
    const session::Run r =
        session::run(START + " cells:desk.txt Enter 2 \"50\" Enter x" +
                     " cells:offer.txt Enter \"gen_1\" Enter cells:after.txt " + FINISH);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    expect_offer_on_desktop(r, "offer.txt");
    EXPECT_EQ(r.cells("after.txt"), r.cells("desk.txt"));
    const std::string saved = test::read_file(r.dir + "/MAZ/GEN_1.MAZ");
    EXPECT_EQ(saved.size(), 256u);
    EXPECT_NE(saved, test::read_file(r.dir + "/NEWMAZE.DAT"));
}

TEST(MazeMenu, EditOffersToSaveAndNoKeepsTheChangeInMemoryOnly) {
    // Enter toggles the north wall of the start cell; No writes nothing; a later Save
    // writes the edited maze.
    const session::Run r =
        session::run(START + " cells:desk.txt Enter 3 Enter Esc cells:offer.txt n" +
                     " cells:after.txt Enter 5 \"EDITED\" Enter " + FINISH);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    expect_offer_on_desktop(r, "offer.txt");
    EXPECT_EQ(r.cells("after.txt"), r.cells("desk.txt"));
    std::string expected = test::read_file(r.dir + "/NEWMAZE.DAT");
    ASSERT_EQ(expected.size(), 256u);
    expected[0] = static_cast<char>(expected[0] | 1); // north wall of cell 0
    expected[1] = static_cast<char>(expected[1] | 4); // south wall of cell 1
    EXPECT_EQ(test::read_file(r.dir + "/MAZ/EDITED.MAZ"), expected);
    EXPECT_EQ(confirm_tones(r), 2); // the offer and the exit
}

TEST(MazeMenu, NoOfferAfterACancelledCommandNewMazeOrLoad) {
    const session::Folder f = session::folder_with(
        std::filesystem::path(test::run_dir()) / "MAZ" / "CLASSIC.MAZ", "CLASSIC.MAZ");
    const session::Run r = session::run(
        START + " cells:desk.txt" + " Enter 2 Esc cells:junctions.txt" // junction count
            + " Enter 4 Esc cells:load.txt"                            // no file chosen
            + " Enter 1 x cells:new.txt"                               // New Maze
            + " Enter 4" + f.pick + " Enter x cells:loaded.txt " + FINISH,
        {}, f.dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (const char* file : {"junctions.txt", "load.txt", "new.txt", "loaded.txt"})
        EXPECT_EQ(r.cells(file), r.cells("desk.txt")) << file;
    EXPECT_EQ(confirm_tones(r), 1); // only the exit's question
}

} // namespace
