// Summaries from the CSV rows of batches.
#include "tools/companion/summary_csv.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/companion/csv_records.h"
#include "tools/companion/exit_codes.h"
#include "tools/companion/hosted_rows.h"
#include "tools/companion/maze_fields.h"
#include "tools/companion/maze_input.h"
#include "tools/companion/own_rows.h"
#include "tools/companion/summary.h"
#include "tools/companion/text_escape.h"

namespace {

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
    HOSTED_COLUMNS = 7 + hosted::STAT_COUNT + 1,
};

// The kind of mouse whose rows have this many fields, with the maze's columns at the end or
// without them (rows written before mazes had sizes).
std::optional<MouseKind> kind_of_row(std::size_t fields) {
    for (const std::size_t maze_columns : {MAZE_CSV_COLUMN_COUNT, std::size_t{0}}) {
        if (fields == OWN_COLUMNS + maze_columns) return MouseKind::own;
        if (fields == HOSTED_COLUMNS + maze_columns) return MouseKind::hosted;
    }
    return std::nullopt;
}

// The maze's size from its columns; a row without them is of a 16 x 16 maze.
std::optional<Grid> grid_of_row(const std::vector<std::string>& f, std::size_t columns) {
    if (f.size() == columns) return PROGRAM_GRID;
    return grid_of_fields(f[columns], f[columns + 1]);
}

bool add_own_row(BatchSummary& summary, const std::vector<std::string>& f) {
    if (f[OWN_RESULT] == CSV_UNREADABLE) {
        summary.add_unreadable();
        return true;
    }
    OwnFigures run;
    run.solved = f[OWN_RESULT] != "impossible";
    run.shortest = f[OWN_SHORTEST] == "yes";
    if (run.solved && f[OWN_RESULT].rfind("0x", 0) != 0) return false;
    if (!number_in(f[OWN_STEPS], run.explore_steps) ||
        !number_in(f[OWN_EXPLORE_MS], run.explore_ms))
        return false;
    run.run_ms = run.explore_ms;
    if (run.solved) {
        for (int column : {OWN_OPTIMUM_MS, OWN_RETURN_MS, OWN_FAST_RUN_MS}) {
            std::int64_t ms = 0;
            if (!number_in(f[column], ms)) return false;
            run.run_ms += ms;
        }
    }
    const std::optional<Grid> grid = grid_of_row(f, OWN_COLUMNS);
    if (!grid) return false;
    summary.add(f[OWN_MAZE], *grid, run);
    return true;
}

bool add_hosted_row(BatchSummary& summary, const std::vector<std::string>& f, bool require_goal,
                    bool& failed) {
    if (f[HOSTED_END] == CSV_UNREADABLE) {
        summary.add_unreadable();
        return true;
    }
    if (f[HOSTED_END] != "exit 0" || (require_goal && f[HOSTED_GOAL].empty())) failed = true;
    HostedFigures run;
    run.end = f[HOSTED_END];
    double best_turns = 0;
    const int turns = HOSTED_STATS + static_cast<int>(hosted::Stat::best_run_turns);
    const int score = HOSTED_STATS + static_cast<int>(hosted::Stat::score);
    if (!number_in(f[HOSTED_MOTIONS], run.motions) || !number_in(f[turns], best_turns) ||
        !number_in(f[score], run.score))
        return false;
    run.solved = best_turns >= 0;
    const std::optional<Grid> grid = grid_of_row(f, HOSTED_COLUMNS);
    if (!grid) return false;
    summary.add(f[HOSTED_MAZE], *grid, run);
    return true;
}

} // namespace

int print_csv_summary(const std::vector<std::string>& files, bool require_goal) {
    bool failed = false; // a hosted run that did not pass
    std::vector<std::vector<std::string>> headers;
    for (const std::string& header :
         {own_header(OutputForm::csv), hosted_header(OutputForm::csv)}) {
        headers.push_back(header_fields(header));
        // And as rows were headed before mazes had sizes.
        headers.push_back(headers.back());
        headers.back().resize(headers.back().size() - MAZE_CSV_COLUMN_COUNT);
    }
    std::optional<MouseKind> kind;
    BatchSummary own(MouseKind::own), hosted(MouseKind::hosted);
    for (const std::string& file : files) {
        const auto complain = [&](const std::string& what) {
            std::cerr << "quorvan-sim: " << terminal_text(file) << ": " << terminal_text(what)
                      << '\n';
            return EXIT_USAGE;
        };
        std::string text;
        if (const std::optional<std::string> why = read_whole_file(file, text))
            return complain(*why);
        std::vector<CsvRecord> records;
        if (const std::optional<std::string> why = read_csv_records(text, records))
            return complain(*why);
        for (const CsvRecord& record : records) {
            const std::vector<std::string>& f = record.fields;
            const std::optional<MouseKind> found = kind_of_row(f.size());
            const std::string where = "line " + std::to_string(record.line) + ": ";
            if (!found) return complain(where + "not a row of quorvan-sim --csv");
            if (kind && found != kind) return complain(where + "a row of the other mouse's runs");
            kind = found;
            if (std::find(headers.begin(), headers.end(), f) != headers.end()) continue;
            const bool added = *kind == MouseKind::own
                                   ? add_own_row(own, f)
                                   : add_hosted_row(hosted, f, require_goal, failed);
            if (!added) return complain(where + "not a row of quorvan-sim --csv");
        }
    }
    const BatchSummary& summary = kind == MouseKind::hosted ? hosted : own;
    const std::string totals = summary.text();
    std::fwrite(totals.data(), 1, totals.size(), stdout);
    return summary.unreadable() > 0 || failed ? EXIT_FAILED : 0;
}
