// A mouse's runs on the contest clock as the rows report them: the rules and the profile, the
// runs and their score, the maze's fastest run and the best run against it; for Quorvan's own
// mouse also its optimum path run with every cell known. Times are reported in whole
// milliseconds, ratios to three decimals; the summary takes them as the rows show them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maze/maze.h"
#include "sim/contest_rules.h"
#include "sim/mouse_profile.h"

// --profile and --rules.
struct ContestSettings {
    std::optional<sim::MouseProfile> profile; // none: by the maze's size
    sim::ContestRules rules = sim::ContestRules::apec;

    sim::MouseProfile profile_for(const Maze& maze) const;
};

struct ContestResult {
    sim::ContestRules rules = sim::ContestRules::apec;
    std::string profile;
    std::vector<sim::TimedRun> runs;
    sim::ContestScore score;
    std::optional<double> fastest_ms; // none: no goal cell can be reached
    bool own = false;                 // Quorvan's own mouse: the optimum path is reported
    std::optional<double> optimum_path_ms;
};

// The runs scored by the rules, against the maze's fastest run for the profile.
ContestResult contest_result(sim::ContestRules rules, const sim::MouseProfile& profile,
                             const Maze& maze, const std::vector<sim::TimedRun>& runs);

// Ratios to the fastest run, none without one of the two (or when it takes no time).
std::optional<double> best_ratio(const ContestResult& contest);
std::optional<double> optimum_path_ratio(const ContestResult& contest);

// `, "fastest_ms": ..., "contest": {...}`: what a JSON row adds before its closing brace.
void append_contest_json(std::string& out, const ContestResult& contest);

// The CSV columns at the end of a row, each after a comma; the header's names the same way.
std::string contest_csv_header(bool own);
void append_contest_csv(std::string& out, const ContestResult& contest);
// The columns of a row that has no run, left empty.
void append_empty_contest_csv(std::string& out, bool own);
constexpr int contest_csv_columns(bool own) {
    return own ? 10 : 8;
}
// Where the summary finds its figures among them.
constexpr int CONTEST_CSV_RULES = 1, CONTEST_CSV_SCORE = 3, CONTEST_CSV_BEST_RATIO = 7,
              CONTEST_CSV_OPTIMUM_PATH_RATIO = 9;

// The table's columns: the score and the fastest run in seconds, the ratios.
std::string contest_table_header(bool own);
void append_contest_table(std::string& out, const ContestResult& contest);

// What the summary takes from a row: the figures as the row shows them.
struct ContestFigures {
    std::string rules;
    std::optional<std::int64_t> score_ms;
    std::optional<double> best_ratio;
    std::optional<double> optimum_path_ratio;
};
ContestFigures contest_figures(const ContestResult& contest);

// A figure of a CSV row: whole milliseconds or a ratio, none when the field is empty; false
// when it is neither.
bool read_contest_ms(const std::string& text, std::optional<std::int64_t>& ms);
bool read_contest_ratio(const std::string& text, std::optional<double>& ratio);
