// What quorvan-sim says at the end of a run over many mazes: how they ended, the mean and
// worst exploration and run times, and how often the optimum path was a shortest route.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/sim_run.h"

// The largest value seen and the first maze that had it.
struct sim_worst {
    std::int64_t value = -1;
    std::string maze;
};

struct sim_summary {
    int solved = 0;
    int impossible = 0;
    int unreadable = 0;
    int shortest = 0; // solved mazes whose optimum path costs what the shortest route does
    // Over every maze that ran, solved or impossible.
    std::int64_t explore_steps = 0, explore_ms = 0, run_ms = 0;
    sim_worst worst_steps, worst_explore_ms, worst_run_ms;
};

// What the summary takes from one run; the CSV row of the run carries all of it.
struct sim_figures {
    bool solved = false;
    bool shortest = false;
    std::int64_t explore_steps = 0, explore_ms = 0;
    std::int64_t run_ms = 0; // every phase that ran
};

sim_figures figures_of(const simulation& sim);

void add_run(sim_summary& summary, std::string_view maze_name, const sim_figures& run);
void add_run(sim_summary& summary, std::string_view maze_name, const simulation& sim);
void add_unreadable(sim_summary& summary);

// A few lines, each ending in a newline.
std::string format_summary(const sim_summary& summary);
