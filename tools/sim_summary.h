// What quorvan-sim says at the end of a run over many mazes: how they ended, the mean and
// worst exploration and run times, and how often the optimum path was a shortest route.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/sim_run.h"

// The largest value seen and the first maze that had it.
struct SimWorst {
    std::int64_t value = -1;
    std::string maze;
};

struct SimSummary {
    int solved = 0;
    int impossible = 0;
    int unreadable = 0;
    int shortest = 0; // solved mazes whose optimum path costs what the shortest route does
    // Over every maze that ran, solved or impossible.
    std::int64_t explore_steps = 0, explore_ms = 0, run_ms = 0;
    SimWorst worst_steps, worst_explore_ms, worst_run_ms;
};

// What the summary takes from one run; the CSV row of the run carries all of it.
struct SimFigures {
    bool solved = false;
    bool shortest = false;
    std::int64_t explore_steps = 0, explore_ms = 0;
    std::int64_t run_ms = 0; // every phase that ran
};

SimFigures figures_of(const Simulation& sim);

void add_run(SimSummary& summary, std::string_view maze_name, const SimFigures& run);
void add_run(SimSummary& summary, std::string_view maze_name, const Simulation& sim);
void add_unreadable(SimSummary& summary);

// A few lines, each ending in a newline.
std::string format_summary(const SimSummary& summary);
