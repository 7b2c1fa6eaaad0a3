// The panel of a shown run says what it shows: every figure with its label and unit, where
// the mouse stands and which way it faces, a dash until a run has reached the goal, and how
// the run stands.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screens/show_panel.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace {

using show::ShownRun;

hosted::Stats solved_stats() {
    hosted::Stats stats;
    stats.total_distance = 370;
    stats.total_turns = 141;
    stats.total_effective = 370;
    stats.best = {66, 21, 66};
    stats.current = {66, 21, 66};
    return stats;
}

} // namespace

TEST(ShowPanel, FiguresWithTheirUnitsAndDashesUntilARunIsComplete) {
    ShownRun start;
    start.speed = 5;
    ShownRun moving = start;
    moving.pose = {4, 9, Direction::north_east}; // on the west side of (2, 4)
    moving.motions = 61;
    moving.ms = 3720;
    moving.stats.current = {28, 4, 20};
    moving.crashes = 2;
    moving.first_crash = 16;
    moving.speed = 1;
    moving.paused = true;
    ShownRun solved = start;
    solved.pose = {15, 17, Direction::east};
    solved.motions = 326;
    solved.ms = 19560;
    solved.stats = solved_stats();
    solved.speed = 25;
    solved.end = "signal SIGABRT";

    const struct {
        const char* what;
        ShownRun run;
        std::array<std::string, show::CLOCK_LINE> lines; // from PLACE_LINE on
    } cases[] = {
        {"before any motion",
         start,
         {"", "At 0,0 facing N", "Motions 0", "Time 0.00 s", "Run \u2014", "Best \u2014",
          "Score \u2014", "Crashes 0", "Speed Medium", "Running"}},
        {"in a run, paused",
         moving,
         {"", "At 1.5,4 facing NE", "Motions 61", "Time 3.72 s", "Run 24 pts", "Best \u2014",
          "Score \u2014", "Crashes 2, 1st 16", "Speed Slow", "Paused"}},
        {"a run solved, then an end",
         solved,
         {"", "At 7,8 facing E", "Motions 326", "Time 19.56 s", "Run 87 pts", "Best 87 pts",
          "Score 138.1 pts", "Crashes 0", "Speed Fast", "Ended: signal ABRT"}},
    };
    for (const auto& c : cases) {
        const std::array<std::string, show::CLOCK_LINE> lines = show::hosted_panel_lines(c.run);
        for (int line = show::PLACE_LINE; line < show::CLOCK_LINE; ++line)
            EXPECT_EQ(lines[line], c.lines[line]) << c.what << ", line " << line;
    }
}

TEST(ShowPanel, TheMousesWholeName) {
    EXPECT_EQ(show::mouse_label("/home/me/mice/flood", "--fast"), "flood");
    EXPECT_EQ(show::mouse_label("python3", "mice/a_very_long_flood_fill_mouse.py"),
              "a_very_long_flood_fill_mouse.py");
    EXPECT_EQ(show::mouse_label("/usr/bin/python3", "-u"), "python3");
}

namespace {

// The pixels of the panel's heading.
std::vector<std::uint8_t> heading_pixels() {
    std::vector<std::uint8_t> pixels;
    for (int y = 212; y < 232; ++y)
        for (int x = 472; x <= 612; ++x) pixels.push_back(test::pixel_at(x, y));
    return pixels;
}

} // namespace

// A name too long for the panel moves along, a character at a time, and comes round again; a
// name that fits stays where it is.
TEST(ShowPanel, ALongNameMovesAlong) {
    test::boot();
    ASSERT_NE(set_video_mode(MODE_VGA), 0);
    ASSERT_GT(register_fonts("ROMAN.FON"), 0);
    show::Panel panel;
    panel.set_line(show::NAME_LINE, "flood.py");
    const std::vector<std::uint8_t> still = heading_pixels();
    panel.scroll(0);
    panel.scroll(10000);
    EXPECT_EQ(heading_pixels(), still);

    const std::string name = "a_flood_fill_with_diagonals_and_more.py";
    panel.set_line(show::NAME_LINE, name);
    const std::vector<std::uint8_t> first = heading_pixels();
    panel.scroll(0);
    panel.scroll(100); // too soon to move
    EXPECT_EQ(heading_pixels(), first);
    std::vector<std::vector<std::uint8_t>> seen = {first};
    std::int64_t now = 0;
    // Round once: the name and the gap after it, a character a step.
    for (std::size_t step = 0; step < name.size() + 3; ++step) {
        now += 300;
        panel.scroll(now);
        seen.push_back(heading_pixels());
        EXPECT_NE(seen.back(), seen[seen.size() - 2]) << step;
    }
    EXPECT_EQ(seen.back(), first); // back where it began
    unregister_fonts();
}
