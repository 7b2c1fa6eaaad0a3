// Mouse motion: the turning-frame table, the slide, route lines and visited squares.
#include "sim/motion.h"

#include <cstdio>

#include "maze/maze.h"
#include "media/picture.h"
#include "media/sound.h"

// Animates the mouse over cells numbered 16 * column + row, putting each picture by exclusive-or
// so that an identical second put removes it. move_mouse tests a step against mouse_map, has
// turn_mouse erase the standing mouse and show the turn, then slides the picture and leaves it in
// the new cell. The mouse must therefore already be drawn in the cell it leaves, and entry_heading
// must be set for both cells beforehand. Frame times pass through paced_delay, which waits at once
// or, with the display off, adds to a debt that catch_up_delays settles.
std::array<picture, 12> mouse_pictures;
std::int16_t mouse_speed = 5;
std::int64_t paced_ms = 0;

namespace {

constexpr int CELL_PITCH = 25;
constexpr int SLIDE_FRAME_MS = 10;
constexpr int TURN_FRAME_MS = 20;
constexpr int LIGHT_RED = 12;

bool display_on = true;
std::int32_t owed_ms = 0; // paced delays not yet waited for (display off)
move_observer on_move = nullptr;
pace_observer on_pace = nullptr;

// 0 north, 1 east, 2 south, 3 west; -1 for anything that is no heading code.
int heading_index(std::uint8_t heading) {
    switch (heading) {
    case HEADING_NORTH:
        return 0;
    case HEADING_EAST:
        return 1;
    case HEADING_SOUTH:
        return 2;
    case HEADING_WEST:
        return 3;
    default:
        return -1;
    }
}

// The picture of a heading: 0, 3, 6 or 9.
int heading_picture(std::uint8_t heading) {
    // A code that is no heading gives -3, so the result may index mouse_pictures only for a real
    // heading.
    return 3 * heading_index(heading);
}

// Turning frames from one heading to another, in groups of three; -1 ends a row. Half
// turns go clockwise from north and south, through south from east and west.
constexpr int NO_FRAME = -1;
using turn_frames = std::array<int, 6>;
// The row is the old heading, the column the new one. The end picture is left out because the
// slide shows it next: north to west lists 0, 11, 10 and the slide starts with 9. The -1 is needed
// because the unfilled entries are 0, itself a valid frame.
constexpr std::array<std::array<turn_frames, 4>, 4> TURN_TABLE = {{
    {{{NO_FRAME}, {0, 1, 2, NO_FRAME}, {0, 1, 2, 3, 4, 5}, {0, 11, 10, NO_FRAME}}}, // from north
    {{{3, 2, 1, NO_FRAME}, {NO_FRAME}, {3, 4, 5, NO_FRAME}, {3, 4, 5, 6, 7, 8}}},   // from east
    {{{6, 7, 8, 9, 10, 11}, {6, 5, 4, NO_FRAME}, {NO_FRAME}, {6, 7, 8, NO_FRAME}}}, // from south
    {{{9, 10, 11, NO_FRAME}, {9, 8, 7, 6, 5, 4}, {9, 8, 7, NO_FRAME}, {NO_FRAME}}}, // from west
}};

// Both puts of a pair must see the same display_on, or the picture stays behind or appears at the
// erase.
void put_picture(int x, int y, const picture& image) {
    if (display_on) put_image(x, y, image, ACTION_XOR);
}

} // namespace

void load_mouse_pictures() {
    for (int k = 0; k < 12; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "mouse%d.pic", 30 * k);
        mouse_pictures[k] = load_picture(name);
    }
}

void free_mouse_pictures() {
    // The temporary takes over the loaded picture and releases it at the end of the statement,
    // leaving an empty one in the array.
    for (int k = 11; k >= 0; --k) picture().swap(mouse_pictures[k]);
}

void set_mouse_display(bool on) {
    // Settled before the switch, so no time owed from a run with the display off lingers once
    // drawing resumes.
    catch_up_delays();
    display_on = on;
}

bool mouse_display() {
    return display_on;
}

void paced_delay(std::int32_t milliseconds) {
    // The observer runs before the addition, so it reads paced_ms without the current delay.
    if (on_pace) on_pace(milliseconds);
    paced_ms += milliseconds;
    if (display_on)
        delay_ms(milliseconds);
    else
        owed_ms += milliseconds;
}

void catch_up_delays() {
    const std::int32_t milliseconds = owed_ms;
    owed_ms = 0;
    delay_ms(milliseconds);
}

void set_move_observer(move_observer observer) {
    on_move = observer;
}

void set_pace_observer(pace_observer observer) {
    on_pace = observer;
}

route_pictures load_route_pictures() {
    route_pictures lines;
    if (!display_on) return lines;
    lines.vline = load_picture("vline.pic");
    lines.hline = load_picture("hline.pic");
    return lines;
}

int mouse_x(std::uint8_t cell) {
    return CELL_PITCH * (cell / 16) + 24;
}

// Row 0 is at the bottom, so y falls as the row grows: cell 18 is column 1, row 2, at x = 49 and y
// = 361.
int mouse_y(std::uint8_t cell) {
    return 411 - CELL_PITCH * (cell % 16);
}

