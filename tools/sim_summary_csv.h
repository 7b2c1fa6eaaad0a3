// quorvan-sim --summary FILE.csv...: the summary a whole run prints, made from the CSV rows
// of its parts (the built-in mouse's rows or a hosted mouse's, header lines skipped).
#pragma once

// Whether the command line asks for it (--summary before any "--").
bool summary_wanted(int argc, char** argv);

// The summary on standard output; the exit code: 0, 1 when a row is of an unreadable file
// (as the whole run ends), 2 for a file that cannot be read or holds other rows.
int summary_main(int argc, char** argv);
