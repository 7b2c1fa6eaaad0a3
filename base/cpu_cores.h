// The cores this process may run on.
#pragma once

namespace base {

// From the process's CPU affinity, so that a run confined to some cores uses only those;
// at least 1.
int available_cores();

} // namespace base
