// Summaries from the CSV rows of batches.
#include "tools/companion/summary_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/file_read.h"
#include "tools/companion/contest.h"
#include "tools/companion/csv_records.h"
#include "tools/companion/exit_codes.h"
#include "tools/companion/hosted_rows.h"
#include "tools/companion/maze_fields.h"
#include "tools/companion/own_rows.h"
#include "tools/companion/protocol_rows.h"
#include "tools/companion/summary.h"
#include "tools/companion/text_escape.h"

namespace {

// Results files are read a piece at a time, whatever their length; a row of quorvan-sim's is
// a few hundred bytes.
constexpr std::size_t MAX_ROW_BYTES = 64 * 1024;

std::vector<std::string> header_fields(const std::string& header) {
    std::vector<CsvRecord> records;
    read_csv_records(header, records);
    return records.at(0).fields;
}

template <class Number> bool number_in(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// Why a row is refused (after "line N: "); none when it is taken.
using Refusal = std::optional<std::string>;

const char NOT_A_ROW[] = "not a row of quorvan-sim --csv";

Refusal out_of_range(const char* column, const std::string& text, const char* wanted) {
    return std::string(column) + " " + text + " out of range: " + wanted + " wanted";
}

// A count or a time: a whole number of 0 or more.
Refusal count_in(const std::string& text, const char* column, std::int64_t& value) {
    if (!number_in(text, value)) return NOT_A_ROW;
    if (value < 0) return out_of_range(column, text, "0 or more");
    return std::nullopt;
}

// A figure of the protocol's statistics: a finite number of at least low.
Refusal figure_in(const std::string& text, const char* column, double low, const char* wanted,
                  double& value) {
    if (!number_in(text, value)) return NOT_A_ROW;
    if (!std::isfinite(value) || value < low) return out_of_range(column, text, wanted);
    return std::nullopt;
}

// The columns of the rows of Quorvan's own mouse the summary reads.
enum OwnColumn {
    OWN_MAZE = 0,
    OWN_RESULT = 1,
    OWN_STEPS = 3,
    OWN_SHORTEST = 8,
    OWN_EXPLORE_MS = 9,
    OWN_OPTIMUM_MS = 10,
    OWN_RETURN_MS = 11,
    OWN_FAST_RUN_MS = 12,
    OWN_COLUMNS = 14,
};

// And of a hosted mouse's rows: the statistics begin after the seventh.
enum HostedColumn {
    HOSTED_MAZE = 0,
    HOSTED_END = 2,
    HOSTED_MOTIONS = 3,
    HOSTED_GOAL = 6,
    HOSTED_STATS = 7,
    HOSTED_COLUMNS = HOSTED_STATS + hosted::STAT_COUNT + 1,
};

// The columns a kind of mouse's rows have had: the first ones, then each group of columns
// added at their end in turn (the maze's size and goal; the protocol's figures of Quorvan's
// own mouse or a hosted mouse's crashes; the contest's). Rows of every one of these layouts
// are read.
struct RowLayouts {
    MouseKind kind;
    std::size_t first;
    std::array<std::size_t, 3> added;
};
constexpr std::array<RowLayouts, 2> LAYOUTS = {{
    {MouseKind::own,
     OWN_COLUMNS,
     {MAZE_CSV_COLUMN_COUNT, OWN_PROTOCOL_COLUMNS, contest_csv_columns(true)}},
    {MouseKind::hosted,
     HOSTED_COLUMNS,
     {MAZE_CSV_COLUMN_COUNT, EVENT_COLUMNS, contest_csv_columns(false)}},
}};
// How many groups a row has once it has the contest's.
constexpr std::size_t CONTEST_GROUPS = 3;

// A row as its number of fields tells it: whose, and how many of the groups it has.
struct RowLayout {
    MouseKind kind = MouseKind::own;
    std::size_t groups = 0;
};

std::optional<RowLayout> layout_of_row(std::size_t fields) {
    for (const RowLayouts& layouts : LAYOUTS) {
        std::size_t columns = layouts.first;
        for (std::size_t groups = 0; groups <= layouts.added.size(); ++groups) {
            if (fields == columns) return RowLayout{layouts.kind, groups};
            if (groups < layouts.added.size()) {
                if (layouts.added[groups] == 0) break;
                columns += layouts.added[groups];
            }
        }
    }
    return std::nullopt;
}

// The maze's size from its columns; a row without them is of a 16 x 16 maze.
std::optional<Grid> grid_of_row(const std::vector<std::string>& f, std::size_t columns,
                                const RowLayout& layout) {
    if (layout.groups == 0) return PROGRAM_GRID;
    return grid_of_fields(f[columns], f[columns + 1]);
}

// The contest's columns, the last of a row that has them, as the row shows them.
bool read_contest(const std::vector<std::string>& f, const RowLayout& layout, ContestFigures& run) {
    const bool own = layout.kind == MouseKind::own;
    if (layout.groups < CONTEST_GROUPS) return true;
    const std::size_t first = f.size() - static_cast<std::size_t>(contest_csv_columns(own));
    run.rules = f[first + CONTEST_CSV_RULES];
    return read_contest_ms(f[first + CONTEST_CSV_SCORE], run.score_ms) &&
           read_contest_ratio(f[first + CONTEST_CSV_BEST_RATIO], run.best_ratio) &&
           (!own ||
            read_contest_ratio(f[first + CONTEST_CSV_OPTIMUM_PATH_RATIO], run.optimum_path_ratio));
}

Refusal add_own_row(BatchSummary& summary, const std::vector<std::string>& f,
                    const RowLayout& layout) {
    if (f[OWN_RESULT] == CSV_UNREADABLE) {
        summary.add_unreadable();
        return std::nullopt;
    }
    OwnFigures run;
    run.solved = f[OWN_RESULT] != "impossible";
    run.shortest = f[OWN_SHORTEST] == "yes";
    if (run.solved && f[OWN_RESULT].rfind("0x", 0) != 0) return NOT_A_ROW;
    if (Refusal why = count_in(f[OWN_STEPS], "exploration_steps", run.explore_steps)) return why;
    if (Refusal why = count_in(f[OWN_EXPLORE_MS], "explore_ms", run.explore_ms)) return why;
    run.run_ms = run.explore_ms;
    if (run.solved) {
        for (const auto& [column, name] :
             {std::pair{OWN_OPTIMUM_MS, "optimum_ms"}, std::pair{OWN_RETURN_MS, "return_ms"},
              std::pair{OWN_FAST_RUN_MS, "fast_run_ms"}}) {
            std::int64_t ms = 0;
            if (Refusal why = count_in(f[column], name, ms)) return why;
            if (__builtin_add_overflow(run.run_ms, ms, &run.run_ms))
                return std::string("the phases' times add up past the largest time a row holds");
        }
    }
    const std::optional<Grid> grid = grid_of_row(f, OWN_COLUMNS, layout);
    if (!grid || !read_contest(f, layout, run.contest)) return NOT_A_ROW;
    summary.add(f[OWN_MAZE], *grid, run);
    return std::nullopt;
}

Refusal add_hosted_row(BatchSummary& summary, const std::vector<std::string>& f,
                       const RowLayout& layout, bool require_goal, bool& failed) {
    if (f[HOSTED_END] == CSV_UNREADABLE) {
        summary.add_unreadable();
        return std::nullopt;
    }
    if (f[HOSTED_END] != "exit 0" || (require_goal && f[HOSTED_GOAL].empty())) failed = true;
    HostedFigures run;
    run.end = f[HOSTED_END];
    double best_turns = 0;
    const int turns = HOSTED_STATS + static_cast<int>(hosted::Stat::best_run_turns);
    const int score = HOSTED_STATS + static_cast<int>(hosted::Stat::score);
    if (Refusal why = count_in(f[HOSTED_MOTIONS], "motions", run.motions)) return why;
    // -1: no run reached the goal.
    if (Refusal why = figure_in(f[turns], "best_run_turns", -1, "-1 or more", best_turns))
        return why;
    if (Refusal why = figure_in(f[score], "score", 0, "a finite number of 0 or more", run.score))
        return why;
    // Rows written before the crashes were counted have none.
    const std::size_t crashes = HOSTED_COLUMNS + MAZE_CSV_COLUMN_COUNT;
    if (layout.groups >= 2)
        if (Refusal why = count_in(f[crashes], "crashes", run.crashes)) return why;
    run.solved = best_turns >= 0;
    const std::optional<Grid> grid = grid_of_row(f, HOSTED_COLUMNS, layout);
    if (!grid || !read_contest(f, layout, run.contest)) return NOT_A_ROW;
    summary.add(f[HOSTED_MAZE], *grid, run);
    return std::nullopt;
}

} // namespace

int print_csv_summary(const std::vector<std::string>& files, bool require_goal,
                      bool list_not_shortest) {
    bool failed = false; // a hosted run that did not pass
    // The header of every layout: the present one, cut to the columns rows once had.
    std::vector<std::vector<std::string>> headers;
    for (const std::string& header :
         {own_header(OutputForm::csv), hosted_header(OutputForm::csv)}) {
        std::vector<std::string> fields = header_fields(header);
        while (!fields.empty()) {
            if (layout_of_row(fields.size())) headers.push_back(fields);
            fields.pop_back();
        }
    }
    std::optional<MouseKind> kind;
    BatchSummary own(MouseKind::own), hosted(MouseKind::hosted);
    if (list_not_shortest) own.list_not_shortest();
    for (const std::string& file : files) {
        const auto complain = [&](const std::string& what) {
            std::cerr << "quorvan-sim: " << terminal_text(file) << ": " << terminal_text(what)
                      << '\n';
            return EXIT_USAGE;
        };
        std::string refused; // why a record was not taken
        const auto take = [&](const CsvRecord& record) {
            const std::vector<std::string>& f = record.fields;
            const std::optional<RowLayout> layout = layout_of_row(f.size());
            Refusal why;
            if (!layout) {
                why = NOT_A_ROW;
            } else if (kind && layout->kind != kind) {
                why = "a row of the other mouse's runs";
            } else {
                kind = layout->kind;
                if (std::find(headers.begin(), headers.end(), f) == headers.end())
                    why = *kind == MouseKind::own
                              ? add_own_row(own, f, *layout)
                              : add_hosted_row(hosted, f, *layout, require_goal, failed);
            }
            if (why) refused = "line " + std::to_string(record.line) + ": " + *why;
            return !why;
        };
        CsvReader reader(take, MAX_ROW_BYTES);
        std::optional<std::string> why;
        const base::ReadError error = base::read_file_pieces(file, [&](std::string_view piece) {
            why = reader.feed(piece);
            return !why && !reader.stopped();
        });
        if (error != base::ReadError::none) return complain(base::describe(error));
        if (!why && !reader.stopped()) why = reader.finish();
        if (!refused.empty()) return complain(refused);
        if (why) return complain(*why);
    }
    const BatchSummary& summary = kind == MouseKind::hosted ? hosted : own;
    const std::string totals = summary.text();
    std::fwrite(totals.data(), 1, totals.size(), stdout);
    return summary.unreadable() > 0 || failed ? EXIT_FAILED : 0;
}
