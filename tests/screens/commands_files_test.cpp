// New, Load, Save and Delete Maze from key scripts in a working folder: the files they
// write and remove, the questions they ask and what they show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "pc/video.h"
#include "screens/commands_support.h"
#include "screens/current_maze.h"
#include "screens/maze_commands.h"
#include "screens/maze_display.h"
#include "support/test_support.h"
#include "ui/graphics.h"
#include "ui/text_window.h"

namespace {

namespace fs = std::filesystem;
using maze_test::bytes_of;
using maze_test::read_bytes;
using maze_test::write_bytes;

// A consistent maze with a few interior walls.
Maze some_maze(int walls) {
    // set_wall takes no maze and works on current_maze, so the caller's maze is set aside here and
    // put back before the return.
    const Maze kept = current_maze;
    current_maze = Maze{};
    repair_maze(current_maze);
    // Steps of 7 and 5 share no factor with 16, so sixteen successive steps give sixteen different
    // coordinate pairs: i = 1 gives (7, 5) with an east wall, i = 2 gives (14, 10) with a north
    // wall.
    for (int i = 0; i < walls; ++i)
        set_wall((i * 7) % 16, (i * 5) % 16, i % 2 ? WALL_EAST : WALL_NORTH);
    const Maze maze = current_maze;
    current_maze = kept;
    return maze;
}

class MazeCommands : public maze_test::Folder {
  protected:
    void SetUp() override { enter(true); }
    // Call this before the command under test, which takes its keys from the script. A failed
    // assertion here returns from start only, not from the test that called it.
    void start(const std::string& keys) {
        test::boot(keys);
        ASSERT_EQ(set_video_mode(MODE_TEXT), 1);
    }
};

TEST_F(MazeCommands, SaveWritesTheMazeIntoMazUnderTheTypedName) {
    current_maze = some_maze(30);
    start("\"test_1\" Enter");
    save_maze();
    // The name is typed in lower case without an extension; the file gets upper case and .MAZ.
    EXPECT_EQ(test::entry_names((dir_ / "MAZ").string()), std::vector<std::string>{"TEST_1.MAZ"});
    EXPECT_EQ(read_bytes(dir_ / "MAZ/TEST_1.MAZ"), bytes_of(current_maze));
    // Its status line, box and prompt; the name stays as typed, the cursor is hidden.
    EXPECT_EQ(test::text_at(25, 1, 48), "    [Enter] - Ok  [Esc] - Cancel  [F1] - Help   ");
    EXPECT_EQ(test::attr_at(25, 3), 0x1F);
    // 26 characters of prompt, a field of eight and the extension make 38, so "test_1" is followed
    // by two blanks.
    EXPECT_EQ(test::text_at(14, 21, 38), "Enter filename for maze : test_1  .MAZ");
    EXPECT_EQ(test::attr_at(14, 21), 0x4F);
    EXPECT_EQ(test::char_at(13, 18), double_frame_chars[FRAME_TOP_LEFT]);
    EXPECT_EQ(test::attr_at(13, 18), 0x4E);
    EXPECT_FALSE(pc::video().cursor.visible);
}

TEST_F(MazeCommands, SaveOverAnExistingFileAsksFirst) {
    struct Case {
        std::string keys;
        bool overwritten;
        std::vector<std::string> files;
    };
    // Refusing the overwrite leads back to the name prompt, so those scripts must go on with Esc
    // or another name. In the fourth, Esc answers the question and "other" is typed into the new
    // field.
    const std::vector<Case> cases = {
        {"\"test\" Enter y", true, {"TEST.MAZ"}},
        {"\"TEST\" Enter Enter", true, {"TEST.MAZ"}}, // Yes is selected first
        {"\"test\" Enter n Esc", false, {"TEST.MAZ"}},
        {"\"test\" Enter Esc \"other\" Enter", false, {"OTHER.MAZ", "TEST.MAZ"}},
        {"\"test\" Enter Right Enter \"test\" Enter y", true, {"TEST.MAZ"}},
    };
    // One byte repeated throughout, unlike a repaired maze with its closed boundary, so the
    // comparison below tells the old file from the new.
    const std::vector<std::uint8_t> old_file(256, 0x03);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case starts from TEST.MAZ alone; otherwise OTHER.MAZ from the fourth case would
        // show up in the fifth.
        fs::remove_all(dir_ / "MAZ");
        fs::create_directory(dir_ / "MAZ");
        write_bytes(dir_ / "MAZ/TEST.MAZ", old_file);
        current_maze = some_maze(12);
        start(c.keys);
        save_maze();
        EXPECT_EQ(test::entry_names((dir_ / "MAZ").string()), c.files);
        EXPECT_EQ(read_bytes(dir_ / "MAZ/TEST.MAZ"),
                  c.overwritten ? bytes_of(current_maze) : old_file);
    }
}