void put_mouse(int k, std::uint8_t cell) {
    if (k < 0 || k > 11) return;
    put_picture(mouse_x(cell), mouse_y(cell), mouse_pictures[k]);
}

int move_mouse(std::uint8_t from, std::uint8_t to) {
    std::uint8_t side = 0;
    int dx = 0, dy = 0; // screen direction of the slide
    // The subtraction is done in int, so a step from cell 16 to cell 0 gives -16 and not a wrapped
    // 240.
    switch (int{to} - int{from}) {
    case 1:
        side = HEADING_NORTH, dy = -1;
        break;
    case 16:
        side = HEADING_EAST, dx = 1;
        break;
    case -1:
        side = HEADING_SOUTH, dy = 1;
        break;
    case -16:
        side = HEADING_WEST, dx = -1;
        break;
    default:
        return 0;
    }
    // The boundary test keeps a step from column 15 to the next column's foot out even
    // where a map lacks its boundary wall.
    if ((mouse_map[from] & side) || !inside_after(from, side)) return 0;
    // Comes after the wall checks, so a refused step leaves the mouse standing as drawn.
    turn_mouse(from, to);
    const picture& image = mouse_pictures[heading_picture(side)];
    const int x = mouse_x(from), y = mouse_y(from);
    // A speed of 0 or less would keep the slide loop from ending.
    const int step = mouse_speed > 0 ? mouse_speed : 1;
    // Speed 5 gives six frames, at offsets 0 to 25; speed 8 gives four, at 0, 8, 16 and 24, and
    // the put after the loop covers the last pixel.
    for (int s = 0; s <= CELL_PITCH; s += step) {
        put_picture(x + dx * s, y + dy * s, image);
        paced_delay(SLIDE_FRAME_MS);
        put_picture(x + dx * s, y + dy * s, image);
    }
    // Left on screen for the next turn_mouse to erase, which works only if entry_heading[to]
    // equals side.
    put_picture(mouse_x(to), mouse_y(to), image);
    if (on_move) on_move(from, to);
    return 1;
}

void turn_mouse(std::uint8_t from, std::uint8_t to) {
    const int c = heading_index(entry_heading[from]);
    if (c < 0) return;
    put_mouse(3 * c, from); // erases the mouse
    const int h = heading_index(entry_heading[to]);
    // The mouse is already erased here, so an unknown new heading skips just the turning frames.
    if (h < 0) return;
    const turn_frames& frames = TURN_TABLE[c][h];
    // i takes the values 0 and 3: a quarter turn stops at the -1 in entry 3, a half turn shows
    // both groups.
    for (int i = 0; i + 2 < 6 && frames[i] != NO_FRAME; i += 3)
        show_turn_frames(frames[i], frames[i + 1], frames[i + 2], from);
}

void show_turn_frames(int k1, int k2, int k3, std::uint8_t cell) {
    for (int k : {k1, k2, k3}) {
        put_mouse(k, cell);
        paced_delay(TURN_FRAME_MS);
        put_mouse(k, cell);
    }
}

void draw_step_mark(std::uint8_t cell, std::uint8_t heading, const picture& image) {
    if (!display_on) return;
    const int x = CELL_PITCH * (cell / 16), y = CELL_PITCH * (cell % 16);
    // The line goes on the side the mouse came from: entering cell 1 northwards puts it at (39,
    // 403), below that cell's centre.
    switch (heading) {
    case HEADING_NORTH:
        put_picture(x + 39, 428 - y, image);
        break;
    case HEADING_EAST:
        put_picture(x + 14, 426 - y, image);
        break;
    case HEADING_SOUTH:
        put_picture(x + 39, 401 - y, image);
        break;
    case HEADING_WEST:
        put_picture(x + 41, 426 - y, image);
        break;
    default:
        break;
    }
}

void draw_route_marks(const route& path, std::int16_t n, const picture& hline,
                      const picture& vline) {
    if (!display_on) return;
    // Keeps path[i + 1] at index 255 or lower.
    if (n > 255) n = 255;
    for (std::int16_t i = 0; i < n; ++i) {
        // The route is stored from its far end, so path[i + 1] is the cell before path[i]: 17
        // after 16 gives 1, a step north.
        switch (int{path[i]} - int{path[i + 1]}) {
        case 1:
            draw_step_mark(path[i], HEADING_NORTH, vline);
            break;
        case 16:
            draw_step_mark(path[i], HEADING_EAST, hline);
            break;
        case -1:
            draw_step_mark(path[i], HEADING_SOUTH, vline);
            break;
        case -16:
            draw_step_mark(path[i], HEADING_WEST, hline);
            break;
        default:
            break;
        }
    }
}

void mark_visited_cell(std::uint8_t cell) {
    if (cell == START_CELL || is_goal_cell(cell) || !display_on) return;
    const int x = CELL_PITCH * (cell / 16), y = CELL_PITCH * (cell % 16);
    set_color(LIGHT_RED);
    // A square of 7 by 7 pixels; for cell 17 it spans x 62 to 68 and y 399 to 405.
    rectangle(FILL_OUTLINE, x + 37, 424 - y, x + 43, 430 - y);
}
