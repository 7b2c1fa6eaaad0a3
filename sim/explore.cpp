// The exploration run and the keys every phase of a run polls.
#include "sim/explore.h"

#include "maze/maze_display.h"
#include "media/sound.h"
#include "ui/keyboard.h"

namespace {

constexpr int BLUE = 1;
constexpr int RED = 4;
constexpr int YELLOW = 14;
constexpr std::int16_t LAST_INDEX = 255;

const picture& line_for(std::uint8_t heading, const route_pictures& lines) {
    return heading == HEADING_EAST || heading == HEADING_WEST ? lines.hline : lines.vline;
}

void text_at(int x, int y, std::string_view text) {
    move_to(x, y);
    out_gtext(text);
}

// Until an ordinary Space; every other key is read and dropped, Esc included.
void pause_run() {
    if (mouse_display()) {
        set_color(YELLOW);
        text_at(560, 10, "Paused");
    }
    tone(300, 75);
    tone(600, 75);
    for (;;) {
        if (!key_waiting()) continue;
        int extended = 0;
        if (read_key(extended) == KEY_SPACE && !extended) break;
    }
    if (mouse_display()) {
        set_color(BLUE);
        rectangle(FILL_INTERIOR, 560, 10, 620, 26);
    }
}

// The walls the mouse has seen close every way to the goal.
std::uint8_t impossible_path(route_pictures& lines) {
    if (mouse_display()) {
        draw_panel(460, 200, 620, 300, RED);
        set_color(YELLOW);
        text_at(472, 225, "Impossible Path");
        text_at(500, 255, "To Goal");
    }
    catch_up_delays();
    alarm_beeps();
    lines = route_pictures{};
    // Nobody can read the message with the display off, so nothing waits for it then.
    if (mouse_display()) wait_key();
    return RUN_ABORTED;
}

} // namespace

bool poll_run_keys() {
    catch_up_delays();
    if (!key_waiting()) return false;
    int extended = 0;
    const int key = read_key(extended);
    if (extended) return false;
    if (key == KEY_ESC) return true;
    if (key == KEY_SPACE) pause_run();
    return false;
}

std::int16_t trace_marked_route(route& path, std::uint8_t far_cell, std::uint8_t near_cell,
                                const route_pictures& lines) {
    std::uint8_t w = far_cell;
    std::int16_t i = 0;
    for (;;) {
        path[i] = w;
        // A chain that never meets the near cell could only come from stale entries.
        if (w == near_cell || i == LAST_INDEX) return i;
        draw_step_mark(w, entry_heading[w], line_for(entry_heading[w], lines));
        w = predecessor[w];
        ++i;
    }
}

void erase_marked_route(std::uint8_t far_cell, std::uint8_t near_cell,
                        const route_pictures& lines) {
    std::uint8_t w = far_cell;
    for (std::int16_t i = 0; w != near_cell && i < LAST_INDEX; ++i) {
        draw_step_mark(w, entry_heading[w], line_for(entry_heading[w], lines));
        w = predecessor[w];
    }
}

std::int16_t walk_route(const route& path, std::int16_t i) {
    while (i > 0) {
        mark_visited_cell(path[i]);
        if (move_mouse(path[i], path[i - 1]) == 0) break;
        sense_cell(path[i - 1]);
        --i;
    }
    return i;
}

std::uint8_t explore() {
    const settled_delays settle;
    route_pictures lines = load_route_pictures();
    std::uint8_t cell = START_CELL, heading = HEADING_NORTH;
    entry_heading[START_CELL] = HEADING_NORTH;
    put_mouse(0, START_CELL);
    sense_cell(START_CELL);
    route path{};
    for (;;) {
        fill_costs(cell, heading);
        if (!goal_reachable()) return impossible_path(lines);
        const std::uint8_t goal = pick_goal();
        std::int16_t i = trace_marked_route(path, goal, cell, lines);
        // Keys count once per pass, before the walk; the lines stay after Esc.
        if (poll_run_keys()) return RUN_ABORTED;
        i = walk_route(path, i);
        erase_marked_route(goal, cell, lines);
        if (i == 0) return goal;
        // A wall learnt on the way closes the next step: plan again from here.
        cell = path[i];
        heading = entry_heading[cell];
    }
}
