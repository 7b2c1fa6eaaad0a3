// Totals over the mazes of one quorvan-sim run.
#include "tools/sim_summary.h"

#include <cstdio>

#include "tools/text_escape.h"

namespace {

// Folds the runs of many mazes into counts, sums and three worst cases, then words them as the
// closing text. A run arrives as a Simulation, which figures_of reduces to a SimFigures, or as a
// SimFigures already; both ways end in the same add_run, so equal figures give equal totals. A
// worst case is replaced only by a strictly greater value, so on a tie the maze added first keeps
// it and the order of the calls shows in the result.
void note_worst(SimWorst& worst, std::int64_t value, std::string_view maze_name) {
    if (value <= worst.value) return;
    worst.value = value;
    worst.maze = maze_name;
}

// The count must not be 0; format_summary returns before its first call when nothing ran. Dividing
// as double keeps the fraction: 10 over 4 gives "2.5".
std::string mean(std::int64_t total, int count) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(total) / count);
    return text;
}

std::string worst_of(const SimWorst& worst, const char* unit) {
    return "worst " + std::to_string(worst.value) + unit + " (" + terminal_text(worst.maze) + ")";
}

} // namespace

SimFigures figures_of(const Simulation& sim) {
    SimFigures run;
    run.solved = sim.solved;
    run.shortest = optimum_is_shortest(sim);
    // The trace begins with the start cell, which no move entered, so 5 cells are 4 steps.
    run.explore_steps = static_cast<std::int64_t>(sim.explore.cells.size()) - 1;
    run.explore_ms = sim.explore.ms;
    run.run_ms = sim.explore.ms;
    // An impossible maze ends after its exploration, so its whole run is the exploration time
    // alone.
    if (sim.solved) run.run_ms += sim.optimum_phase.ms + sim.return_phase.ms + sim.fast_run.ms;
    return run;
}

void add_run(SimSummary& summary, std::string_view maze_name, const SimFigures& run) {
    if (run.solved)
        ++summary.solved;
    else
        ++summary.impossible;
    if (run.shortest) ++summary.shortest;
    summary.explore_steps += run.explore_steps;
    summary.explore_ms += run.explore_ms;
    summary.run_ms += run.run_ms;
    note_worst(summary.worst_steps, run.explore_steps, maze_name);
    note_worst(summary.worst_explore_ms, run.explore_ms, maze_name);
    note_worst(summary.worst_run_ms, run.run_ms, maze_name);
}

void add_run(SimSummary& summary, std::string_view maze_name, const Simulation& sim) {
    add_run(summary, maze_name, figures_of(sim));
}

void add_unreadable(SimSummary& summary) {
    ++summary.unreadable;
}

std::string format_summary(const SimSummary& summary) {
    // Unreadable files count in the total but not in the means, which divide by the mazes that
    // ran.
    const int ran = summary.solved + summary.impossible;
    const int total = ran + summary.unreadable;
    std::string out = std::to_string(total) + (total == 1 ? " file: " : " files: ") +
                      std::to_string(summary.solved) + " solved, " +
                      std::to_string(summary.impossible) + " impossible, " +
                      std::to_string(summary.unreadable) + " could not be read\n";
    if (ran == 0) return out;
    out += "exploration: mean " + mean(summary.explore_steps, ran) + " steps, " +
           worst_of(summary.worst_steps, " steps") + "; mean " + mean(summary.explore_ms, ran) +
           " ms, " + worst_of(summary.worst_explore_ms, " ms") + "\n";
    out += "whole run: mean " + mean(summary.run_ms, ran) + " ms, " +
           worst_of(summary.worst_run_ms, " ms") + "\n";
    // The share is taken of solved mazes only, so without one there is nothing to divide by; 3 of
    // 4 gives "75.0".
    if (summary.solved == 0) return out;
    char share[32];
    std::snprintf(share, sizeof share, "%.1f", 100.0 * summary.shortest / summary.solved);
    out += "optimum path a shortest route: " + std::to_string(summary.shortest) + " of " +
           std::to_string(summary.solved) + " solved (" + share + " %)\n";
    return out;
}
