// Mouse motion on the screen: the turning frames, the slide, route lines and visited squares.
#include "screens/run_motion.h"

#include <cstdio>

#include "maze/maze.h"
#include "media/picture.h"
#include "pc/tones.h"
#include "screens/current_maze.h"
#include "sim/pace.h"

// Animates the mouse and the route lines by exclusive-or, so putting a picture a second time in
// the same place restores what was under it. Between moves the mouse stays drawn in its cell:
// show_move first erases it there, runs the turn and slide frames, and leaves it drawn in the next
// cell. The pictures must be loaded before that. Frame delays go through paced_delay, which tells
// the pace observer, adds to paced_ms and then waits.
std::array<Picture, 12> mouse_pictures;
std::int16_t mouse_speed = sim::MEDIUM_SPEED;
std::int64_t paced_ms = 0;

namespace {

using sim::CELL_PITCH;
constexpr int LIGHT_RED = 12;

MoveObserver on_move = nullptr;
PaceObserver on_pace = nullptr;

void put_picture(int x, int y, const Picture& image) {
    put_image(x, y, image, ACTION_XOR);
}

} // namespace

sim::Planner& run_planner() {
    // Built at the first call and shared by all later ones, so what it holds carries over between
    // callers.
    static sim::Planner planner(current_maze);
    return planner;
}

void load_mouse_pictures() {
    for (int k = 0; k < 12; ++k) {
        char name[16];
        // The number in the name is in degrees: k = 3 loads mouse90.pic.
        std::snprintf(name, sizeof name, "mouse%d.pic", degrees(orientation_of_twelfths(k)));
        mouse_pictures[k] = load_picture(name);
    }
}

void free_mouse_pictures() {
    // The empty temporary takes over the picture's contents and is destroyed with them at the end
    // of the statement.
    for (int k = 11; k >= 0; --k) Picture().swap(mouse_pictures[k]);
}

void paced_delay(std::int32_t milliseconds) {
    // The observer runs before the addition, so it sees paced_ms without this delay.
    if (on_pace) on_pace(milliseconds);
    paced_ms += milliseconds;
    pc::delay_ms(milliseconds);
}

void set_move_observer(MoveObserver observer) {
    on_move = observer;
}

void set_pace_observer(PaceObserver observer) {
    on_pace = observer;
}

RoutePictures load_route_pictures() {
    RoutePictures lines;
    lines.vline = load_picture("vline.pic");
    lines.hline = load_picture("hline.pic");
    return lines;
}

int mouse_x(Cell cell) {
    return CELL_PITCH * cell_x(cell) + 24;
}

int mouse_y(Cell cell) {
    // Row 0 is at the bottom, and each row further north lies one pitch higher on the screen.
    return 411 - CELL_PITCH * cell_y(cell);
}

void put_mouse(Orientation orientation, Cell cell) {
    put_picture(mouse_x(cell), mouse_y(cell), mouse_pictures[twelfths(orientation)]);
}

// move.facing must be the picture now on the screen, or the exclusive-or would leave both showing.
// Without a facing nothing is erased.
void show_move(const sim::Move& move) {
    // The turn erases the mouse as it stands, then shows its frames in groups of three.
    if (move.facing) put_mouse(*move.facing, move.from);
    for (int i = 0; i + 2 < move.turn_frames; i += sim::QUARTER_TURN_FRAMES)
        show_turn_frames(move.turn[i], move.turn[i + 1], move.turn[i + 2], move.from);
    const Picture& image = mouse_pictures[twelfths(orientation_of(move.side))];
    const int x = mouse_x(move.from), y = mouse_y(move.from);
    const int dx = step_x(move.side), dy = -step_y(move.side); // screen y grows southward
    // Each frame is put, held and erased, so no mouse is on the screen when the loop ends. The put
    // after it lands on the exact place in move.to, wherever the last frame stood.
    for (int frame = 0; frame < move.slide_frames; ++frame) {
        const int s = frame * move.speed;
        put_picture(x + dx * s, y + dy * s, image);
        paced_delay(sim::SLIDE_FRAME_MS);
        put_picture(x + dx * s, y + dy * s, image);
    }
    put_picture(mouse_x(move.to), mouse_y(move.to), image);
    if (on_move) on_move(move.from, move.to);
}

void show_turn_frames(Orientation k1, Orientation k2, Orientation k3, Cell cell) {
    // Leaves no mouse behind; the caller puts the next picture.
    for (Orientation k : {k1, k2, k3}) {
        put_mouse(k, cell);
        paced_delay(sim::TURN_FRAME_MS);
        put_mouse(k, cell);
    }
}

// The line lies towards the side the mouse came in by: a step north is drawn at 428, lower on the
// screen than the 401 of a step south.
void draw_step_mark(Cell cell, Heading heading, const Picture& image) {
    const int x = CELL_PITCH * cell_x(cell), y = CELL_PITCH * cell_y(cell);
    switch (heading) {
    case Heading::north:
        put_picture(x + 39, 428 - y, image);
        break;
    case Heading::east:
        put_picture(x + 14, 426 - y, image);
        break;
    case Heading::south:
        put_picture(x + 39, 401 - y, image);
        break;
    case Heading::west:
        put_picture(x + 41, 426 - y, image);
        break;
    default:
        break;
    }
}

void draw_route_marks(const sim::Route& path, std::int16_t n, const Picture& hline,
                      const Picture& vline) {
    // The loop reads path[i + 1], so this cap keeps the highest index at 255.
    if (n > 255) n = 255;
    for (std::int16_t i = 0; i < n; ++i) {
        // The heading follows from the difference of the two cells.
        switch (int{path[i]} - int{path[i + 1]}) {
        // Cells are numbered up the columns, 16 to a column: from cell 17, north is 18 and east is
        // 33.
        case 1:
            draw_step_mark(path[i], Heading::north, vline);
            break;
        case 16:
            draw_step_mark(path[i], Heading::east, hline);
            break;
        case -1:
            draw_step_mark(path[i], Heading::south, vline);
            break;
        case -16:
            draw_step_mark(path[i], Heading::west, hline);
            break;
        default:
            break;
        }
    }
}

void mark_visited_cell(Cell cell) {
    if (cell == START_CELL || is_goal_cell(cell)) return;
    // The square spans 7 pixels each way around (x + 40, 427 - y).
    const int x = CELL_PITCH * cell_x(cell), y = CELL_PITCH * cell_y(cell);
    set_color(LIGHT_RED);
    rectangle(FILL_OUTLINE, x + 37, 424 - y, x + 43, 430 - y);
}
