// Summaries from the CSV rows of batches.
#include "tools/companion/summary_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/file_read.h"
#include "tools/companion/csv_records.h"
#include "tools/companion/exit_codes.h"
#include "tools/companion/hosted_rows.h"
#include "tools/companion/maze_fields.h"
#include "tools/companion/own_rows.h"
#include "tools/companion/protocol_rows.h"
#include "tools/companion/summary.h"
#include "tools/companion/text_escape.h"

namespace {

// The rows of a part are read whole: a million rows of either mouse fit.
constexpr std::size_t MAX_CSV_BYTES = std::size_t{1} << 30;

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
    HOSTED_COLUMNS = HOSTED_STATS + hosted::STAT_COUNT + 1,
};

// The columns a kind of mouse's rows have had: the first ones, then each group of columns
// added at their end in turn (the maze's size and goal, then the crashes). Rows of every one
// of these layouts are read.
struct RowLayouts {
    MouseKind kind;
    std::size_t first;
    std::array<std::size_t, 2> added;
};
constexpr std::array<RowLayouts, 2> LAYOUTS = {{
    {MouseKind::own, OWN_COLUMNS, {MAZE_CSV_COLUMN_COUNT, OWN_PROTOCOL_COLUMNS}},
    {MouseKind::hosted, HOSTED_COLUMNS, {MAZE_CSV_COLUMN_COUNT, EVENT_COLUMNS}},
}};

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

bool add_own_row(BatchSummary& summary, const std::vector<std::string>& f,
                 const RowLayout& layout) {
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
    const std::optional<Grid> grid = grid_of_row(f, OWN_COLUMNS, layout);
    if (!grid) return false;
    summary.add(f[OWN_MAZE], *grid, run);
    return true;
}

bool add_hosted_row(BatchSummary& summary, const std::vector<std::string>& f,
                    const RowLayout& layout, bool require_goal, bool& failed) {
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
    // Rows written before the crashes were counted have none.
    const std::size_t crashes = HOSTED_COLUMNS + MAZE_CSV_COLUMN_COUNT;
    if (layout.groups >= 2 && !number_in(f[crashes], run.crashes)) return false;
    run.solved = best_turns >= 0;
    const std::optional<Grid> grid = grid_of_row(f, HOSTED_COLUMNS, layout);
    if (!grid) return false;
    summary.add(f[HOSTED_MAZE], *grid, run);
    return true;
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
        base::ReadResult read = base::read_file(file, MAX_CSV_BYTES);
        if (!read.ok()) return complain(base::describe(read.error, MAX_CSV_BYTES));
        const std::string text = std::move(read.bytes);
        std::vector<CsvRecord> records;
        if (const std::optional<std::string> why = read_csv_records(text, records))
            return complain(*why);
        for (const CsvRecord& record : records) {
            const std::vector<std::string>& f = record.fields;
            const std::optional<RowLayout> layout = layout_of_row(f.size());
            const std::string where = "line " + std::to_string(record.line) + ": ";
            if (!layout) return complain(where + "not a row of quorvan-sim --csv");
            if (kind && layout->kind != kind)
                return complain(where + "a row of the other mouse's runs");
            kind = layout->kind;
            if (std::find(headers.begin(), headers.end(), f) != headers.end()) continue;
            const bool added = *kind == MouseKind::own
                                   ? add_own_row(own, f, *layout)
                                   : add_hosted_row(hosted, f, *layout, require_goal, failed);
            if (!added) return complain(where + "not a row of quorvan-sim --csv");
        }
    }
    const BatchSummary& summary = kind == MouseKind::hosted ? hosted : own;
    const std::string totals = summary.text();
    std::fwrite(totals.data(), 1, totals.size(), stdout);
    return summary.unreadable() > 0 || failed ? EXIT_FAILED : 0;
}
