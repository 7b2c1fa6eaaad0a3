// The contest figures of a run in the batch's forms.
#include "tools/companion/contest.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sim/fastest_run.h"
#include "tools/companion/table_text.h"
#include "tools/companion/text_escape.h"

namespace {

// Turns the timed runs of a mouse into a scored result and writes that result as JSON, CSV or
// table columns, or as figures for the summary. contest_result gathers the rules, the score and
// the fastest run; the writers then share the same helpers for rounding and ratios, so the forms
// agree with each other. A missing time or ratio travels as an empty optional and becomes "null",
// an empty field or "-" only when written. The two readers take such CSV fields back.
constexpr std::size_t SECONDS_WIDTH = 11;
constexpr std::size_t RATIO_WIDTH = 7;
constexpr std::size_t PATH_RATIO_WIDTH = 11;

// Halves round away from zero: 1234.5 ms becomes 1235.
std::int64_t whole_ms(double ms) {
    return std::llround(ms);
}

std::string ms_text(const std::optional<double>& ms, const char* none) {
    return ms ? std::to_string(whole_ms(*ms)) : none;
}

// The caller gives the text for a missing ratio, since each form has its own.
std::string ratio_text(const std::optional<double>& ratio, const char* none) {
    if (!ratio) return none;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", *ratio);
    return text;
}

// Whole milliseconds as seconds.
std::string seconds_text(const std::optional<double>& ms) {
    if (!ms) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(whole_ms(*ms)) / 1000);
    return text;
}

// Divides the unrounded times, so the ratio can differ slightly from one worked out from the
// printed milliseconds. 12000 ms against 10000 ms gives 1.2; a fastest time of zero gives none
// rather than a division by zero.
std::optional<double> ratio_to(const std::optional<double>& ms,
                               const std::optional<double>& fastest_ms) {
    if (!ms || !fastest_ms || *fastest_ms <= 0) return std::nullopt;
    return *ms / *fastest_ms;
}

} // namespace

sim::MouseProfile ContestSettings::profile_for(const Maze& maze) const {
    return profile ? *profile : sim::default_profile(maze.width(), maze.height());
}

ContestResult contest_result(sim::ContestRules rules, const sim::MouseProfile& profile,
                             const Maze& maze, const std::vector<sim::TimedRun>& runs) {
    ContestResult contest;
    contest.rules = rules;
    contest.profile = profile.name;
    contest.runs = runs;
    contest.score = sim::score_runs(rules, runs);
    const sim::FastestRun fastest = sim::find_fastest_run(maze, profile);
    // Left empty for a maze without a fastest run, which leaves both ratios empty as well. The own
    // flag and the optimum path time keep their defaults here; the caller sets them for a mouse
    // that has them.
    if (fastest.found) contest.fastest_ms = fastest.time_ms;
    return contest;
}

std::optional<double> best_ratio(const ContestResult& contest) {
    return ratio_to(contest.score.best_run_ms, contest.fastest_ms);
}

std::optional<double> optimum_path_ratio(const ContestResult& contest) {
    return ratio_to(contest.optimum_path_ms, contest.fastest_ms);
}

void append_contest_json(std::string& out, const ContestResult& contest) {
    // Starts with a comma because it continues an object that already has a member and is still
    // open.
    out += ", \"fastest_ms\": " + ms_text(contest.fastest_ms, "null");
    out += ", \"contest\": {\"rules\": ";
    append_json_string(out, sim::contest_rules_name(contest.rules));
    out += ", \"profile\": ";
    append_json_string(out, contest.profile);
    out += ", \"score_ms\": " + ms_text(contest.score.score_ms, "null");
    out += ", \"best_run_ms\": " + ms_text(contest.score.best_run_ms, "null");
    out += ", \"search_ms\": " + ms_text(contest.score.search_ms, "null");
    out += ", \"runs\": [";
    for (std::size_t i = 0; i < contest.runs.size(); ++i) {
        if (i) out += ", ";
        out += "{\"time_ms\": " + std::to_string(whole_ms(contest.runs[i].time_ms));
        out += ", \"search_before_ms\": " +
               std::to_string(whole_ms(contest.runs[i].search_before_ms)) + '}';
    }
    out += "], \"best_ratio\": " + ratio_text(best_ratio(contest), "null");
    // For other mice the two keys are absent, not null.
    if (contest.own) {
        out += ", \"optimum_path_ms\": " + ms_text(contest.optimum_path_ms, "null");
        out += ", \"optimum_path_ratio\": " + ratio_text(optimum_path_ratio(contest), "null");
    }
    out += '}';
}

