// quorvan-sim --show headless: the run drawn as it goes (the mouse at half-step positions
// and diagonal headings, colours, text, believed walls), replies held until the motion's
// animation has ended, the contest clock and the fastest route, and the keys.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>

#include "hosted/hosted_support.h"
#include "pc/frame_render.h"
#include "pc/video.h"
#include "screens/show_panel.h"
#include "support/mazes.h"
#include "support/test_support.h"
#include "ui/graphics.h"
#include "ui/screenshot_reader.h"

using namespace hostedtest;

namespace {

// A mouse picture of the run folder, one colour index per pixel (0: transparent).
struct Sprite {
    int width = 0, height = 0;
    std::vector<int> pixels;
};

Sprite read_sprite(const std::string& name) {
    const std::string bytes = read_file(test::run_dir() + "/" + name);
    Sprite sprite;
    sprite.width = static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint8_t>(bytes[1]) << 8;
    sprite.height = static_cast<std::uint8_t>(bytes[2]) | static_cast<std::uint8_t>(bytes[3]) << 8;
    const int strip = (sprite.width + 7) / 8;
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) {
            int index = 0;
            for (int plane = 0; plane < 4; ++plane) {
                const auto byte =
                    static_cast<std::uint8_t>(bytes[4 + (4 * y + plane) * strip + x / 8]);
                index |= ((byte >> (7 - x % 8)) & 1) << plane;
            }
            sprite.pixels.push_back(index);
        }
    return sprite;
}

std::uint32_t colour_at(const shot::Image& image, int x, int y) {
    return image.rgb[static_cast<std::size_t>(y) * image.width + x];
}

// Whether the picture shows at its top left (x, y): every pixel it draws is there.
bool sprite_at(const shot::Image& image, const Sprite& sprite, int x, int y) {
    for (int row = 0; row < sprite.height; ++row)
        for (int column = 0; column < sprite.width; ++column) {
            const int index = sprite.pixels[static_cast<std::size_t>(row) * sprite.width + column];
            if (index != 0 && colour_at(image, x + column, y + row) != shot::rgb(index))
                return false;
        }
    return true;
}

std::optional<std::pair<int, int>> find_sprite(const shot::Image& image, const Sprite& sprite) {
    for (int y = 0; y + sprite.height <= 480; ++y)
        for (int x = 0; x + sprite.width <= 460; ++x)
            if (sprite_at(image, sprite, x, y)) return std::make_pair(x, y);
    return std::nullopt;
}

// The floor of cell (x, y): 20 x 20 pixels inside its bands.
int floor_left(int x) {
    return 30 + 25 * x;
}
int floor_top(int y) {
    return 417 - 25 * y;
}

class Show : public testing::Test {
  protected:
    void SetUp() override {
        test::boot(); // the palette the screenshots are read with
        dir = test::temp_dir();
        write_maze(dir + "/OPEN.MAZ", test::open_maze());
    }
    test::ProgramResult show(const std::vector<std::string>& args, const std::string& keys) {
        std::vector<std::string> all = args;
        all.push_back("--show");
        all.push_back("OPEN.MAZ");
        return test::run_program(test::run_dir() + "/quorvan-sim", all, {"QUORVAN_KEYS=" + keys},
                                 dir);
    }
    shot::Image shot_of(const std::string& name) { return shot::read_png(dir + "/" + name); }
    std::string dir;
};

} // namespace

TEST_F(Show, DiagonalMouseAtHalfStepsAndRepliesAfterTheAnimation) {
    // Medium speed: 30 ms for the half-step north and for the eighth turn, then 127 ms for
    // three diagonal half-steps (13 frames). At 120 ms the third motion is on the screen and
    // its reply held, so the colour the mouse sends after it is not there yet.
    const test::ProgramResult r =
        show({"--mouse", replay("diagonal.txt")},
             "wait:120 screen:" + dir + "/moving.png wait:2000 screen:" + dir + "/end.png Esc");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("OPEN.MAZ      exit 0                  4 "), std::string::npos) << r.out;

    const Sprite diagonal = read_sprite("mouse45.pic");
    const shot::Image moving = shot_of("moving.png");
    ASSERT_EQ(moving.width, 640);
    const auto at = find_sprite(moving, diagonal);
    ASSERT_TRUE(at) << "no mouse heading north-east on the screen";
    // Its middle on the diagonal from (1,2) to (4,5), strictly between the two ends.
    const double mx = at->first + 16, my = at->second + 16;
    EXPECT_GT(mx, 12.5 * 1 + 27.5);
    EXPECT_LT(mx, 12.5 * 4 + 27.5);
    EXPECT_NEAR(mx - (12.5 * 1 + 27.5), (439.5 - 12.5 * 2) - my, 1.5);
    EXPECT_EQ(colour_at(moving, floor_left(0), floor_top(0)), shot::rgb(0));

    const shot::Image end = shot_of("end.png");
    // On the south/north side between (2,2) and (2,3), still heading north-east.
    EXPECT_TRUE(sprite_at(end, diagonal, 74, 349)) << "the mouse is not at (5,6)";
    EXPECT_EQ(colour_at(end, floor_left(0), floor_top(0)), shot::rgb(12)); // r: light red
    int text_pixels = 0; // "ok" in black on the light floor
    for (int y = floor_top(0); y < floor_top(0) + 20; ++y)
        for (int x = floor_left(0); x < floor_left(0) + 20; ++x)
            text_pixels += colour_at(end, x, y) == shot::rgb(0);
    EXPECT_GE(text_pixels, 12);
}

