// quorvan-sim: runs whole simulations headless on maze files, with no keys pressed:
// exploration, optimum path, return and one fast run there and back.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "tools/companion_files.h"
#include "tools/mouse_sim.h"
#include "tools/sim_batch.h"
#include "tools/sim_inputs.h"
#include "tools/sim_jobs.h"
#include "tools/sim_progress.h"
#include "tools/sim_report.h"
#include "tools/sim_run.h"
#include "tools/sim_summary.h"
#include "tools/sim_summary_csv.h"
#include "tools/sim_terminal.h"
#include "tools/text_escape.h"

namespace fs = std::filesystem;

namespace {

// Runs a list of mazes through the simulator and prints one result per readable maze in list
// order. main first gives way to the hosted-mouse and summary modes, then reads the options, loads
// the empty maze, expands the paths and cuts out this machine's part. run_in_order hands run_maze
// to the workers; each call puts its text and figures in a MazeOutcome instead of printing. Only
// the calling thread prints, adds to the summary and notes failures, so those need no lock. The
// workers share the paths, the empty maze, the speed and the form, which stay unchanged while they
// run.
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

const char USAGE[] =
    "usage: quorvan-sim [--speed slow|medium|fast] [--json | --csv] [-j N] [--shard K/N]\n"
    "                   MAZE|FOLDER...\n"
    "       quorvan-sim --summary FILE.csv...\n"
    "Runs the mouse through each maze without keys: exploration, optimum path, return and\n"
    "one fast run there and back. A maze file is a 256-byte .MAZ, a text maze or a cell\n"
    "list; a folder stands for the files in it, in the order of their names.\n"
    "Prints a table, one JSON line (--json) or one CSV row (--csv) per maze, and a summary\n"
    "on standard error, after a progress bar when standard error is a terminal.\n"
    "Times are the simulated milliseconds of each phase at the speed: 10 per\n"
    "slide frame, 20 per turning frame, 750 per optimum-path candidate shown.\n"
    "Costs count 1 per step straight on and 3 per step after a quarter turn, from the start\n"
    "cell facing north; the shortest route is worked out over the true walls.\n"
    "-j N runs N mazes at a time (default: one per core); the output is the same, in the\n"
    "same order. --shard K/N runs only the K-th of N near-equal parts of the list, in order,\n"
    "for runs over several machines: the parts' --json or --csv outputs (only part 1 writes\n"
    "the CSV header) put together in order are the whole run's. --summary prints the summary\n"
    "of the CSV outputs given, as the whole run prints it.\n"
    "With --mouse COMMAND, runs a mouse program of your own instead (--mouse --help).\n";

int usage() {
    std::cerr << USAGE;
    return EXIT_USAGE;
}

enum class Output { table, json, csv };

// What one maze gives: made by a worker, printed in the order of the list.
struct MazeOutcome {
    std::string name;
    // May be filled for a readable maze too, when its walls were repaired.
    std::string errors; // lines for standard error
    bool readable = false;
    SimFigures figures;
    // Stays empty for an unreadable maze in table or JSON form, and then nothing goes to standard
    // output.
    std::string row; // the table row, JSON line or CSV row
};

// Called on several threads at once, so it writes only to its own outcome and to a thread's own
// Simulation. A maze that cannot be read comes back with readable false and does not end the
// batch.
MazeOutcome run_maze(const std::string& path, const std::string& name, const Maze& empty_maze,
                     std::int16_t speed, Output form) {
    MazeOutcome run;
    run.name = name;
    Maze maze{};
    std::string why;
    bool repaired = false;
    if (!read_sim_maze(path, maze, why, repaired)) {
        run.errors = "quorvan-sim: " + terminal_text(path) + ": " + terminal_text(why) + '\n';
        // Only the CSV form keeps a row for a maze without results; the other forms name it on
        // standard error alone.
        if (form == Output::csv) append_csv_unreadable_row(run.row, name);
        return run;
    }
    if (repaired)
        run.errors = "quorvan-sim: " + terminal_text(path) +
                     ": walls repaired (stray bits, one-sided walls or an open boundary)\n";
    // Kept from maze to maze, so that its lists keep their room.
    thread_local Simulation sim;
    simulate(maze, empty_maze, speed, sim);
    run.readable = true;
    // The figures and the row are taken out before returning, because the next maze on this thread
    // reuses sim.
    run.figures = figures_of(sim);
    if (form == Output::json)
        append_json(run.row, name, sim);
    else if (form == Output::csv)
        append_csv_row(run.row, name, sim);
    else
        append_table_row(run.row, name, sim);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    // Both modes are looked for before the options are parsed, since the loop below would turn
    // down --mouse and --summary as unknown.
    if (mouse_sim_wanted(argc, argv)) return mouse_sim_main(argc, argv);
    if (summary_wanted(argc, argv)) return summary_main(argc, argv);
    std::int16_t speed = 5;
    Output form = Output::table;
    BatchSettings batch;
    std::vector<std::string> args;
    bool operands_only = false; // after "--"
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (operands_only) {
            args.push_back(arg);
        } else if (arg == "--") {
            operands_only = true;
        } else if (arg == "--json" || arg == "--csv") {
            const Output wanted = arg == "--json" ? Output::json : Output::csv;
            // The table form doubles as "none chosen yet": --json twice passes, --json with --csv
            // does not.
            if (form != Output::table && form != wanted) {
                std::cerr << "quorvan-sim: --json and --csv: choose one\n";
                return EXIT_USAGE;
            }
            form = wanted;
        } else if (arg == "--speed" || arg.rfind("--speed=", 0) == 0) {
            std::string value;
            if (arg == "--speed") {
                // Stepping i here keeps the loop from taking the value as a maze path.
                if (++i >= argc) return usage();
                value = argv[i];
            } else {
                // "--speed=" is eight characters long, so "--speed=fast" leaves "fast". With
                // nothing after the sign the value is empty, which parse_speed refuses.
                value = arg.substr(8);
            }
            if (!parse_speed(value, speed)) {
                std::cerr << "quorvan-sim: unknown speed '" << terminal_text(value)
                          << "' (slow, medium or fast)\n";
                return EXIT_USAGE;
            }
        } else if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (const int taken = take_batch_option(i, argc, argv, batch); taken != 0) {
            // take_batch_option has already printed its message, so the usage text is not added.
            if (taken < 0) return EXIT_USAGE;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "quorvan-sim: unknown option " << terminal_text(arg) << '\n';
            return usage();
        } else {
            // A lone "-" also ends up here, as the option test above wants more than one
            // character.
            args.push_back(arg);
        }
    }
    if (args.empty()) return usage();

