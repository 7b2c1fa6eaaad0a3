// Mouse profiles: the built-in ones, profile files and their faults by line, the cell size
// and the default profile by the maze's size.
#include <gtest/gtest.h>

#include <fstream>

#include "sim/mouse_profile.h"
#include "support/test_support.h"

namespace {

// The half-size mouse's figures as a file, in another order, with comments and blank lines.
const char* const HALF_FILE = R"(# a half-size mouse
name = my half

cell_mm = 90
straight_accel = 4200
straight_speed = 1500
diagonal_accel = 3600
diagonal_speed = 1200
search_speed = 300
search_turn_ms = 287
search_turn_speed = 266
spin90_ms = 200
spin180_ms = 290
turn45_ms = 257
turn45_speed = 412
turn90_ms = 375    # the fast 90
turn90_speed = 422
turn135_ms = 465
turn135_speed = 354
turn180_ms = 563
turn180_speed = 412
diagonal90_ms = 388
diagonal90_speed = 290
)";

// Leaves out the name, which differs between a file's profile and the built-in one, so a caller
// checks it separately. The checks are EXPECTs, so one run shows every figure that differs.
void expect_same_figures(const sim::MouseProfile& a, const sim::MouseProfile& b) {
    EXPECT_EQ(a.cell_mm, b.cell_mm);
    EXPECT_EQ(a.search_speed, b.search_speed);
    EXPECT_EQ(a.search_turn.ms, b.search_turn.ms);
    EXPECT_EQ(a.search_turn.speed, b.search_turn.speed);
    EXPECT_EQ(a.spin90_ms, b.spin90_ms);
    EXPECT_EQ(a.spin180_ms, b.spin180_ms);
    EXPECT_EQ(a.straight.accel, b.straight.accel);
    EXPECT_EQ(a.straight.speed, b.straight.speed);
    EXPECT_EQ(a.diagonal.accel, b.diagonal.accel);
    EXPECT_EQ(a.diagonal.speed, b.diagonal.speed);
    // The turns are compared by index, and the message gives the index because all turns fail on
    // the same source lines.
    for (int t = 0; t < sim::SMOOTH_TURNS; ++t) {
        EXPECT_EQ(a.turns[t].ms, b.turns[t].ms) << "turn " << t;
        EXPECT_EQ(a.turns[t].speed, b.turns[t].speed) << "turn " << t;
    }
}

// The file's own name line wins over the name passed in: "my half", not "fallback".
TEST(MouseProfile, AFileGivesEveryFigure) {
    const sim::ProfileRead read = sim::parse_profile(HALF_FILE, "fallback");
    // An ASSERT, since the lines below dereference the profile. On failure it prints the parser's
    // message.
    ASSERT_TRUE(read.profile) << read.error;
    EXPECT_EQ(read.profile->name, "my half");
    expect_same_figures(*read.profile, *sim::builtin_profile("half"));
}

