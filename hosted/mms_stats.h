// The statistics a hosted mouse reads with getStat, counted as the protocol's current
// release counts them: distance in half-steps asked for, every turn 1, runs from the start
// cell to the goal, a penalty after a reset, and the score.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hosted {

enum class Stat {
    total_distance,
    total_turns,
    best_run_distance,
    best_run_turns,
    current_run_distance,
    current_run_turns,
    total_effective_distance,
    best_run_effective_distance,
    current_run_effective_distance,
    score,
};
constexpr int STAT_COUNT = 10;

std::optional<Stat> stat_named(std::string_view name);
const char* stat_name(Stat stat);

constexpr double RESET_PENALTY = 15;
constexpr double UNSOLVED_SCORE = 2000;

// -1 stands for a figure not yet set (getStat answers 0 for the current run's before any).
struct RunFigures {
    double distance = -1;
    double turns = -1;
    double effective = -1;
};

struct Stats {
    double total_distance = 0;
    double total_turns = 0;
    double total_effective = 0;
    RunFigures best;    // the solved run with the lowest turns + effective distance
    RunFigures current; // the run going on, or the last one
    bool in_run = false;
    bool penalty_due = false; // after a reset, for the next run
};

// Effective distance of one move of d half-steps: long straight moves are cheaper.
constexpr double effective_distance(double d) {
    return d > 2 ? d / 2 + 1 : d;
}

// A move that drove at least one half-step of the `asked`; from_start when it began in the
// start cell, which starts a run.
void count_move(Stats& stats, double asked, bool from_start);
void count_turn(Stats& stats);
// After every motion: one that ends in a goal cell solves the run going on, one that ends in
// the start cell drops it.
void end_motion(Stats& stats, bool in_goal, bool in_start);
// The mouse was put back at the start after a reset: the next run carries the penalty.
void count_reset(Stats& stats);

double stat_value(const Stats& stats, Stat stat);
// Six significant digits, halves rounded away from zero, trailing zeros dropped; a whole part
// of more digits is given in full (never an exponent).
std::string format_stat(double value);

} // namespace hosted
