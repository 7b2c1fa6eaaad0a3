// Summaries from the CSV rows of batches.
#include "tools/companion/summary_csv.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/companion/csv_records.h"
#include "tools/companion/exit_codes.h"
#include "tools/companion/hosted_rows.h"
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
    HOSTED_STATS = 7,
    HOSTED_COLUMNS = 7 + hosted::STAT_COUNT + 1,
};

// The kind of mouse whose rows have this many fields.
std::optional<MouseKind> kind_of_row(std::size_t fields) {
    if (fields == OWN_COLUMNS) return MouseKind::own;
    if (fields == HOSTED_COLUMNS) return MouseKind::hosted;
    return std::nullopt;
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
    summary.add(f[OWN_MAZE], run);
    return true;
}

bool add_hosted_row(BatchSummary& summary, const std::vector<std::string>& f) {
    if (f[HOSTED_END] == CSV_UNREADABLE) {
        summary.add_unreadable();
        return true;
    }
    HostedFigures run;
    run.end = f[HOSTED_END];
    double best_turns = 0;
    const int turns = HOSTED_STATS + static_cast<int>(hosted::Stat::best_run_turns);
    const int score = HOSTED_STATS + static_cast<int>(hosted::Stat::score);
    if (!number_in(f[HOSTED_MOTIONS], run.motions) || !number_in(f[turns], best_turns) ||
        !number_in(f[score], run.score))
        return false;
    run.solved = best_turns >= 0;
    summary.add(f[HOSTED_MAZE], run);
    return true;
}

} // namespace

int print_csv_summary(const std::vector<std::string>& files) {
    const std::vector<std::string> own_header_fields = header_fields(own_header(OutputForm::csv));
    const std::vector<std::string> hosted_header_fields =
        header_fields(hosted_header(OutputForm::csv));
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
            if (f == own_header_fields || f == hosted_header_fields) continue;
            const bool added =
                *kind == MouseKind::own ? add_own_row(own, f) : add_hosted_row(hosted, f);
            if (!added) return complain(where + "not a row of quorvan-sim --csv");
        }
    }
    const BatchSummary& summary = kind == MouseKind::hosted ? hosted : own;
    const std::string totals = summary.text();
    std::fwrite(totals.data(), 1, totals.size(), stdout);
    return summary.unreadable() > 0 ? EXIT_FAILED : 0;
}