TEST(MouseProfile, BadLinesAreNamedByNumber) {
    struct Case {
        const char* change; // replaces the line "turn90_speed = 422" (line 17)
        const char* error;
    };
    // A value must be a number to its end, so "422 mm/s" fails, and it must be finite and above
    // zero. A repeated figure is an error even with the same value, and is reported ahead of the
    // turn90_speed now missing. A missing figure has no line to name, so its message carries no
    // number.
    const Case cases[] = {
        {"turn90_speed 422", "line 17: expected name = value"},
        {"turn90_speed = fast", "line 17: turn90_speed: not a positive number: 'fast'"},
        {"turn90_speed = 422 mm/s", "line 17: turn90_speed: not a positive number: '422 mm/s'"},
        {"turn90_speed = -422", "line 17: turn90_speed: not a positive number: '-422'"},
        {"turn90_speed = 0", "line 17: turn90_speed: not a positive number: '0'"},
        {"turn90_speed = inf", "line 17: turn90_speed: not a positive number: 'inf'"},
        {"turn90_speed =", "line 17: turn90_speed: not a positive number: ''"},
        {"turn_90_speed = 422", "line 17: unknown figure 'turn_90_speed'"},
        {"turn45_ms = 257", "line 17: turn45_ms given twice (first on line 14)"},
        {"name = again", "line 17: name given twice"},
        {"", "missing turn90_speed"},
    };
    for (const Case& c : cases) {
        std::string text = HALF_FILE;
        const std::string line = "turn90_speed = 422";
        // The newline stays in place, so later lines keep their numbers. The line must match
        // HALF_FILE exactly: if find fails, replace throws std::out_of_range.
        text.replace(text.find(line), line.size(), c.change);
        const sim::ProfileRead read = sim::parse_profile(text, "x");
        EXPECT_FALSE(read.profile) << c.change;
        // The message holds only the line and the fault. The name "x" is not in it; find_profile
        // puts the path in front.
        EXPECT_EQ(read.error, c.error) << c.change;
    }
}

TEST(MouseProfile, TheCellSizeComesFromTheMazeUnlessSet) {
    std::string text = HALF_FILE;
    // The 13 characters are the 12 of "cell_mm = 90" and its newline. Unlike the other figures
    // removed here, cell_mm may be absent and the file still parses.
    text.erase(text.find("cell_mm = 90\n"), 13);
    const sim::ProfileRead read = sim::parse_profile(text, "x");
    ASSERT_TRUE(read.profile) << read.error;
    EXPECT_EQ(sim::cell_length_mm(*read.profile, 16, 16), 180);
    EXPECT_EQ(sim::cell_length_mm(*read.profile, 5, 5), 180);
    EXPECT_EQ(sim::cell_length_mm(*read.profile, 32, 32), 90);
    // One side above 16 is enough for the 90 mm cell: the width here is still 16.
    EXPECT_EQ(sim::cell_length_mm(*read.profile, 16, 21), 90);
    // A size set in the profile wins over the maze: 90 stays on 16 x 16, and 180 on 32 x 32.
    EXPECT_EQ(sim::cell_length_mm(*sim::builtin_profile("half"), 16, 16), 90);
    EXPECT_EQ(sim::cell_length_mm(*sim::builtin_profile("classic"), 32, 32), 180);
}

TEST(MouseProfile, TheDefaultGoesByTheMazeSize) {
    // The cases sit on both sides of the limit: 16 x 16 is still classic, while 17 in either
    // direction or more gives half, whichever side is the longer.
    const struct {
        int width, height;
        const char* name;
    } cases[] = {{16, 16, "classic"},
                 {5, 5, "classic"},
                 {17, 16, "half"},
                 {16, 32, "half"},
                 {32, 32, "half"}};
    for (const auto& c : cases)
        EXPECT_EQ(sim::default_profile(c.width, c.height).name, c.name)
            << c.width << " x " << c.height;
}

TEST(MouseProfile, FoundByNameOrFile) {
    EXPECT_EQ(sim::find_profile("classic").profile->name, "classic");
    const std::string dir = test::temp_dir();
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // find_profile reads it.
    std::ofstream(dir + "/quick.profile") << HALF_FILE;
    std::ofstream(dir + "/broken.profile") << "name = broken\nspeed = 3\n";
    const sim::ProfileRead quick = sim::find_profile(dir + "/quick.profile");
    ASSERT_TRUE(quick.profile) << quick.error;
    EXPECT_EQ(quick.profile->name, "my half");
    EXPECT_EQ(sim::find_profile(dir + "/broken.profile").error,
              dir + "/broken.profile: line 2: unknown figure 'speed'");
    EXPECT_EQ(sim::find_profile("fast").error, "fast: no such profile (classic, half) or file");
    // A directory exists as a path but must not pass for a profile file.
    EXPECT_FALSE(sim::find_profile(dir).profile);
}

} // namespace
