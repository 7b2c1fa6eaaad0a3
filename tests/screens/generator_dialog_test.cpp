// Generate Maze from key scripts: the junction count box, cancelling, and the maze the
// clock's seed gives, shown until a key is pressed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "maze/maze.h"
#include "maze/maze_generator.h"
#include "pc/video.h"
#include "screens/commands_support.h"
#include "screens/current_maze.h"
#include "screens/generator_box.h"
#include "screens/maze_display.h"
#include "support/test_support.h"
#include "ui/graphics.h"
#include "ui/text_window.h"

namespace {

namespace fs = std::filesystem;

// Each test works in the temporary folder that the base fixture manages and drives the dialog with
// a script of keys.
class GenerateMaze : public maze_test::Folder {
  protected:
    void TearDown() override {
        // The clock setting belongs to the whole process, so it is removed here or later tests
        // would inherit this seed.
        unsetenv("QUORVAN_CLOCK");
        Folder::TearDown();
    }
    // Returns what generate_maze gives: 0 when Esc cancels the box, 1 when a count is accepted and
    // a maze made.
    int run(const std::string& keys) {
        test::boot(keys);
        EXPECT_EQ(set_video_mode(MODE_TEXT), 1);
        return generate_maze();
    }
};

TEST_F(GenerateMaze, EscInTheBoxKeepsTheMazeAndReadsNoFile) {
    enter(false); // no GENMAZE.DAT: reading it would stop the program
    Maze maze{};
    repair_maze(maze);
    current_maze = maze;
    EXPECT_EQ(run("4 2 Esc"), 0);
    EXPECT_EQ(current_maze, maze);
    EXPECT_EQ(pc::current_mode(), MODE_TEXT);
    EXPECT_EQ(test::text_at(25, 3, 66),
              "Junctions ( 10 - 100 )   [Enter] - Ok  [Esc] - Cancel  [F1] - Help");
    EXPECT_EQ(test::attr_at(25, 3), 0x1F);
    // The 35 cells are 34 characters of prompt and typed digits plus the shade character 0xB0
    // right after them.
    EXPECT_EQ(test::text_at(14, 21, 35), "Enter the number of junctions : 42\xB0");
    EXPECT_EQ(test::attr_at(14, 21), 0x4F);
    EXPECT_EQ(test::char_at(13, 18), double_frame_chars[FRAME_TOP_LEFT]);
    EXPECT_EQ(test::char_at(15, 62), double_frame_chars[FRAME_BOTTOM_RIGHT]);
    EXPECT_EQ(test::attr_at(13, 18), 0x4E);
}

TEST_F(GenerateMaze, SeedIsTheLowSixteenBitsOfTheClock) {
    enter(true);
    // The upper half, 0x5A5A, is not zero, so a seed taken from more than the low half 0x1234
    // would fail the comparison below.
    setenv("QUORVAN_CLOCK", std::to_string(0x5A5A1234).c_str(), 1);
    current_maze = Maze{};
    // 5 is out of range and refused; 50 is taken.
    EXPECT_EQ(run("5 Enter 0 Enter x"), 1);
    // The one bell is for the refused 5. That digit stays in the box, so the 0 typed after it
    // makes 50, and x ends the display.
    EXPECT_EQ(maze_test::bells(), 1);
    Maze base{};
    load_maze_data("GENMAZE.DAT", base, "unused");
    const Maze generated = current_maze;
    EXPECT_EQ(generated, generate_walls(0x1234, 50, base));
    EXPECT_FALSE(pc::video().cursor.visible);
    ASSERT_EQ(pc::current_mode(), MODE_VGA);
    // This is a copy, so drawing the maze and prompt again below can be compared with what the
    // dialog left.
    const auto shown = pc::video().pixels;
    draw_maze("");
    show_continue_prompt();
    EXPECT_TRUE(shown == pc::video().pixels);
}

} // namespace
