// A hosted mouse's run animated on the maze screen: each motion shown as it happens at the
// chosen speed, its reply held until its animation has ended; what the mouse draws shown at
// the next frame. Space pauses, Esc ends the run, R presses Reset, 1 2 3 set the speed.
#pragma once
#include <string>

#include "hosted/mouse_host.h"
#include "maze/maze.h"

namespace show {

// The host must be started, with hold_motions set. Returns once the run has ended and a key
// has been pressed (at once after Esc); the screen is then still in graphics mode.
void show_hosted_run(hosted::MouseHost& host, const std::string& maze_name,
                     const std::string& mouse_name, int speed);

} // namespace show
