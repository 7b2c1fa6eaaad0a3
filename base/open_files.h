// The files this process may have open at once, and how many it has.
#pragma once

namespace base {

// The soft limit on open files, raised first to wanted as far as the hard limit lets it
// (no further, so that the programs this process starts keep the limit they would have had
// where that is enough).
long open_file_limit(long wanted);

// The descriptors open now.
int open_descriptors();

} // namespace base