std::string contest_csv_header(bool own) {
    // The order must match append_contest_csv, contest_csv_columns and the CONTEST_CSV_ positions,
    // which count from 0 at fastest_ms: score_ms is 3 and best_ratio 7.
    std::string out = ",fastest_ms,rules,profile,score_ms,best_run_ms,search_ms,runs,best_ratio";
    if (own) out += ",optimum_path_ms,optimum_path_ratio";
    return out;
}

void append_contest_csv(std::string& out, const ContestResult& contest) {
    out += ',' + ms_text(contest.fastest_ms, "");
    out += ',';
    out += sim::contest_rules_name(contest.rules);
    out += ',';
    append_csv_field(out, contest.profile);
    out += ',' + ms_text(contest.score.score_ms, "");
    out += ',' + ms_text(contest.score.best_run_ms, "");
    out += ',' + ms_text(contest.score.search_ms, "");
    // The runs as time:search before it, separated by semicolons.
    out += ',';
    // Two runs of 9500.4 and 8200 ms after searches of 60000 and 1500 ms give
    // "9500:60000;8200:1500". No runs leave the field empty.
    for (std::size_t i = 0; i < contest.runs.size(); ++i) {
        if (i) out += ';';
        out += std::to_string(whole_ms(contest.runs[i].time_ms)) + ':' +
               std::to_string(whole_ms(contest.runs[i].search_before_ms));
    }
    out += ',' + ratio_text(best_ratio(contest), "");
    if (contest.own) {
        out += ',' + ms_text(contest.optimum_path_ms, "");
        out += ',' + ratio_text(optimum_path_ratio(contest), "");
    }
}

void append_empty_contest_csv(std::string& out, bool own) {
    // Each column brings its own leading comma, so empty columns are just that many commas: 8, or
    // 10 with the optimum path.
    out.append(static_cast<std::size_t>(contest_csv_columns(own)), ',');
}

std::string contest_table_header(bool own) {
    // The widths are those append_contest_table uses, which keeps the headings above their
    // figures.
    std::string out = right("contest s", SECONDS_WIDTH) + right("fastest s", SECONDS_WIDTH) +
                      right("ratio", RATIO_WIDTH);
    if (own) out += right("path ratio", PATH_RATIO_WIDTH);
    return out;
}

void append_contest_table(std::string& out, const ContestResult& contest) {
    out += right(seconds_text(contest.score.score_ms), SECONDS_WIDTH);
    out += right(seconds_text(contest.fastest_ms), SECONDS_WIDTH);
    out += right(ratio_text(best_ratio(contest), "-"), RATIO_WIDTH);
    if (contest.own) out += right(ratio_text(optimum_path_ratio(contest), "-"), PATH_RATIO_WIDTH);
}

// Ratios go through their printed text, so that 1.23456 counts as 1.235, just as it would when
// read from a CSV row. A missing ratio becomes an empty text, which the reader takes as none.
ContestFigures contest_figures(const ContestResult& contest) {
    ContestFigures figures;
    figures.rules = sim::contest_rules_name(contest.rules);
    if (contest.score.score_ms) figures.score_ms = whole_ms(*contest.score.score_ms);
    // Read back from the text the row shows.
    read_contest_ratio(ratio_text(best_ratio(contest), ""), figures.best_ratio);
    read_contest_ratio(ratio_text(optimum_path_ratio(contest), ""), figures.optimum_path_ratio);
    return figures;
}

bool read_contest_ms(const std::string& text, std::optional<std::int64_t>& ms) {
    ms.reset();
    if (text.empty()) return true;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole field must be used up: "12x" and "12.5" stop early and are refused, as are
    // negative numbers and values too large for 64 bits. ms is then left empty.
    if (error != std::errc() || stop != end || value < 0) return false;
    ms = value;
    return true;
}

bool read_contest_ratio(const std::string& text, std::optional<double>& ratio) {
    ratio.reset();
    if (text.empty()) return true;
    // Keeps out what strtod would otherwise accept: signs, spaces, exponents, hexadecimal and
    // "nan".
    if (text.find_first_not_of("0123456789.") != std::string::npos) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // "1.2.3" passes the character check but stops strtod at the second point, and a lone "."
    // converts nothing; both are refused here. So is a row of digits long enough to overflow to
    // infinity.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    ratio = value;
    return true;
}