TEST_F(Show, ColoursTextAndBelievedWalls) {
    Maze stair = test::open_maze();
    test::add_wall(stair, 2, 2, WALL_NORTH);
    test::add_wall(stair, 3, 2, WALL_EAST);
    write_maze(dir + "/OPEN.MAZ", stair);
    const test::ProgramResult r =
        show({"--mouse", replay("staircase.txt")}, "wait:2000 screen:" + dir + "/end.png Esc");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("'turnLeft 2': takes no argument"), std::string::npos) << r.err;
    const shot::Image end = shot_of("end.png");
    ASSERT_EQ(end.width, 640);
    // setColor 3 2 r: the floor's top left corner is light red, beside the mouse and text.
    EXPECT_EQ(colour_at(end, floor_left(3), floor_top(2)), shot::rgb(12));
    // setWall 3 2 n: a light-red line along the open north side of (3,2)...
    EXPECT_EQ(colour_at(end, floor_left(3) + 2, floor_top(2) - 3), shot::rgb(12));
    // ... while the true wall north of (2,2), never set, stays white.
    EXPECT_EQ(colour_at(end, floor_left(2) + 2, floor_top(2) - 3), shot::rgb(15));
    // The mouse stopped at the centre of (3,2) facing north-east, over its text.
    EXPECT_TRUE(sprite_at(end, read_sprite("mouse45.pic"), 25 * 3 + 24, 411 - 25 * 2));
}

TEST_F(Show, KeysPauseResetSpeedAndEsc) {
    // Space at 50 ms pauses the spinning mouse: by Esc at 3 s it has made one or two turns,
    // not fifty, and the strip says so.
    test::ProgramResult r = show({"--mouse", bad_mouse("spin")},
                                 "wait:50 Space wait:3000 screen:" + dir + "/paused.png Esc");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> rows = lines_of(r.out);
    ASSERT_EQ(rows.size(), 2u) << r.out;
    EXPECT_EQ(rows[1].substr(14, 8), "stopped ");
    EXPECT_LE(std::stoi(rows[1].substr(30, 9)), 3) << rows[1];
    const shot::Image paused = shot_of("paused.png");
    int yellow = 0;
    for (int y = 10; y < 27; ++y)
        for (int x = 560; x < 620; ++x) yellow += colour_at(paused, x, y) == shot::rgb(14);
    EXPECT_GT(yellow, 20) << "no \"Paused\"";

    // R during the first move: the mouse's wasReset after it says true.
    r = show({"--mouse", replay("reset_key.txt")}, "wait:30 R wait:1000 Esc");
    EXPECT_NE(r.out.find("OPEN.MAZ      exit 0 "), std::string::npos) << r.out << r.err;

    // 3 during the first move: after it, a quarter turn and a move timed at the fast speed.
    r = show({"--mouse", replay("two_moves.txt"), "--json"}, "wait:10 3 wait:2000 Esc");
    EXPECT_EQ(field(r.out, "end"), "exit 0") << r.err;
    EXPECT_EQ(field(r.out, "ms"), std::to_string(14 * 30 + 60 + 14 * 10));
}

TEST_F(Show, KeysAreReadWhileTheMouseDoesNotMove) {
    // A mouse that asks whether it was reset, for ever, and never moves: Esc ends its run,
    // at once or after a wait.
    for (const char* keys : {"Esc", "wait:1500 Esc"}) {
        const test::ProgramResult r =
            show({"--mouse", bad_mouse("poll"), "--json", "--time-limit", "30"}, keys);
        EXPECT_EQ(r.exit_code, 0) << keys << ": " << r.err;
        EXPECT_EQ(field(r.out, "end"), "stopped") << keys << ": " << r.out;
    }
}

