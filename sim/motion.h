// The mouse on the maze screen: steps checked against the walls it knows, turning frames at
// 30 degrees, the slide from cell to cell, route lines and the squares of cells left behind.
// Moving things are put by exclusive-or and erased by putting them again.
#pragma once
#include <array>
#include <cstdint>

#include "sim/planner.h"
#include "ui/graphics.h"

// Picture k faces 30 k degrees clockwise from north; 0, 3, 6 and 9 are the four headings.
extern std::array<picture, 12> mouse_pictures;
// Pixels the picture advances per slide frame: 1, 5 or 25 (the fast run adds 3).
extern std::int16_t mouse_speed;

// "mouse0.pic" .. "mouse330.pic"; released from the last to the first.
void load_mouse_pictures();
void free_mouse_pictures();

// The display switch. Off, nothing is drawn (no pictures are put or loaded, no route lines,
// squares or panel texts) and no message waits for a key, but every decision and the time
// they take stay the same: the batch companion runs whole simulations this way.
void set_mouse_display(bool on);
bool mouse_display();

// Every delay of the animation and of the run's displays goes through here and is added up
// in paced_ms, the simulated time of the run (pauses and alarms are not paced). With the
// display off nothing shows between two key polls, so the delays are owed and waited for in
// one go by catch_up_delays, which the key poll and the alarm call first: the clock reads the
// same wherever anything looks at it.
extern std::int64_t paced_ms;
void paced_delay(std::int32_t milliseconds);
void catch_up_delays();
// Each phase holds one, so that it ends with its delays waited for.
struct settled_delays {
    settled_delays() = default;
    settled_delays(const settled_delays&) = delete;
    settled_delays& operator=(const settled_delays&) = delete;
    ~settled_delays() { catch_up_delays(); }
};

// Hooks for traces and tests, null for none: one called after each move the mouse makes,
// one at each paced delay while that frame is on the screen.
using move_observer = void (*)(std::uint8_t from, std::uint8_t to);
using pace_observer = void (*)(std::int32_t milliseconds);
void set_move_observer(move_observer observer);
void set_pace_observer(pace_observer observer);

// The two route-line pictures a phase holds while it runs.
struct route_pictures {
    picture hline; // steps east and west
    picture vline; // steps north and south
};
// "vline.pic" then "hline.pic"; a missing file is a fatal stop. Nothing is read with the
// display off.
route_pictures load_route_pictures();

// The top-left corner of the mouse picture in a cell.
int mouse_x(std::uint8_t cell);
int mouse_y(std::uint8_t cell);
// Puts mouse picture k by exclusive-or at the cell's mouse position.
void put_mouse(int k, std::uint8_t cell);

// One step to a neighbouring cell: 1 when the mouse moved, 0 (nothing drawn) when the side is
// walled in mouse_map or the cells are no neighbours.
int move_mouse(std::uint8_t from, std::uint8_t to);
// Erases the mouse at from and turns it from entry_heading[from] to entry_heading[to].
void turn_mouse(std::uint8_t from, std::uint8_t to);
void show_turn_frames(int k1, int k2, int k3, std::uint8_t cell);

// The route line of the step into the cell with the heading (hline for east and west, vline
// for north and south), by exclusive-or.
void draw_step_mark(std::uint8_t cell, std::uint8_t heading, const picture& image);
// The lines of every step of the route; a second call takes them away.
void draw_route_marks(const route& path, std::int16_t n, const picture& hline,
                      const picture& vline);
// The light-red square of a cell the mouse is about to leave (not in the start or goal cells).
void mark_visited_cell(std::uint8_t cell);
