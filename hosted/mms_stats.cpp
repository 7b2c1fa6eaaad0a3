// Run and score counting for hosted mice.
#include "hosted/mms_stats.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace hosted {
namespace {

// Keeps a mouse's totals and the figures of its current and best run, and reads them out as named
// statistics. A move from the start cell opens a run in count_move, later moves and turns add to
// it, and end_motion closes it, so a motion must be counted before end_motion sees it. NAMES
// follows the order of Stat, because the lookups use the index as the enum value.
constexpr std::array<const char*, STAT_COUNT> NAMES = {
    "total-distance",
    "total-turns",
    "best-run-distance",
    "best-run-turns",
    "current-run-distance",
    "current-run-turns",
    "total-effective-distance",
    "best-run-effective-distance",
    "current-run-effective-distance",
    "score",
};

double run_cost(const RunFigures& run) {
    return run.turns + run.effective;
}

} // namespace

std::optional<Stat> stat_named(std::string_view name) {
    for (int i = 0; i < STAT_COUNT; ++i)
        if (name == NAMES[i]) return static_cast<Stat>(i);
    return std::nullopt;
}

const char* stat_name(Stat stat) {
    return NAMES[static_cast<int>(stat)];
}

void count_move(Stats& stats, double asked, bool from_start) {
    if (from_start) {
        // The penalty enters both the run and the total, once: a first move of 6 after a reset
        // leaves current.effective at 15 + 4 = 19.
        const double penalty = stats.penalty_due ? RESET_PENALTY : 0;
        stats.current = {0, 0, penalty};
        stats.total_effective += penalty;
        stats.penalty_due = false;
        stats.in_run = true;
    }
    const double effective = effective_distance(asked);
    stats.total_distance += asked;
    stats.total_effective += effective;
    if (stats.in_run) {
        stats.current.distance += asked;
        stats.current.effective += effective;
    }
}

void count_turn(Stats& stats) {
    stats.total_turns += 1;
    if (stats.in_run) stats.current.turns += 1;
}

void end_motion(Stats& stats, bool in_goal, bool in_start) {
    if (!stats.in_run) return;
    if (in_goal) {
        // The unset best must be tested first: its cost is -1 + -1 = -2, which no real run could
        // beat. A tie keeps the earlier run.
        if (stats.best.turns < 0 || run_cost(stats.current) < run_cost(stats.best))
            stats.best = stats.current;
        // current keeps its figures for getStat, but motions before the next run add only to the
        // totals.
        stats.in_run = false;
    } else if (in_start) {
        stats.in_run = false;
    }
}

void count_reset(Stats& stats) {
    stats.in_run = false;
    stats.penalty_due = true;
}

double stat_value(const Stats& stats, Stat stat) {
    switch (stat) {
    case Stat::total_distance:
        return stats.total_distance;
    case Stat::total_turns:
        return stats.total_turns;
    case Stat::best_run_distance:
        return stats.best.distance;
    case Stat::best_run_turns:
        return stats.best.turns;
    case Stat::current_run_distance:
        return stats.current.distance;
    case Stat::current_run_turns:
        return stats.current.turns;
    case Stat::total_effective_distance:
        return stats.total_effective;
    case Stat::best_run_effective_distance:
        return stats.best.effective;
    case Stat::current_run_effective_distance:
        return stats.current.effective;
    case Stat::score:
        if (stats.best.turns < 0) return UNSOLVED_SCORE;
        // With a best run of 4 turns and 19 effective, and totals of 10 and 30: 23 + 0.1 * 40 =
        // 27.
        return run_cost(stats.best) + 0.1 * (stats.total_turns + stats.total_effective);
    }
    return -1;
}

std::string format_stat(double value) {
    char text[64];
    // %g keeps six digits and would write 1234567 as 1.23457e+06; the 1e18 limit keeps %.0f well
    // inside the buffer.
    if (value == std::floor(value) && std::fabs(value) < 1e18)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace hosted
