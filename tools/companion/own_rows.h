// The rows of Quorvan's own mouse: one JSON object per maze per line, a readable table, or
// CSV rows with a header.
#pragma once
#include <string>
#include <string_view>

#include "tools/companion/output_form.h"
#include "tools/companion/own_run.h"

// The header of the form, ending in a newline; none for JSON.
std::string own_header(OutputForm form);

// Appends the maze's row in the form, ending in a newline. CSV leaves fields empty where a
// phase did not run or there is no route. JSON and CSV end with the maze's size and goal
// region.
void append_own_row(std::string& out, OutputForm form, std::string_view maze_name, const Maze& maze,
                    const Simulation& sim);

// The row of a file that holds no maze: in CSV "unreadable" in the result column and the
// others empty, in JSON the result "unreadable" and why; the table has none.
void append_own_unreadable_row(std::string& out, OutputForm form, std::string_view maze_name,
                               std::string_view why);
