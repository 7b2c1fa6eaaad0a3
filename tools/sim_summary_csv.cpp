// Summaries from quorvan-sim's CSV rows.
#include "tools/sim_summary_csv.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/companion_files.h"
#include "tools/csv_records.h"
#include "tools/mouse_report.h"
#include "tools/mouse_summary.h"
#include "tools/sim_report.h"
#include "tools/sim_summary.h"
#include "tools/text_escape.h"

namespace {

// Rebuilds the closing summary from CSV rows instead of running the mazes again. summary_main
// reads each file whole, tells the two kinds of row apart by their number of fields, and hands
// each row to add_sim_row or add_mouse_row, which turn its text back into figures for the shared
// totals. The first row fixes the kind for all files. Nothing goes to standard output until every
// row has been accepted, so a bad file ends the run with a message and no partial summary.
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// none stands for two things: no row seen yet, and a row whose width fits neither kind.
enum class RowKind { none, sim, mouse };

// Splits the header with the same reader as the files, so that its fields compare equal to those
// of a header row read from one.
std::vector<std::string> header_fields(const std::string& header) {
    std::vector<CsvRecord> records;
    read_csv_records(header, records);
    return records.at(0).fields;
}

// The whole text must be the number: "12" passes, while "12x", an empty field and a value too
// large for the type fail.
template <class Number> bool number_in(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// The columns of the built-in mouse's rows the summary reads.
enum SimColumn {
    SIM_MAZE = 0,
    SIM_RESULT = 1,
    SIM_STEPS = 3,
    SIM_SHORTEST = 8,
    SIM_EXPLORE_MS = 9,
    SIM_OPTIMUM_MS = 10,
    SIM_RETURN_MS = 11,
    SIM_FAST_RUN_MS = 12,
    // The width of a row, not a column; summary_main knows the kind by it, so every index above
    // stays in range.
    SIM_COLUMNS = 14,
};

// And of a hosted mouse's rows: the statistics begin after the seventh.
enum MouseColumn {
    MOUSE_MAZE = 0,
    MOUSE_END = 2,
    MOUSE_MOTIONS = 3,
    MOUSE_STATS = 7,
    // The seven leading fields, the statistics and one field after them.
    MOUSE_COLUMNS = 7 + hosted::STAT_COUNT + 1,
};

bool add_sim_row(SimSummary& summary, const std::vector<std::string>& f) {
    // Tested before any number is read, because the other fields of such a row are empty and would
    // fail as numbers.
    if (f[SIM_RESULT] == CSV_UNREADABLE) {
        add_unreadable(summary);
        return true;
    }
    SimFigures run;
    run.solved = f[SIM_RESULT] != "impossible";
    run.shortest = f[SIM_SHORTEST] == "yes";
    // Any result but "impossible" was taken as solved above; only one that begins with "0x" is let
    // through, so a stray word rejects the row.
    if (run.solved && f[SIM_RESULT].rfind("0x", 0) != 0) return false;
    if (!number_in(f[SIM_STEPS], run.explore_steps) ||
        !number_in(f[SIM_EXPLORE_MS], run.explore_ms))
        return false;
    run.run_ms = run.explore_ms;
    // The later phases have empty fields when the maze is impossible, so they are read only for a
    // solved one. Times of 1000, 200, 300 and 400 ms make a run of 1900.
    if (run.solved) {
        for (int column : {SIM_OPTIMUM_MS, SIM_RETURN_MS, SIM_FAST_RUN_MS}) {
            std::int64_t ms = 0;
            if (!number_in(f[column], ms)) return false;
            run.run_ms += ms;
        }
    }
    // Reached only when every field needed has parsed, so a rejected row leaves the summary as it
    // was.
    add_run(summary, f[SIM_MAZE], run);
    return true;
}

bool add_mouse_row(MouseSummary& summary, const std::vector<std::string>& f) {
    if (f[MOUSE_END] == CSV_UNREADABLE) {
        ++summary.unreadable;
        return true;
    }
    MouseFigures run;
    run.end = f[MOUSE_END];
    double best_turns = 0;
    // A statistic's enum value is its offset from the first statistics column: value 2 would be
    // column 9.
    const int turns = MOUSE_STATS + static_cast<int>(hosted::Stat::best_run_turns);
    const int score = MOUSE_STATS + static_cast<int>(hosted::Stat::score);
    if (!number_in(f[MOUSE_MOTIONS], run.motions) || !number_in(f[turns], best_turns) ||
        !number_in(f[score], run.score))
        return false;
    // A negative number of turns means no solved run; 0 turns still counts as solved.
    run.solved = best_turns >= 0;
    add_mouse_run(summary, f[MOUSE_MAZE], run);
    return true;
}

} // namespace

bool summary_wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // What follows "--" is a file name, even if it reads "--summary".
        if (arg == "--") break;
        if (arg == "--summary") return true;
    }
    return false;
}

int summary_main(int argc, char** argv) {
    std::vector<std::string> files;
    bool operands_only = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "-" and an empty argument are too short to be options and count as file names.
        if (operands_only || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
        } else if (arg == "--") {
            operands_only = true;
        } else if (arg != "--summary") {
            std::cerr << "quorvan-sim: " << terminal_text(arg)
                      << ": --summary takes only CSV files\n";
            return EXIT_USAGE;
        }
    }
    if (files.empty()) {
        std::cerr << "usage: quorvan-sim --summary FILE.csv...\n";
        return EXIT_USAGE;
    }
    const std::vector<std::string> sim_header = header_fields(csv_header());
    const std::vector<std::string> mouse_header = header_fields(mouse_csv_header());
    RowKind kind = RowKind::none;
    SimSummary sims;
    MouseSummary mice;
    for (const std::string& file : files) {
        // Returns the exit code, so that a caller can report and leave in one statement.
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
            const RowKind found = f.size() == SIM_COLUMNS     ? RowKind::sim
                                  : f.size() == MOUSE_COLUMNS ? RowKind::mouse
                                                              : RowKind::none;
            const std::string where = "line " + std::to_string(record.line) + ": ";
            if (found == RowKind::none) return complain(where + "not a row of quorvan-sim --csv");
            // Checked across files too, since kind outlives each of them.
            if (kind != RowKind::none && found != kind)
                return complain(where + "a row of the other mouse's runs");
            kind = found;
            // Skipped wherever it stands, so files joined end to end work; a header has already
            // set the kind by its width.
            if (f == sim_header || f == mouse_header) continue;
            const bool added = kind == RowKind::sim ? add_sim_row(sims, f) : add_mouse_row(mice, f);
            if (!added) return complain(where + "not a row of quorvan-sim --csv");
        }
    }
    // With no rows at all kind is still none, and the built-in mouse's summary reports 0 files.
    const std::string totals =
        kind == RowKind::mouse ? format_mouse_summary(mice) : format_summary(sims);
    std::fwrite(totals.data(), 1, totals.size(), stdout);
    const int unreadable = kind == RowKind::mouse ? mice.unreadable : sims.unreadable;
    return unreadable > 0 ? EXIT_FAILED : 0;
}
