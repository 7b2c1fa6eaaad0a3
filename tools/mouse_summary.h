// What quorvan-sim says at the end of a hosted mouse's runs: how many ended which way, how
// many were solved, the best score, the mean and worst motions.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tools/mouse_report.h"

struct MouseSummary {
    int ran = 0;
    int solved = 0;
    int unreadable = 0;
    std::map<std::string, int> ends;
    double best_score = -1;
    std::string best_maze;
    std::int64_t motions = 0;
    std::int64_t worst_motions = -1;
    std::string worst_maze;
};

// What the summary takes from one run; the CSV row of the run carries all of it. The score is
// the one the row shows, so that a summary made from rows picks the same best run.
struct MouseFigures {
    std::string end;
    std::int64_t motions = 0;
    bool solved = false;
    double score = 0;
};

MouseFigures mouse_figures_of(const MouseResult& run);

void add_mouse_run(MouseSummary& summary, std::string_view maze_name, const MouseFigures& run);
void add_mouse_run(MouseSummary& summary, std::string_view maze_name, const MouseResult& run);

// A few lines, each ending in a newline.
std::string format_mouse_summary(const MouseSummary& summary);
