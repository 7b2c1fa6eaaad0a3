// The panel of a shown run says what it shows: every figure with its label and unit, where
// the mouse stands and which way it faces, a dash until a run has reached the goal, and how
// the run stands.
#include <gtest/gtest.h>

#include "screens/show_panel.h"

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
