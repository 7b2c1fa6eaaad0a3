// Last work before the process dies of a signal that ends it (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT): temporaries removed, children ended. A signal the process ignores stays ignored,
// and a handler someone installed before is run after the steps, as it would have been.
#pragma once

namespace base {

// Adds a step, run in the order added when such a signal arrives and then never again. It
// runs in a signal handler, on any thread: it may use async-signal-safe calls only.
void at_ending_signal(void (*step)());

} // namespace base
