// quorvan-sim's results for a hosted mouse: JSON lines, the table and CSV rows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "hosted/mms_stats.h"
#include "hosted/mouse_host.h"
#include "tools/mouse_options.h"

struct MouseResult {
    std::string end; // "exit 0", "signal SIGABRT", "motion limit", ...
    std::int64_t motions = 0;
    std::int64_t lines = 0;
    int cells_visited = 0;
    std::int64_t goal_reached_at = -1; // -1: never
    hosted::Stats stats;
    std::int64_t ms = 0;
};

// A run reached the goal from the start.
inline bool solved(const MouseResult& run) {
    return run.stats.best.turns >= 0;
}

void append_mouse_json(std::string& out, std::string_view maze_name, std::string_view mouse,
                       const MouseResult& run);

std::string mouse_table_header();
void append_mouse_table_row(std::string& out, std::string_view maze_name, const MouseResult& run);

std::string mouse_csv_header();
void append_mouse_csv_row(std::string& out, std::string_view maze_name, std::string_view mouse,
                          const MouseResult& run);
// The row of a file that holds no maze: "unreadable" in the end column, the figures empty.
void append_mouse_csv_unreadable_row(std::string& out, std::string_view maze_name,
                                     std::string_view mouse);

// The figures of a host's run so far.
MouseResult result_of(const hosted::MouseHost& host);
// The header of the form (none for JSON) and one maze's row in it.
std::string mouse_header(MouseOutput form);
void append_mouse_row(std::string& out, MouseOutput form, std::string_view maze_name,
                      std::string_view mouse, const MouseResult& run);
