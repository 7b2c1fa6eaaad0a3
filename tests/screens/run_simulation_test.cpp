// Simulation runs on the whole program: every phase of a run on a sample maze under its
// panel, back to the desktop after Esc, and the running speed kept from run to run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "media/sound.h"
#include "screens/maze_display.h"
#include "shell/session.h"
#include "ui/graphics.h"

namespace {

namespace fs = std::filesystem;
using session::FINISH;
using session::START;

constexpr const char* SAMPLE_MAZE = "CLASSIC.MAZ";

using session::Folder;
using session::folder_with;

// The keys of one run from the menu bar: the chooser, a refused key (its bell marks the
// time), the maze and the key that starts the mouse.
std::string run_keys(const Folder& f) {
    return " Right Enter 1" + f.pick + " Tab Enter x";
}

struct Tone {
    int start_ms = 0;
    std::string sound; // "FREQUENCY DURATION", or "bell"
};

std::vector<Tone> tones_of(const session::Run& r) {
    std::vector<Tone> out;
    for (const std::string& line : r.tones) {
        std::istringstream in(line);
        Tone t;
        std::string frequency, duration;
        in >> t.start_ms >> frequency >> duration;
        t.sound = frequency == "bell" ? frequency : frequency + " " + duration;
        out.push_back(t);
    }
    return out;
}

// The start of the first sound after each bell that is none of the given ones.
std::vector<int> after_each_bell(const std::vector<Tone>& tones,
                                 const std::vector<std::string>& skipped = {}) {
    std::vector<int> out;
    bool waiting = false;
    int bell = 0;
    for (const Tone& t : tones) {
        if (t.sound == "bell") {
            waiting = true;
            bell = t.start_ms;
        } else if (waiting && std::find(skipped.begin(), skipped.end(), t.sound) == skipped.end()) {
            out.push_back(t.start_ms - bell);
            waiting = false;
        }
    }
    return out;
}

// GOAL.MUS as the tone log shows it (rests sound nothing).
std::vector<std::string> goal_melody() {
    std::vector<std::string> notes;
    std::ifstream in(test::run_dir() + "/GOAL.MUS");
    for (std::string token, duration; in >> token >> duration;) {
        const int hz = note_frequency(token);
        if (hz > 0)
            notes.push_back(std::to_string(session::heard_hz(hz)) + " " +
                            std::to_string(std::max(75, std::stoi(duration))));
    }
    return notes;
}

// The phase panel as each state of a run shows it, drawn here from its texts and places.
enum Panel { EXPLORATION, OPTIMUM, RETURN, FAST_RUN, PANELS };
constexpr int X1 = 460, Y1 = 200, X2 = 620, Y2 = 300;
using Region = std::vector<std::uint32_t>;

Region region_of(const shot::Image& image) {
    Region r;
    if (image.width != 640 || image.height != 480) return r;
    for (int y = Y1; y <= Y2; ++y)
        for (int x = X1; x <= X2; ++x) r.push_back(image.rgb[y * 640 + x]);
    return r;
}

void text(int x, int y, const char* s) {
    move_to(x, y);
    out_gtext(s);
}

std::array<Region, PANELS> reference_panels() {
    std::array<Region, PANELS> panels;
    test::boot();
    for (int p = 0; p < PANELS; ++p) {
        set_video_mode(MODE_VGA);
        EXPECT_GT(register_fonts("ROMAN.FON"), 0);
        set_font("t'roman' h16 w10");
        draw_panel(460, 200, 620, 300, 4);
        set_color(14);
        if (p == EXPLORATION || p == OPTIMUM) {
            text(480, 220, "Exploration");
            move_to(480, 240);
            line_to(580, 240);
            text(480, 250, "Searching");
            text(480, 270, "Goal");
        }
        if (p == OPTIMUM) {
            set_color(4);
            rectangle(FILL_INTERIOR, 480, 270, 600, 290);
            set_color(14);
            text(480, 270, "Optimum Path");
        }
        if (p == RETURN) {
            text(480, 220, "Optimum Path");
            text(480, 245, "Found At Last");
            text(475, 270, "Return to Start");
        }
        if (p == FAST_RUN) text(500, 245, "Fast Run");
        unregister_fonts();
        for (int y = Y1; y <= Y2; ++y)
            for (int x = X1; x <= X2; ++x) panels[p].push_back(shot::rgb(test::pixel_at(x, y)));
    }
    return panels;
}

TEST(RunSimulation, EveryPhaseInOrderOnASampleMazeThenEscBackToTheDesktop) {
    const Folder f = folder_with(fs::path(test::run_dir()) / "MAZ" / SAMPLE_MAZE, SAMPLE_MAZE);
    // Fast speed; the run pauses at its first key poll, which the exploration makes
    // before the mouse walks.
    const std::string prefix =
        START + " cells:desk.txt Right Enter 2 3" + run_keys(f) + " Space screen:s0.png Space";
    const std::string suffix = " Esc cells:back.txt " + FINISH;

    // A first run finds when the goal melody starts; on the virtual clock a run takes the
    // same time every time. The pause's two beeps come first.
    const session::Run first = session::run(prefix + " wait:60000" + suffix, {}, f.dir);
    ASSERT_EQ(first.exit_code, 0) << first.err;
    const std::vector<Tone> tones = tones_of(first);
    const std::vector<int> pause = after_each_bell(tones);
    const std::vector<int> goal = after_each_bell(tones, {"300 75", "600 75"});
    ASSERT_EQ(goal.size(), 1u);
    ASSERT_GT(goal[0], pause[0] + 1000) << "no goal melody";

    // The melody is GOAL.MUS once through; the next tone is the "Exit Program" question's.
    const auto bell =
        std::find_if(tones.begin(), tones.end(), [](const Tone& t) { return t.sound == "bell"; });
    std::vector<std::string> heard;
    for (auto t = bell; t != tones.end(); ++t)
        if (t->start_ms >= bell->start_ms + goal[0]) heard.push_back(t->sound);
    std::vector<std::string> expected = goal_melody();
    ASSERT_FALSE(expected.empty());
    expected.push_back("300 75");
    heard.resize(std::min(heard.size(), expected.size()));
    EXPECT_EQ(heard, expected);

    // Again, now with a Space during the melody: it ends the melody, and the optimum path's
    // first poll pauses the run. Every later poll pauses it again, so each snapshot shows
    // the panel of one poll after another, into the fast run.
    const int resume = pause[0] + 150; // the two 75 ms beeps, then the Space that resumes
    std::string keys =
        prefix + " wait:" + std::to_string(goal[0] - resume + 50) + " Space screen:s1.png Space";
    constexpr int POLLS = 12;
    for (int k = 2; k < POLLS; ++k) keys += " Space screen:s" + std::to_string(k) + ".png Space";
    const session::Run r = session::run(keys + suffix, {}, f.dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;

    const std::array<Region, PANELS> panels = reference_panels();
    std::vector<int> seen; // the panels in the order they showed
    for (int k = 0; k < POLLS; ++k) {
        const Region shown = region_of(r.screen(test::join("s", std::to_string(k), ".png")));
        int which = -1;
        for (int p = 0; p < PANELS; ++p)
            if (shown == panels[p]) which = p;
        ASSERT_NE(which, -1) << "no phase panel at poll " << k;
        if (seen.empty() || seen.back() != which) seen.push_back(which);
    }
    EXPECT_EQ(seen, (std::vector<int>{EXPLORATION, OPTIMUM, RETURN, FAST_RUN}));
    // Esc in the fast run: text mode again and the desktop as it was.
    EXPECT_EQ(r.cells("back.txt"), r.cells("desk.txt"));
}

TEST(RunSimulation, SpeedMenuSetsTheSlideFramesOfEveryLaterRun) {
    // The empty maze: one planning pass of 14 steps, north to row 7 and east to the goal.
    const Folder f = folder_with(fs::path(test::run_dir()) / "NEWMAZE.DAT", "EMPTY.MAZ");
    const std::string run = run_keys(f) + " wait:30000 Esc";
    const std::string keys = START + run +                                     // 5 at start
                             " Right Enter 2 1" + run +                        // slow: 1
                             " Right Enter 2 3" + run +                        // fast: 25
                             " Right Enter 2 Esc" + run +                      // Esc keeps 25
                             " Right Enter 2 Down Enter" + run + " " + FINISH; // medium: 5
    const session::Run r = session::run(keys, {}, f.dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // From the chooser to the goal melody, in each run.
    const std::vector<int> d = after_each_bell(tones_of(r));
    ASSERT_EQ(d.size(), 5u);
    // Only the slide frames per step change: 25 / speed + 1 frames of 10 ms, so 26, 6
    // and 2 at speeds 1, 5 and 25, over 14 steps.
    EXPECT_EQ(d[4], d[0]);
    EXPECT_EQ(d[3], d[2]);
    EXPECT_EQ(d[1] - d[0], 14 * (26 - 6) * 10);
    EXPECT_EQ(d[0] - d[2], 14 * (6 - 2) * 10);
}

} // namespace
