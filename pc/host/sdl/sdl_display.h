// Whether SDL's video, once initialised, has a monitor somebody can look at.
#pragma once

namespace pc::host {

// False for the drivers that draw only into memory (offscreen, dummy), which SDL falls
// back on when no display can be reached: to the machine that is no VGA at all. Says so
// on stderr.
bool sdl_video_has_monitor();

} // namespace pc::host
