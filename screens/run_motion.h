// The mouse on the maze screen: its moves shown as turning frames at 30 degrees and the slide
// from cell to cell, route lines and the squares of cells left behind. Moving things are put
// by exclusive-or and erased by putting them again.
#pragma once
#include <array>
#include <cstdint>

#include "maze/direction.h"
#include "sim/move.h"
#include "sim/planner.h"
#include "ui/graphics.h"

// The planner of the runs on the screen: the mouse's map, the fill arrays, the true walls
// being current_maze.
sim::Planner& run_planner();

// Picture k faces k twelfths of a turn clockwise from north (twelfths(Orientation)).
extern std::array<Picture, 12> mouse_pictures;
// Pixels the picture advances per slide frame: one of sim::SPEEDS (the fast run adds 3).
extern std::int16_t mouse_speed;

// "mouse0.pic" .. "mouse330.pic"; released from the last to the first.
void load_mouse_pictures();
void free_mouse_pictures();

// Every delay of the animation and of the run's displays goes through here and is added up
// in paced_ms, the simulated time of the run on the screen (pauses and alarms are not paced).
extern std::int64_t paced_ms;
void paced_delay(std::int32_t milliseconds);

// Hooks for tests, null for none: one called after each move the mouse makes, one at each
// paced delay while that frame is on the screen.
using MoveObserver = void (*)(Cell from, Cell to);
using PaceObserver = void (*)(std::int32_t milliseconds);
void set_move_observer(MoveObserver observer);
void set_pace_observer(PaceObserver observer);

// The two route-line pictures a phase holds while it runs.
struct RoutePictures {
    Picture hline; // steps east and west
    Picture vline; // steps north and south
};
// "vline.pic" then "hline.pic"; a missing file is a fatal stop.
RoutePictures load_route_pictures();

// The top-left corner of the mouse picture in a cell.
int mouse_x(Cell cell);
int mouse_y(Cell cell);
// Puts the mouse picture of the orientation by exclusive-or at the cell's mouse position.
void put_mouse(Orientation orientation, Cell cell);

// A move as the model made it: the turn, the slide at its speed, the picture left at `to`.
void show_move(const sim::Move& move);
void show_turn_frames(Orientation k1, Orientation k2, Orientation k3, Cell cell);

// The route line of the step into the cell with the heading (hline for east and west, vline
// for north and south), by exclusive-or.
void draw_step_mark(Cell cell, Heading heading, const Picture& image);
// The lines of every step of the route; a second call takes them away.
void draw_route_marks(const sim::Route& path, std::int16_t n, const Picture& hline,
                      const Picture& vline);
// The light-red square of a cell the mouse is about to leave (not in the start or goal cells).
void mark_visited_cell(Cell cell);
