// Whether quorvan-sim's standard streams go to a terminal, how wide it is, and the cores.
#pragma once

bool stdout_is_terminal();
bool stderr_is_terminal();
// The columns of the terminal on standard error; 0 when unknown.
int stderr_columns();
// The cores this process may run on (its CPU affinity), at least 1.
int available_cores();
