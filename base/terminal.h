// Whether the standard streams go to a terminal, and how wide the terminal is.
#pragma once

namespace base {

bool stdout_is_terminal();
bool stderr_is_terminal();
// The columns of the terminal on standard error; 0 when unknown.
int stderr_columns();

} // namespace base