    Maze empty_maze{};
    // Loaded once, before anything goes to standard output, because every simulation gets it as
    // its starting knowledge.
    if (!read_data_maze(argv[0], "NEWMAZE.DAT", empty_maze)) {
        std::cerr << "quorvan-sim: cannot find NEWMAZE.DAT, the empty maze the mouse starts "
                     "from, beside quorvan-sim or in the share/quorvan of its installation\n";
        return EXIT_USAGE;
    }

    // Set by a folder that gives no files and by an unreadable maze. The rest of the list still
    // runs; only the exit code changes.
    bool failed = false;
    const std::vector<std::string> paths = maze_paths(args, failed);
    // The part is cut from the expanded list, so the machines must see the same files for their
    // parts to fit together. With 10 paths, --shard 2/3 gives first 3 and last 6, which is items
    // 3, 4 and 5.
    const auto [first, last] = shard_range(paths.size(), batch.part);
    const std::size_t count = last - first;
    const int jobs = jobs_for(batch, count);
    ProgressBar bar = batch_progress_bar(count, jobs);
    // Rows going to the same terminal must not land on the bar's line.
    const bool rows_on_terminal = bar.enabled && stdout_is_terminal();

    SimSummary summary;
    std::string out;
    // Without --shard the part is 1 of 1, so a plain run gets its heading too. JSON lines have
    // none.
    if (batch.part.part == 1) {
        if (form == Output::table) out = table_header();
        if (form == Output::csv) out = csv_header();
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    // k counts within this part; first turns it into a place in the whole list.
    const auto name_of = [&](std::size_t k) {
        return fs::path(paths[first + k]).filename().string();
    };
    // The first and third functions run on the calling thread, the second on the workers when
    // there are several jobs. The bar is drawn before result k is waited for, so k is also the
    // number of results already taken.
    run_in_order<MazeOutcome>(
        count, jobs, results_ahead(jobs),
        [&](std::size_t k) { show_progress(bar, static_cast<int>(k), name_of(k)); },
        [&](std::size_t k) {
            return run_maze(paths[first + k], name_of(k), empty_maze, speed, form);
        },
        [&](std::size_t, const MazeOutcome& run) {
            if (!run.errors.empty()) {
                // The bar is cleared and the earlier rows are flushed first, so that on a shared
                // terminal the message starts on a clean line after the rows of the mazes before
                // it.
                hide_progress(bar);
                std::fflush(stdout);
                std::fwrite(run.errors.data(), 1, run.errors.size(), stderr);
            }
            if (run.readable) {
                add_run(summary, run.name, run.figures);
            } else {
                add_unreadable(summary);
                failed = true;
            }
            // Returning true keeps the batch going; no outcome stops it early.
            if (run.row.empty()) return true;
            if (rows_on_terminal) hide_progress(bar);
            std::fwrite(run.row.data(), 1, run.row.size(), stdout);
            // Standard output is buffered and the bar is not held back, so an unflushed row could
            // come out later on top of a redrawn bar.
            if (rows_on_terminal) std::fflush(stdout);
            return true;
        });
    hide_progress(bar);
    // Sends out the remaining rows before the summary, which goes to the other stream.
    std::fflush(stdout);
    const std::string totals = format_summary(summary);
    std::fwrite(totals.data(), 1, totals.size(), stderr);
    return failed ? EXIT_FAILED : 0;
}
