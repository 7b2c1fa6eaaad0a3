// The run phases on the screen, and the keys every phase of a run polls.
#include "screens/run_phases.h"

#include <optional>
#include <string_view>

#include "media/sound.h"
#include "pc/tones.h"
#include "screens/maze_display.h"
#include "ui/keyboard.h"

namespace {

// Plays a stream of steps onto the maze screen with the drawing functions of run_motion.
// ShownSteps::show returns at each change of phase, so that its caller can draw a panel, and must
// be called again to go on. lines_ holds the phase's route pictures and is released on the ways
// out of show.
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
        // read_key must run before extended is tested, and the left operand of && comes first.
        if (read_key(extended) == KEY_SPACE && !extended) break;
    }
    // Wipes the word with the strip's blue.
    set_color(BLUE);
    rectangle(FILL_INTERIOR, 560, 10, 620, 26);
}

// The walls the mouse has seen close every way to the goal.
void impossible_path(std::optional<RoutePictures>& lines) {
    draw_panel(460, 200, 620, 300, RED);
    set_color(YELLOW);
    out_gtext_at(472, 225, "Impossible Path");
    out_gtext_at(500, 255, "To Goal");
    alarm_beeps();
    lines.reset();
    wait_key();
}

} // namespace

// Reads at most one key a call; further keys wait for the next poll.
bool poll_run_keys() {
    if (!key_waiting()) return false;
    int extended = 0;
    const int key = read_key(extended);
    if (extended) return false;
    if (key == KEY_ESC) return true;
    if (key == KEY_SPACE) pause_run();
    return false;
}

std::optional<sim::Phase> ShownSteps::show() {
    // The set-up put off by the last call. next() has not been called since, so step() still gives
    // the enter_phase step with its phase and cell.
    if (entering_) {
        entering_ = false;
        const sim::Step& step = steps_.step();
        lines_ = load_route_pictures();
        // Later phases find the mouse already drawn, and another put would erase it.
        if (step.phase == sim::Phase::exploration) put_mouse(Orientation::north, step.cell);
    }
    while (steps_.next()) {
        const sim::Step& step = steps_.step();
        switch (step.kind) {
        case sim::StepKind::enter_phase:
            lines_.reset();
            entering_ = true;
            return step.phase;
        case sim::StepKind::route_lines:
            // Also needed after an impossible path, which has released the pictures.
            if (!lines_) lines_ = load_route_pictures();
            draw_route_marks(*step.path, step.n, lines_->hline, lines_->vline);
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
            if (poll_run_keys()) {
                // Lets the caller tell Esc from a stream that ended, as both return nothing.
                stopped_ = true;
                lines_.reset();
                return std::nullopt;
            }
            break;
        case sim::StepKind::impossible:
            impossible_path(lines_);
            break;
        }
    }
    lines_.reset();
    return std::nullopt;
}
