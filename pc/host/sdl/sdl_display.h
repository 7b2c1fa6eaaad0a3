// SDL's display: whether it has a monitor, and what happens when its X server goes away or
// the window is destroyed under it.
#pragma once

namespace pc::host {

// False for the drivers that draw only into memory (offscreen, dummy), which SDL falls
// back on when no display can be reached: to the machine that is no VGA at all. Says so
// on stderr.
bool sdl_video_has_monitor();

// For SDL's x11 driver, before its video starts (SDL hands X errors on to the handler it
// found, and puts it back when it quits): Xlib's own answers to a lost connection and to a
// request on a window that is gone end the program with exit() on whichever thread found
// out, while the program's thread runs on. Instead a window destroyed under SDL (by a
// window manager or a tool) counts as closed, and a lost connection ends the program at
// once with a message and exit code 1.
void watch_x_display();

// Whether the window was found destroyed since the last call.
bool x_window_destroyed();

} // namespace pc::host
