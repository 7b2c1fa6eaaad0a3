// Quorvan's own mouse on a maze of any size, shown as a hosted run is shown: its planner's
// costs as cell text and the walls it has learnt marked, through exploration, optimum path,
// return and fast runs until Esc, its moves on the contest clock below the panel; a run that
// ends by itself (the goal walled off, a start in the goal region) stays until Esc or Enter.
// Space pauses, R starts the run again, 1 2 3 set the speed, F draws the fastest route. The
// program's own run screen is a different thing and stays as it is.
#pragma once
#include <string>

#include "maze/maze.h"
#include "screens/contest_lines.h"

namespace show {

// The machine must be on, in the run folder. Comes back in graphics mode after Esc.
void show_own_run(const Maze& maze, const std::string& maze_name, int speed,
                  const ShownContest& contest);

} // namespace show
