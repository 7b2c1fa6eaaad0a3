// The exploration: the mouse plans over what it knows, treating unseen walls as open, and
// walks its route until a wall it has just learnt closes the next step; then it plans again.
// Also the run keys (Esc, Space) and the route walking that the later phases share.
#pragma once
#include <cstdint>

#include "sim/motion.h"
#include "sim/planner.h"

// The goal cell the mouse ends in, or RUN_ABORTED after Esc or "Impossible Path".
std::uint8_t explore();

// True when the run is to stop (Esc). Space pauses until the next Space; other keys,
// extended ones included, are dropped. Never waits unless paused.
bool poll_run_keys();

// After a fill: the predecessor chain from the far cell back to the near one into the route,
// with the line of each step put on the screen. Returns the index of the near cell.
std::int16_t trace_marked_route(route& path, std::uint8_t far_cell, std::uint8_t near_cell,
                                const route_pictures& lines);
// Puts the same lines again, which takes them away (entry_heading unchanged since).
void erase_marked_route(std::uint8_t far_cell, std::uint8_t near_cell, const route_pictures& lines);
// Walks the route from index i towards 0, learning the walls of each cell entered, until a
// step is walled. Returns the index of the cell the mouse stands in.
std::int16_t walk_route(const route& path, std::int16_t i);
