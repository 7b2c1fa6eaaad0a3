// Standard output checked at the end: whatever a companion wrote there reached it, or the
// user is told and the exit code says so.
#pragma once

// Flushes standard output; false, after "PROGRAM: standard output: REASON" on standard
// error, when anything written there could not be.
bool flush_standard_output(const char* program);

// The exit code once standard output is flushed: code, or 1 (the work went wrong) when the
// output could not be written and code did not already say the command was refused.
int exit_with_output(int code, const char* program);