// The contest clock's two lines at the foot of the panel: at the end of the runs of
// SimMouse.RunsResetAndScoreAsWorkedOutByHand, the last run's time and the APEC score; F,
// once the run has ended, draws the fastest route, a half-step east, a 45-degree turn and the
// diagonal to the goal.
TEST_F(Show, ContestClockAndTheFastestRoute) {
    const test::ProgramResult r =
        show({"--mouse", replay("runs.txt"), "--reset-after", "8"},
             "wait:15000 screen:" + dir + "/end.png F wait:100 screen:" + dir + "/route.png Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const shot::Image end = shot_of("end.png"), route = shot_of("route.png");
    ASSERT_EQ(end.width, 640);
    ASSERT_EQ(route.width, 640);

    // The lines as the panel draws them, here: the panel's last two, 19 rows apart.
    ASSERT_NE(set_video_mode(MODE_VGA), 0);
    ASSERT_GT(register_fonts("ROMAN.FON"), 0);
    show::Panel panel;
    panel.set_line(show::CLOCK_LINE, "Clock 2.104 s");
    panel.set_line(show::SCORE_LINE, "apec 4.399 s");
    const pc::Frame drawn = pc::render_frame(pc::video(), false);
    unregister_fonts();
    int text_pixels = 0, differ = 0;
    for (int y = 412; y <= 445; ++y)
        for (int x = 472; x <= 612; ++x) {
            const std::uint32_t wanted = drawn.rgb[static_cast<std::size_t>(y) * 640 + x];
            text_pixels += wanted == shot::rgb(14);
            differ += colour_at(end, x, y) != wanted;
        }
    EXPECT_GT(text_pixels, 100);
    EXPECT_EQ(differ, 0);

    // Yellow where no line was: along the start cell's east half-step, and on the diagonal
    // from there towards the goal where it crosses the sides of cells, in half-steps.
    const auto yellow = [&](const shot::Image& image, double sx, double sy) {
        const int x = static_cast<int>(std::lround(27.5 + 12.5 * sx));
        const int y = static_cast<int>(std::lround(439.5 - 12.5 * sy));
        int found = 0;
        for (int dy = -1; dy <= 2; ++dy)
            for (int dx = -1; dx <= 2; ++dx)
                found += colour_at(image, x + dx, y + dy) == shot::rgb(14);
        return found > 0;
    };
    for (const auto& [sx, sy] : {std::pair{1.5, 1.0}, std::pair{3.0, 2.0}, std::pair{5.0, 4.0}}) {
        EXPECT_FALSE(yellow(end, sx, sy)) << sx << "," << sy;
        EXPECT_TRUE(yellow(route, sx, sy)) << sx << "," << sy;
    }
}

TEST_F(Show, QuorvanOwnMouseWithItsCosts) {
    const test::ProgramResult r = show({}, "wait:3000 screen:" + dir + "/own.png Esc");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, ""); // no row: there is no hosted run to report
    const shot::Image own = shot_of("own.png");
    ASSERT_EQ(own.width, 640);
    // The walls it has learnt: the start cell's west side, marked in light red.
    EXPECT_EQ(colour_at(own, 27, floor_top(0) + 10), shot::rgb(12));
    // Its costs as cell text: white on the black floor of (0,3), which every fill reaches.
    int text_pixels = 0;
    for (int y = floor_top(3); y < floor_top(3) + 20; ++y)
        for (int x = floor_left(0); x < floor_left(0) + 20; ++x)
            text_pixels += colour_at(own, x, y) == shot::rgb(15);
    EXPECT_GE(text_pixels, 5);
}

// The end of a run, as it stays on the screen: the strip says how to close it, the panel every
// figure with its label and unit; no key but Esc or Enter closes it. The panel is compared dot
// for dot with one drawn here with the lines worked out by hand: north 7 cells, a quarter
// turn, east 7 cells, each move 14 half-steps of 30 ms at the medium speed and worth 8 of
// effective distance.
TEST_F(Show, TheEndOfARunSaysWhatItCameTo) {
    const test::ProgramResult r =
        show({"--mouse", replay("two_moves.txt")},
             "wait:2000 screen:" + dir + "/end.png 3 x Space R F wait:300 screen:" + dir +
                 "/still.png Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const shot::Image end = shot_of("end.png"), still = shot_of("still.png");
    ASSERT_EQ(end.width, 640);
    ASSERT_EQ(still.width, 640) << "a key other than Esc or Enter closed the window";

    test::boot();
    ASSERT_NE(set_video_mode(MODE_VGA), 0);
    ASSERT_GT(register_fonts("ROMAN.FON"), 0);
    show::Panel panel;
    const std::vector<std::string> lines = {
        "replay_mouse.py", "At 7,7 facing E", "Motions 3", "Time 0.90 s", "Run 17 pts",
        "Best 17 pts", "Score 18.7 pts", "Crashes 0", "Speed Medium", "Ended: exit 0",
        // The contest clock: the run of QuorvanSim.TheMouseOnTheContestClock's exploration.
        "Clock 5.764 s", "apec 5.764 s"};
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
        panel.set_line(line, lines[line]);
    panel.set_strip(show::Strip::ended);
    const pc::Frame drawn = pc::render_frame(pc::video(), false);
    unregister_fonts();
    ASSERT_EQ(drawn.width, 640);
    // The strip, and the panel to its outline.
    for (const auto [left, top, right, bottom] :
         {std::array<int, 4>{20, 10, 620, 26}, std::array<int, 4>{460, 200, 620, 462}}) {
        int differ = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const std::uint32_t wanted = drawn.rgb[static_cast<std::size_t>(y) * 640 + x];
                differ += colour_at(end, x, y) != wanted;
                differ += colour_at(still, x, y) != wanted;
            }
        EXPECT_EQ(differ, 0) << "the screen at (" << left << ", " << top << ")";
    }
}