TEST_F(MazeCommands, NoToOverwriteShowsAnEmptyFieldAgain) {
    write_bytes(dir_ / "MAZ/TEST.MAZ", std::vector<std::uint8_t>(256, 0));
    start("\"test\" Enter n Esc");
    save_maze();
    // The field starts at column 47, after the 26 characters of the prompt from column 21.
    EXPECT_EQ(test::text_at(14, 47, 8), std::string(8, static_cast<char>(CHAR_SHADE)));
    EXPECT_EQ(test::text_at(14, 21, 26), "Enter filename for maze : ");
    // The box is drawn over the question's title.
    EXPECT_EQ(test::char_at(13, 35), double_frame_chars[FRAME_HORIZONTAL]);
}

TEST_F(MazeCommands, DeleteRemovesTheChosenFileOnlyOnYes) {
    struct Case {
        std::string answer;
        std::vector<std::string> left;
    };
    // The folder: .\ ..\ MAZ\   MAZ: .\ ..\ A.MAZ B.MAZ
    const std::vector<Case> cases = {
        {"y", {"B.MAZ"}},
        {"Enter", {"B.MAZ"}},
        {"n", {"A.MAZ", "B.MAZ"}},
        {"Esc", {"A.MAZ", "B.MAZ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Written again for each case, because a yes removes A.MAZ.
        for (const char* name : {"A.MAZ", "B.MAZ"})
            write_bytes(dir_ / "MAZ" / name, std::vector<std::uint8_t>(256, 0));
        // Two Downs and Enter go into MAZ, two more and Enter choose A.MAZ, and the answer goes to
        // the question.
        start("Down Down Enter Down Down Enter " + c.answer);
        delete_maze();
        EXPECT_EQ(test::entry_names((dir_ / "MAZ").string()), c.left);
        EXPECT_EQ(test::text_at(13, 35, 11), "Delete File");
        EXPECT_EQ(fs::current_path(), dir_);
    }
    // Esc in the chooser itself: no file is chosen. Both files are still there from the last case,
    // which deleted nothing.
    start("Down Down Enter Esc");
    delete_maze();
    EXPECT_EQ(test::entry_names((dir_ / "MAZ").string()),
              (std::vector<std::string>{"A.MAZ", "B.MAZ"}));
    EXPECT_EQ(test::text_at(25, 1, 6), "  \x18 \x19 ");
}

TEST_F(MazeCommands, LoadShowsTheMazeWithItsFileName) {
    const Maze maze = some_maze(40);
    write_bytes(dir_ / "MAZ/TEST.MAZ", bytes_of(maze));
    // Cleared first, so that the maze compared below can only have come from the file.
    current_maze = Maze{};
    start("Down Down Enter Down Down Enter x");
    ASSERT_EQ(load_maze(), 1);
    EXPECT_EQ(current_maze, maze);
    EXPECT_EQ(fs::current_path(), dir_);
    ASSERT_EQ(pc::current_mode(), MODE_VGA);
    // A copy, since the redraw below goes into the same video memory and serves as the expected
    // picture.
    const auto shown = pc::video().pixels;
    draw_maze("TEST.MAZ");
    show_continue_prompt();
    EXPECT_TRUE(shown == pc::video().pixels);
}

TEST_F(MazeCommands, LoadCancelledKeepsTheMazeAndTheTextScreen) {
    const Maze maze = some_maze(5);
    current_maze = maze;
    start("Down Down Enter Esc");
    EXPECT_EQ(load_maze(), 0);
    EXPECT_EQ(current_maze, maze);
    EXPECT_EQ(pc::current_mode(), MODE_TEXT);
}

TEST_F(MazeCommands, NewMazeLoadsTheEmptyMaze) {
    // Begins with a maze that has interior walls, so the match with NEWMAZE.DAT is not left over
    // from before.
    current_maze = some_maze(50);
    start("x");
    new_maze();
    EXPECT_EQ(bytes_of(current_maze), read_bytes(dir_ / "NEWMAZE.DAT"));
    EXPECT_EQ(pc::current_mode(), MODE_VGA);
}

// The fatal stop prints on standard output; the death test reads standard error.
void save_with_stdout_on_stderr(const std::string& keys) {
    test::boot(keys);
    set_video_mode(MODE_TEXT);
    // Text still buffered for standard output would otherwise come out on standard error and spoil
    // the match, which is anchored at both ends.
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    save_maze();
}

TEST_F(MazeCommands, SaveWithoutMazFolderStopsAndNamesTheFile) {
    fs::remove_all(dir_ / "MAZ");
    // The statement runs in a child process, so the redirection and the exit leave the test
    // program's own output and run untouched.
    EXPECT_EXIT(save_with_stdout_on_stderr("\"test\" Enter"), ::testing::ExitedWithCode(1),
                "^Error : Can't open file TEST.MAZ !!!\a\n$");
}

} // namespace
