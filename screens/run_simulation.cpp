// The run sequence: each phase is entered only when the one before ended normally, and
// every way out releases the fonts and mouse pictures and sets text mode 3 again.
#include "screens/run_simulation.h"

#include <array>
#include <optional>
#include <string_view>

#include "maze/maze.h"
#include "media/sound.h"
#include "screens/current_maze.h"
#include "screens/maze_commands.h"
#include "screens/maze_display.h"
#include "screens/run_motion.h"
#include "screens/run_phases.h"
#include "sim/pace.h"
#include "sim/run.h"
#include "ui/fatal.h"
#include "ui/graphics.h"
#include "ui/menu.h"
#include "ui/text_window.h"

namespace {

constexpr int PANEL_COLOUR = 4; // red
constexpr int TEXT_COLOUR = 14; // yellow

constexpr std::array<std::string_view, 3> SPEED_ITEMS = {"1 Slow Speed", "2 Medium Speed",
                                                         "3 Fast Speed"};

// Every panel after the first covers the one before.
void phase_panel() {
    draw_panel(460, 200, 620, 300, PANEL_COLOUR);
    set_color(TEXT_COLOUR);
}

void draw_status_strip() {
    set_color(1);
    rectangle(FILL_INTERIOR, 20, 10, 260, 26); // over "Press Any Key to Continue"
    move_to(20, 10);
    set_color(TEXT_COLOUR);
    out_gtext("<Esc> to Quit or <Space Bar> to Pause/Resume");
}

void exploration_panel() {
    phase_panel();
    out_gtext_at(480, 220, "Exploration");
    move_to(480, 240);
    line_to(580, 240);
    out_gtext_at(480, 250, "Searching");
    out_gtext_at(480, 270, "Goal");
}

void goal_reached() {
    set_color(PANEL_COLOUR);
    rectangle(FILL_INTERIOR, 480, 270, 600, 290);
    set_color(TEXT_COLOUR);
    out_gtext_at(480, 270, "Optimum Path");
}

void return_panel() {
    phase_panel();
    out_gtext_at(480, 220, "Optimum Path");
    out_gtext_at(480, 245, "Found At Last");
    out_gtext_at(475, 270, "Return to Start");
}

void fast_run_panel() {
    phase_panel();
    out_gtext_at(500, 245, "Fast Run");
}

// The panel of each phase as the run enters it.
void enter_phase(sim::Phase phase) {
    switch (phase) {
    case sim::Phase::exploration:
        exploration_panel();
        break;
    case sim::Phase::optimum_path:
        play_melody("GOAL.MUS", 1); // a key ends it early and is left for the next poll
        goal_reached();
        break;
    case sim::Phase::return_to_start:
        return_panel();
        break;
    case sim::Phase::fast_run:
        fast_run_panel(); // the fast run: only Esc ends it
        break;
    }
}

} // namespace

void run_simulation() {
    Maze known{}; // what the mouse knows at the start
    load_maze_data("newmaze.dat", known, "Error : Can't open file NEWMAZE.DAT !!!");
    if (load_maze() == 0) return;
    load_mouse_pictures();
    if (register_fonts("ROMAN.FON") <= 0) fatal_stop("Error : Can't register fonts !!!");
    set_font("t'roman' h16 w10");
    draw_status_strip();
    sim::Run run(run_planner(), known, mouse_speed);
    ShownSteps shown(run);
    while (const std::optional<sim::Phase> phase = shown.show()) enter_phase(*phase);
    if (shown.stopped()) run.stop();
    unregister_fonts();
    free_mouse_pictures();
    if (set_video_mode(MODE_TEXT) == 0) fatal_stop("Can't set video mode !!!");
}

void choose_speed() {
    open_window(12, 53, 16, 70, FRAME_SINGLE, 1, 14, 15, "");
    put_char(12, 53, 195); // ├ on the Simulate pull-down's right side
    list_items(13, 55, MENU_ITEM_COLOUR, 1, 3, SPEED_ITEMS);
    const int choice = item_number(pull_down(SPEED_ITEMS, '1', '3', 13, 55, 1));
    if (choice >= 1 && choice <= 3) mouse_speed = sim::SPEEDS[choice - 1];
}
