// The rows of a hosted mouse's runs: JSON lines, the table and CSV rows with a header.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "hosted/mms_stats.h"
#include "hosted/mouse_host.h"
#include "maze/maze.h"
#include "tools/companion/contest.h"
#include "tools/companion/output_form.h"
#include "tools/companion/protocol_rows.h"

struct HostedResult {
    std::string end; // "exit 0", "signal SIGABRT", "motion limit", ...
    std::int64_t motions = 0;
    std::int64_t lines = 0;
    int cells_visited = 0;
    std::int64_t goal_reached_at = -1; // -1: never
    hosted::Stats stats;
    std::int64_t ms = 0;
    RunEvents events;
    ContestResult contest;
};

// A run reached the goal from the start.
inline bool solved(const HostedResult& run) {
    return run.stats.best.turns >= 0;
}

// Whether the run is one a check can pass: the mouse ended by itself with exit 0 and, when
// the goal is required, reached it.
inline bool passed(const HostedResult& run, bool require_goal) {
    return run.end == "exit 0" && (!require_goal || run.goal_reached_at >= 0);
}

// The figures of a host's run so far, its runs scored by the settings' rules; the host's
// profile is the one the settings give for its maze.
HostedResult result_of(const hosted::MouseHost& host, const ContestSettings& settings);

// The header of the form, ending in a newline; none for JSON.
std::string hosted_header(OutputForm form);

// Appends the maze's row in the form, ending in a newline; mouse is the command as given.
// JSON and CSV end with the maze's size and goal region.
void append_hosted_row(std::string& out, OutputForm form, std::string_view maze_name,
                       std::string_view mouse, const Maze& maze, const HostedResult& run);

// The row of a file that holds no maze: in CSV "unreadable" in the end column and the
// figures empty, in JSON the end "unreadable" and why; the table has none.
void append_hosted_unreadable_row(std::string& out, OutputForm form, std::string_view maze_name,
                                  std::string_view mouse, std::string_view why);
