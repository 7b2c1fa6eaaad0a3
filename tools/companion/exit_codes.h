// The companions' exit codes besides 0.
#pragma once

// A file could not be read, a run could not be written, ...: the work went wrong.
constexpr int EXIT_FAILED = 1;
// The command line was refused, or what it names cannot be used.
constexpr int EXIT_USAGE = 2;
