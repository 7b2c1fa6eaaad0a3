// Whether quorvan-sim's standard streams go to a terminal, and how wide it is.
#pragma once

bool stdout_is_terminal();
bool stderr_is_terminal();
// The columns of the terminal on standard error; 0 when unknown.
int stderr_columns();
