// Contest scores from the timed runs of a mouse: the rules of APEC, the UK contests and the
// All Japan contests.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace sim {

// A run from the start cell to the goal region, on the maze clock (the time of the mouse's
// motions since its first one; the handling after a reset takes none).
struct TimedRun {
    double time_ms = 0;          // from leaving the start cell at rest to entering the goal
    double search_before_ms = 0; // the maze clock when the run began
    int resets_before = 0;       // resets before the run began
    int attempt = 1; // 1-based: runs started so far that reached the goal or ended in a reset
};

enum class ContestRules {
    apec,  // the best of run + search before it / 30 + 2 s for each reset before it
    uk,    // the fastest run
    japan, // the fastest of the first 5 attempts that began within 10 minutes
};

constexpr double APEC_SEARCH_DIVISOR = 30;
constexpr double APEC_RESET_PENALTY_MS = 2000;
constexpr int JAPAN_ATTEMPTS = 5;
constexpr double JAPAN_TIME_LIMIT_MS = 10 * 60 * 1000;

std::optional<ContestRules> contest_rules_named(std::string_view name);
const char* contest_rules_name(ContestRules rules);

struct ContestScore {
    std::optional<double> score_ms;    // none when no run counts
    std::optional<double> best_run_ms; // the fastest run that counts
    std::optional<double> search_ms;   // the search before the run that gives the score
    int scoring_run = -1;              // its index in the runs, -1 for none
};

// Runs in the order they were made.
ContestScore score_runs(ContestRules rules, const std::vector<TimedRun>& runs);

} // namespace sim
