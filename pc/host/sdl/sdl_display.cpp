#include "pc/host/sdl/sdl_display.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <initializer_list>

#include "pc/host/sdl/terminal_keys.h"

namespace pc::host {
namespace {

std::atomic<bool> window_destroyed{false};

// Requests on a window or its picture after the window was destroyed fail with these;
// the monitor thread takes it as the window closed. Any other error is told and passed
// over, as SDL goes on after one.
int on_x_error(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        window_destroyed = true;
        return 0;
    }
    std::fprintf(stderr, "quorvan: X error %d in request %d.%d\n", error->error_code,
                 error->request_code, error->minor_code);
    return 0;
}

// Xlib ends the program itself if this returns, so it never does. The program's thread
// may be anywhere, Xlib's lock is held: only the terminal is put back before the end.
int on_x_connection_lost(Display*) {
    put_back_terminal_settings();
    std::fflush(stdout);
    std::fputs("quorvan: lost the connection to the display\n", stderr);
    std::fflush(stderr);
    _exit(1);
}

} // namespace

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

void watch_x_display() {
    window_destroyed = false; // news of an earlier window
    XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_x_connection_lost);
}

bool x_window_destroyed() {
    return window_destroyed.exchange(false);
}

} // namespace pc::host
