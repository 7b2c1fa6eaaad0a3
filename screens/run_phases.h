// The phases of a run on the screen: each replays the steps of its phase in the model
// (sim/phases.h) with the run planner and mouse_speed, polling the run keys where the phase
// polls them. Esc ends the phase there; its route lines stay on the screen.
#pragma once
#include <cstdint>

#include "screens/run_motion.h"
#include "sim/phases.h"

// The goal cell the mouse ends in, or RUN_ABORTED after Esc or "Impossible Path".
Cell explore();
// From the goal cell the exploration reached: the mouse's cell at the end (never 0), or 0
// after Esc. The path found goes into *found when given.
Cell find_optimum_path(Cell cell, sim::FoundPath* found = nullptr);
// Back to the start cell: 0xFF when the mouse stands in it, 0 after Esc.
Cell return_to_start(Cell cell);
// From the start cell, the optimum path to and fro at the speed plus 3 until Esc, or until
// the given number of there-and-back trips (1 or more) is done. Counted in fast_run_count.
void fast_run(int trips = sim::FAST_RUN_UNBOUNDED);
extern sim::FastRunTally fast_run_count;

// True when the run is to stop (Esc). Space pauses until the next Space; other keys,
// extended ones included, are dropped. Never waits unless paused.
bool poll_run_keys();
