// The rows of Quorvan's own mouse: one JSON object per maze per line, a readable table, or
// CSV rows with a header.
#pragma once
#include <string>
#include <string_view>

#include "tools/companion/contest.h"
#include "tools/companion/output_form.h"
#include "tools/companion/own_run.h"
#include "tools/companion/protocol_rows.h"

// The header of the form, ending in a newline; none for JSON.
std::string own_header(OutputForm form);

// The CSV columns after the maze's: the goal cell reached (x:y), the protocol's figures of the
// whole run as a hosted mouse's rows have them, under the same names; each after a comma.
std::string protocol_csv_header();
constexpr std::size_t OWN_PROTOCOL_COLUMNS = 3 + hosted::STAT_COUNT + EVENT_COLUMNS;
// The contest figures of the simulation's runs on the clock, its optimum path timed as a run
// through known cells.
ContestResult own_contest_result(const Simulation& sim, sim::ContestRules rules,
                                 const sim::MouseProfile& profile, const Maze& maze,
                                 const sim::RunClock& clock);

// Appends the maze's row in the form, ending in a newline. CSV leaves fields empty where a
// phase did not run or there is no route. JSON and CSV end with the maze's size and goal
// region, then the contest's figures.
void append_own_row(std::string& out, OutputForm form, std::string_view maze_name, const Maze& maze,
                    const Simulation& sim, const ContestResult& contest);

// The row of a file that holds no maze: in CSV "unreadable" in the result column and the
// others empty, in JSON the result "unreadable" and why; the table has none.
void append_own_unreadable_row(std::string& out, OutputForm form, std::string_view maze_name,
                               std::string_view why);