// A crash into a wall leaves a yellow mark across the middle of the wall hit; a crash with no
// wall (a move of no half-step, a diagonal out of a cell centre) leaves none.
TEST_F(Show, CrashesMarkTheWallsHit) {
    const test::ProgramResult r =
        show({"--mouse", replay("crashes.txt")}, "wait:3000 screen:" + dir + "/end.png Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const shot::Image end = shot_of("end.png");
    ASSERT_EQ(end.width, 640);
    const std::uint32_t yellow = shot::rgb(14);
    // North into the border from (0, 15); east into it from (15, 15).
    EXPECT_EQ(colour_at(end, floor_left(0) + 10, floor_top(15) - 3), yellow);
    EXPECT_EQ(colour_at(end, floor_left(15) + 22, floor_top(15) + 10), yellow);
    // Nowhere else on the walls (the goal's and start's letters are yellow on the floors):
    // the other two crashes had no wall to hit.
    const auto on_a_floor = [](int x, int y) {
        // From floor_left(0) and floor_top(15), 25 pixels a cell.
        return x >= 30 && (x - 30) % 25 < 20 && y >= 42 && (y - 42) % 25 < 20;
    };
    int marks = 0, expected = 0;
    for (int y = 30; y < 450; ++y)
        for (int x = 20; x < 450; ++x) {
            if (on_a_floor(x, y) || colour_at(end, x, y) != yellow) continue;
            ++marks;
            const bool north = y < floor_top(15) && x >= floor_left(0) && x < floor_left(1);
            const bool east = x > floor_left(15) + 19 && y >= floor_top(15) && y < floor_top(14);
            expected += north || east;
        }
    EXPECT_GT(expected, 0);
    EXPECT_EQ(marks, expected);
}

// A mouse that ends at once with its error, as a mistyped script does: the window shows its
// last lines when the run has ended.
TEST_F(Show, AMousesLastLinesShownAtTheEnd) {
    std::ofstream(dir + "/typo.sh") << "#!/bin/sh\n"
                                       "echo 'Traceback (most recent call last):' >&2\n"
                                       "echo '  File \"mouse.py\", line 3' >&2\n"
                                       "echo \"NameError: name 'flod' is not defined\" >&2\n"
                                       "exit 2\n";
    std::filesystem::permissions(dir + "/typo.sh", std::filesystem::perms::owner_all);
    const test::ProgramResult r =
        show({"--mouse", "./typo.sh"}, "wait:1000 screen:" + dir + "/end.png Enter");
    EXPECT_EQ(r.exit_code, 1) << r.err; // exit 2 fails the run
    const shot::Image end = shot_of("end.png");
    ASSERT_EQ(end.width, 640);

    test::boot();
    ASSERT_NE(set_video_mode(MODE_VGA), 0);
    ASSERT_GT(register_fonts("ROMAN.FON"), 0);
    show::Panel panel;
    panel.show_log({"Traceback (most recent call last):", "  File \"mouse.py\", line 3",
                    "NameError: name 'flod' is not defined"});
    const pc::Frame drawn = pc::render_frame(pc::video(), false);
    unregister_fonts();
    int differ = 0, text = 0;
    for (int y = 318; y <= 462; ++y) // the box over the foot of the maze
        for (int x = 24; x <= 432; ++x) {
            const std::uint32_t wanted = drawn.rgb[static_cast<std::size_t>(y) * 640 + x];
            differ += colour_at(end, x, y) != wanted;
            text += wanted == shot::rgb(15);
        }
    EXPECT_GT(text, 100);
    EXPECT_EQ(differ, 0);
}
