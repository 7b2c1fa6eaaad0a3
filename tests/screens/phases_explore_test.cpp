// The exploration on the drawn maze: its route, the keys it polls between passes, and the
// "Impossible Path" ending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/clock.h"
#include "pc/keyboard.h"
#include "screens/phases_support.h"
#include "screens/run_phases.h"
#include "support/test_support.h"
#include "ui/screenshot_reader.h"

using namespace simtest;

namespace {

// North along column 0 to cell 7, then east along row 7 into 0x77.
const std::vector<std::uint8_t> OPEN_MAZE_ROUTE = {1,    2,    3,    4,    5,    6,    7,
                                                   0x17, 0x27, 0x37, 0x47, 0x57, 0x67, 0x77};

// A wall north of cell 3: the first pass stops there and the second goes east along row 3.
Maze wall_above_cell_3() {
    Maze maze = open_maze();
    add_wall(maze, 0, 3, WALL_NORTH);
    return maze;
}

// The four goal cells walled off together.
Maze closed_goal() {
    Maze maze = open_maze();
    for (int y : {7, 8}) {
        add_wall(maze, 6, y, WALL_EAST);
        add_wall(maze, 8, y, WALL_EAST);
    }
    for (int x : {7, 8}) {
        add_wall(maze, x, 6, WALL_NORTH);
        add_wall(maze, x, 8, WALL_NORTH);
    }
    return maze;
}

class Exploration : public testing::Test {
  protected:
    void run(const Maze& maze, std::string_view keys) {
        test::boot(keys);
        start_run(maze, open_maze());
        show_run_screen("");
        drawn = grab();
        put_mouse(Orientation::north, START_CELL); // as a run enters the exploration
        result = show_phase(sim::explore(planner(), mouse_speed));
    }
    void TearDown() override { close_run_screen(); }

    // Whether the line of the step into the cell with the heading is on the screen: putting
    // it once more then brings the screen nearer to the maze as drawn.
    bool line_shown(Cell cell, Heading heading) {
        const RoutePictures lines = load_route_pictures();
        const Picture& line =
            heading == Heading::east || heading == Heading::west ? lines.hline : lines.vline;
        const std::uint8_t mouse = moves().cells.empty() ? START_CELL : moves().cells.back();
        const int now = differing_outside_marks(grab(), drawn, mouse);
        draw_step_mark(cell, heading, line);
        const int then = differing_outside_marks(grab(), drawn, mouse);
        draw_step_mark(cell, heading, line);
        return then < now;
    }

    Screen drawn;
    sim::ExploreOutcome result;
};

TEST_F(Exploration, OpenMazeInOnePass) {
    run(open_maze(), "");
    EXPECT_EQ(result.end, sim::PhaseEnd::arrived);
    EXPECT_EQ(result.goal, 0x77);
    EXPECT_EQ(moves().cells, OPEN_MAZE_ROUTE);
    EXPECT_EQ(planner().entry_heading[0x77], Heading::east);
    // 14 steps of 6 slide frames, one quarter turn of 3 frames.
    EXPECT_EQ(paced_ms, 14 * 60 + 60);
    EXPECT_EQ(differing_outside_marks(grab(), drawn, 0x77), 0); // the route lines are gone
}

TEST_F(Exploration, PlansAgainWhenTheNextStepCloses) {
    run(wall_above_cell_3(), "");
    EXPECT_EQ(result.goal, 0x77);
    const std::vector<std::uint8_t> expected = {1,    2,    3,    0x13, 0x23, 0x33, 0x43,
                                                0x53, 0x63, 0x73, 0x74, 0x75, 0x76, 0x77};
    EXPECT_EQ(moves().cells, expected);
    EXPECT_EQ(moves().through_walls, 0);
}

TEST_F(Exploration, EscStopsAtThePollBeforeTheWalk) {
    run(open_maze(), "Esc");
    EXPECT_EQ(result.end, sim::PhaseEnd::stopped);
    EXPECT_TRUE(moves().cells.empty());
    EXPECT_TRUE(line_shown(1, Heading::north)); // the planned route stays on the screen
    EXPECT_TRUE(line_shown(0x77, Heading::east));
}

TEST_F(Exploration, EscDuringAWalkTakesEffectAtTheNextPass) {
    run(wall_above_cell_3(), "wait:100 Esc");
    EXPECT_EQ(result.end, sim::PhaseEnd::stopped);
    EXPECT_EQ(moves().cells, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_GT(pc::clock_ms(), 100);
    EXPECT_TRUE(line_shown(0x13, Heading::east)); // the second pass's route
    EXPECT_FALSE(line_shown(4, Heading::north));  // the first pass's is gone
}

TEST_F(Exploration, SpacePausesUntilTheNextSpace) {
    const std::string shot = test::temp_dir() + "/paused.png";
    run(wall_above_cell_3(),
        "Space wait:50 screen:" + shot + " wait:10 Esc wait:10 F1 wait:10 Space");
    EXPECT_EQ(result.end, sim::PhaseEnd::arrived); // Esc while paused did nothing
    const std::vector<std::string> tones = test::tones();
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_EQ(tones[0].substr(tones[0].find(' ')), " 300 75");
    EXPECT_EQ(tones[1].substr(tones[1].find(' ')), " 600 75");
    EXPECT_EQ(std::stoi(tones[1]), std::stoi(tones[0]) + 75);

    const shot::Image paused = shot::read_png(shot);
    ASSERT_EQ(paused.width, 640);
    const std::uint32_t yellow = pc::palette_rgb(pc::standard_palette(14));
    int yellow_pixels = 0;
    for (int y = 10; y <= 26; ++y)
        for (int x = 560; x <= 620; ++x) yellow_pixels += paused.rgb[y * 640 + x] == yellow;
    EXPECT_GT(yellow_pixels, 20); // "Paused"
    for (int y = 10; y <= 26; ++y)
        for (int x = 560; x <= 620; ++x) ASSERT_EQ(test::pixel_at(x, y), 1) << x << "," << y;
}

TEST_F(Exploration, ExtendedKeysAreDropped) {
    run(wall_above_cell_3(), "F1 Up");
    EXPECT_EQ(result.end, sim::PhaseEnd::arrived);
    EXPECT_TRUE(test::tones().empty()); // no pause, no bell
    EXPECT_TRUE(pc::key_buffer_empty());
}

TEST_F(Exploration, ImpossiblePathWaitsForAKey) {
    run(closed_goal(), "wait:3600000 Enter");
    EXPECT_EQ(result.end, sim::PhaseEnd::impossible);
    EXPECT_EQ(moves().through_walls, 0);
    EXPECT_GE(pc::clock_ms(), 3600000); // held until the key came
    EXPECT_TRUE(pc::key_buffer_empty());
    const std::vector<std::string> tones = test::tones();
    ASSERT_EQ(tones.size(), 18u); // 440 Hz and 1760 Hz, as the timer's divisors give them
    for (std::size_t i = 0; i < tones.size(); ++i)
        EXPECT_EQ(tones[i].substr(tones[i].find(' ')), i % 2 ? " 1762 300" : " 440 300");
    expect_text("Impossible Path", 472, 225);
    expect_text("To Goal", 500, 255);
    EXPECT_EQ(test::pixel_at(465, 205), 4); // the red panel
    write_screen("impossible_path.png");
}

} // namespace
