// The sdl backend's own view, for tests and benchmarks.
#pragma once
#include "pc/host/backend.h"
#include "pc/host/sdl/sdl_monitor.h"

namespace pc::host {

// The sdl backend with its clock counting from start, or from now.
std::unique_ptr<Backend> make_sdl_backend(Clock::time_point start);
std::unique_ptr<Backend> make_sdl_backend();

// Waits until the sdl backend's monitor thread has handled every frame, request and event
// queued so far, and tells what it shows. Any other backend gives an empty status.
MonitorStatus sdl_monitor_sync(Backend& backend);

} // namespace pc::host
