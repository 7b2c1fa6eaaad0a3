// The summary a whole batch prints, made from the CSV rows of its parts (the rows of
// Quorvan's own mouse or of a hosted mouse's, header lines skipped).
#pragma once
#include <string>
#include <vector>

// The summary of the files on standard output; the exit code as the whole batch ends: 0, or 1
// when a row is of an unreadable file or of a hosted mouse's run that did not pass (ended
// otherwise than by exit 0, or, with require_goal, never reached the goal); 2 for a file that
// cannot be read or holds other rows (the reason on standard error).
// list_not_shortest names the mazes whose optimum path is no shortest route, as the batch does.
int print_csv_summary(const std::vector<std::string>& files, bool require_goal = false,
                      bool list_not_shortest = false);
