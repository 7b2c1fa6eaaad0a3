// A hosted mouse's run animated on the maze screen: each motion shown as it happens at the
// chosen speed, its reply held until its animation has ended; what the mouse draws shown at
// the next frame, crashes marked on the walls hit, the contest clock's run time and score on
// the panel. Space pauses, Esc ends the run, R presses Reset, 1 2 3 set the speed, F draws the
// fastest route the maze allows the profile (and F again takes it away, also once the run
// has ended).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "hosted/mouse_host.h"
#include "maze/maze.h"
#include "screens/contest_lines.h"

namespace show {

// The host must be started, with hold_motions set and the contest's profile. Returns at once
// after Esc; when the run ends by itself, once Esc or Enter has been pressed, the last lines
// of the mouse's standard error (from last_log_lines, when given) shown meanwhile. The screen
// is then still in graphics mode.
void show_hosted_run(hosted::MouseHost& host, const std::string& maze_name,
                     const std::string& mouse_name, int speed, const ShownContest& contest,
                     const std::function<std::vector<std::string>()>& last_log_lines = {});

} // namespace show
