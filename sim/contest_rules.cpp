// The three rule sets over a list of runs.
#include "sim/contest_rules.h"

namespace sim {
namespace {

bool counts(ContestRules rules, const TimedRun& run) {
    if (rules != ContestRules::japan) return true;
    // Both limits look at the start of the run: attempt 5 counts and 6 doesn't, and a run begun at
    // 599999 ms counts however late it ends, while one begun at 600000 ms is out.
    return run.attempt <= JAPAN_ATTEMPTS && run.search_before_ms < JAPAN_TIME_LIMIT_MS;
}

double run_score(ContestRules rules, const TimedRun& run) {
    if (rules != ContestRules::apec) return run.time_ms;
    // An 8000 ms run after 60000 ms of search and 2 resets scores 8000 + 2000 + 4000 = 14000 ms.
    return run.time_ms + run.search_before_ms / APEC_SEARCH_DIVISOR +
           APEC_RESET_PENALTY_MS * run.resets_before;
}

} // namespace

// The match is exact and case-sensitive; other names, the empty one included, give nullopt.
std::optional<ContestRules> contest_rules_named(std::string_view name) {
    if (name == "apec") return ContestRules::apec;
    if (name == "uk") return ContestRules::uk;
    if (name == "japan") return ContestRules::japan;
    return std::nullopt;
}

const char* contest_rules_name(ContestRules rules) {
    switch (rules) {
    case ContestRules::apec:
        return "apec";
    case ContestRules::uk:
        return "uk";
    case ContestRules::japan:
        break;
    }
    return "japan";
}

ContestScore score_runs(ContestRules rules, const std::vector<TimedRun>& runs) {
    ContestScore out;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const TimedRun& run = runs[i];
        if (!counts(rules, run)) continue;
        // Kept apart from the score, since under apec a slower run with less search before it can
        // score better.
        if (!out.best_run_ms || run.time_ms < *out.best_run_ms) out.best_run_ms = run.time_ms;
        const double score = run_score(rules, run);
        // Strictly less, so the earlier of two tied runs stays the scoring one.
        if (!out.score_ms || score < *out.score_ms) {
            out.score_ms = score;
            out.search_ms = run.search_before_ms;
            out.scoring_run = static_cast<int>(i);
        }
    }
    return out;
}

} // namespace sim
