// The sdl backend's own view, for tests and benchmarks.
#pragma once
#include "pc/host/backend.h"
#include "pc/host/sdl_monitor.h"

namespace pc::host {

// Waits until the sdl backend's monitor thread has handled every frame, request and event
// queued so far, and tells what it shows. Any other backend gives an empty status.
MonitorStatus sdl_monitor_sync(Backend& backend);

} // namespace pc::host
