#include "pc/host/sdl/sdl_display.h"

#include <SDL.h>

#include <cstdio>
#include <initializer_list>

namespace pc::host {

bool sdl_video_has_monitor() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    for (const char* blind : {"offscreen", "dummy"}) {
        if (SDL_strcasecmp(driver, blind) == 0) {
            std::fprintf(stderr, "quorvan: SDL's %s video driver shows no picture\n", driver);
            return false;
        }
    }
    return true;
}

} // namespace pc::host
