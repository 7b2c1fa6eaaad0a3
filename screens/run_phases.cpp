// The run phases on the screen, and the keys every phase of a run polls.
#include "screens/run_phases.h"

#include <string_view>

#include "media/sound.h"
#include "pc/tones.h"
#include "screens/maze_display.h"
#include "ui/keyboard.h"

sim::FastRunTally fast_run_count;

namespace {

constexpr int BLUE = 1;
constexpr int RED = 4;
constexpr int YELLOW = 14;

// Until an ordinary Space; every other key is read and dropped, Esc included.
void pause_run() {
    set_color(YELLOW);
    out_gtext_at(560, 10, "Paused");
    pc::tone(300, 75);
    pc::tone(600, 75);
    for (;;) {
        if (!key_waiting()) continue;
        int extended = 0;
        if (read_key(extended) == KEY_SPACE && !extended) break;
    }
    set_color(BLUE);
    rectangle(FILL_INTERIOR, 560, 10, 620, 26);
}

// The walls the mouse has seen close every way to the goal.
void impossible_path(RoutePictures& lines) {
    draw_panel(460, 200, 620, 300, RED);
    set_color(YELLOW);
    out_gtext_at(472, 225, "Impossible Path");
    out_gtext_at(500, 255, "To Goal");
    alarm_beeps();
    lines = RoutePictures{};
    wait_key();
}

// Shows the phase's steps as they come: false when Esc stopped it at a poll.
bool replay(sim::Steps& steps, RoutePictures& lines) {
    while (steps.next()) {
        const sim::Step& step = steps.step();
        switch (step.kind) {
        case sim::StepKind::route_lines:
            draw_route_marks(*step.path, step.n, lines.hline, lines.vline);
            break;
        case sim::StepKind::leave_cell:
            mark_visited_cell(step.cell);
            break;
        case sim::StepKind::move:
            show_move(step.move);
            break;
        case sim::StepKind::wait:
            paced_delay(step.delay_ms);
            break;
        case sim::StepKind::poll:
            if (poll_run_keys()) return false;
            break;
        case sim::StepKind::impossible:
            impossible_path(lines);
            break;
        }
    }
    return true;
}

} // namespace

bool poll_run_keys() {
    if (!key_waiting()) return false;
    int extended = 0;
    const int key = read_key(extended);
    if (extended) return false;
    if (key == KEY_ESC) return true;
    if (key == KEY_SPACE) pause_run();
    return false;
}

Cell explore() {
    RoutePictures lines = load_route_pictures();
    sim::Steps steps = sim::explore(run_planner(), mouse_speed);
    put_mouse(Orientation::north, START_CELL);
    if (!replay(steps, lines)) return sim::RUN_ABORTED;
    return static_cast<Cell>(steps.result());
}

Cell find_optimum_path(Cell cell, sim::FoundPath* found) {
    RoutePictures lines = load_route_pictures();
    sim::Steps steps = sim::find_optimum_path(run_planner(), cell, mouse_speed, found);
    if (!replay(steps, lines)) return 0;
    return static_cast<Cell>(steps.result());
}

Cell return_to_start(Cell cell) {
    RoutePictures lines = load_route_pictures();
    sim::Steps steps = sim::return_to_start(run_planner(), cell, mouse_speed);
    if (!replay(steps, lines)) return 0;
    return static_cast<Cell>(steps.result());
}

void fast_run(int trips) {
    RoutePictures lines = load_route_pictures();
    sim::Steps steps = sim::fast_run(run_planner(), mouse_speed, trips, &fast_run_count);
    replay(steps, lines);
}
