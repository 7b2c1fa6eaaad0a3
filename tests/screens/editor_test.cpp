// The maze editor from key scripts: the segment each run of keys selects, the walls
// toggled in the maze and on the screen, and the cross-hair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maze/maze.h"
#include "pc/frame_render.h"
#include "pc/video.h"
#include "screens/commands_support.h"
#include "screens/current_maze.h"
#include "screens/maze_display.h"
#include "screens/maze_editor.h"
#include "support/test_support.h"
#include "ui/graphics.h"
#include "ui/screenshot_reader.h"

namespace {

// Each key is followed by a space, so results can be joined directly to each other or to further
// keys.
std::string repeat(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key + " ";
    return keys;
}

struct Toggle {
    int x, y, side;
};

// toggle_wall works on current_maze, so that is swapped out and restored. The tests compare
// current_maze with this result in one expression, which only works if the edited maze is back in
// place by then.
Maze toggled(Maze maze, const std::vector<Toggle>& toggles) {
    const Maze kept = current_maze;
    current_maze = maze;
    for (const Toggle& t : toggles) toggle_wall(t.x, t.y, t.side);
    maze = current_maze;
    current_maze = kept;
    return maze;
}

class Editor : public maze_test::Folder {
  protected:
    // enter comes first because NEWMAZE.DAT is opened by a relative name in the folder it sets up.
    void SetUp() override {
        enter(true);
        test::boot("");
        load_maze_data("NEWMAZE.DAT", start_, "unused");
    }
    void edit(const std::string& keys) {
        test::boot(keys);
        current_maze = start_;
        edit_maze();
    }
    Maze start_{};
};

TEST_F(Editor, KeysSelectOnlyInteriorWalls) {
    struct Case {
        std::string keys;
        std::vector<Toggle> toggles;
    };
    // Editing starts at the north wall of cell (0,0), and Tab switches between north and east
    // walls. North walls allow x 0 to 15 and y 0 to 14, east walls x 0 to 14 and y 0 to 15, which
    // leaves out the boundary. So 15 Rights and 3 Ups reach (15,3) north, and Tab pulls that back
    // to (14,3) east.
    const std::vector<Case> cases = {
        {"Enter", {{0, 0, WALL_NORTH}}},
        {"Space Tab Space", {{0, 0, WALL_NORTH}, {0, 0, WALL_EAST}}},
        {"Down Left Enter", {{0, 0, WALL_NORTH}}},
        {repeat("Right", 20) + "Enter", {{15, 0, WALL_NORTH}}},
        {"Tab " + repeat("Right", 20) + "Enter", {{14, 0, WALL_EAST}}},
        {repeat("Up", 20) + "Enter", {{0, 14, WALL_NORTH}}},
        {"Tab " + repeat("Up", 20) + "Enter", {{0, 15, WALL_EAST}}},
        // Tab moves back into the range of the new mode, and only then.
        {repeat("Right", 15) + repeat("Up", 3) + "Tab Enter", {{14, 3, WALL_EAST}}},
        {"Tab " + repeat("Right", 4) + repeat("Up", 15) + "Tab Enter", {{4, 14, WALL_NORTH}}},
        {"Right Right Up Up Tab Enter", {{2, 2, WALL_EAST}}},
        {"Up Up Up Up Up Up Up Right Right Right Right Right Right Right Enter",
         {{7, 7, WALL_NORTH}}},
        {"Enter Enter", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        edit(c.keys + " Esc");
        EXPECT_EQ(current_maze, toggled(start_, c.toggles));
        // Moves that stop at the edge of the range are silent too.
        EXPECT_EQ(maze_test::bells(), 0);
    }
}

TEST_F(Editor, OtherKeysRingTheBellAndChangeNothing) {
    // The bells are for a, F1, Home and 5; Right and Enter still work afterwards.
    edit("a F1 Home 5 Right Enter Esc");
    EXPECT_EQ(maze_test::bells(), 4);
    EXPECT_EQ(current_maze, toggled(start_, {{1, 0, WALL_NORTH}}));
}

TEST_F(Editor, ScreenAfterTogglesIsAFreshDrawingOfTheEditedMaze) {
    // Walls drawn and erased in both modes, on the edges of the range and in the goal.
    const std::string keys = "Enter Tab Enter " + repeat("Up", 15) + "Enter Tab " +
                             repeat("Right", 15) + "Enter Tab Enter Enter Enter " +
                             repeat("Down", 8) + repeat("Left", 8) + "Space Tab Space " +
                             "Up Enter Right Enter Left Left Enter Enter Esc";
    // The last part of the script steps from (14,14) east to (6,6), toggles both its walls, then
    // the north walls of (6,7) and (7,7), and toggles (5,7) twice, which must leave no trace.
    edit(keys);
    const Maze edited = current_maze;
    // Without a real change the screen comparison below would prove little.
    EXPECT_NE(edited, start_);
    const auto shown = pc::video().pixels;
    draw_maze("");
    draw_editor_panel();
    EXPECT_TRUE(shown == pc::video().pixels);
    EXPECT_EQ(current_maze, edited);
    EXPECT_EQ(pc::current_mode(), MODE_VGA);
}

TEST_F(Editor, CrossHairMarksTheSelectedSegmentWhileAKeyIsAwaited) {
    const std::string dir = dir_.string();
    edit("screen:" + dir + "/at00.png Tab screen:" + dir + "/at00v.png Esc");
    // With the editor left and no wall toggled, this is the same screen without the cross-hair.
    const pc::Frame plain = pc::render_frame(pc::video(), false);
    struct Shot {
        std::string file;
        int left, top; // the cross-hair's box, 17 x 15
    };
    // The box centres on the middle of the segment: 29 + 8 = 37 and 405 + 7 = 412 for the north
    // wall, 42 + 8 = 50 and 418 + 7 = 425 for the east wall.
    for (const Shot& s : {Shot{"at00.png", 29, 405}, Shot{"at00v.png", 42, 418}}) {
        SCOPED_TRACE(s.file);
        const shot::Image image = shot::read_png(dir + "/" + s.file);
        // Both sizes must match before the loop, since one index is used for both images.
        ASSERT_EQ(image.width, plain.width);
        ASSERT_EQ(image.height, plain.height);
        int changed = 0, outside = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
                if (image.rgb[i] == plain.rgb[i]) continue;
                ++changed;
                outside += x < s.left || x >= s.left + 17 || y < s.top || y >= s.top + 15;
            }
        // Guards against a pass when no cross-hair was drawn at all.
        EXPECT_GT(changed, 0);
        EXPECT_EQ(outside, 0);
    }
}

} // namespace
