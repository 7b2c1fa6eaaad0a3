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
#include "maze/maze_formats.h"
#include "pc/dos.h"
#include "tools/companion_files.h"
#include "tools/mouse_sim.h"
#include "tools/sim_inputs.h"
#include "tools/sim_progress.h"
#include "tools/sim_report.h"
#include "tools/sim_run.h"
#include "tools/sim_summary.h"
#include "tools/sim_terminal.h"
#include "tools/text_escape.h"

namespace fs = std::filesystem;

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

const char USAGE[] =
    "usage: quorvan-sim [--speed slow|medium|fast] [--json | --csv] MAZE|FOLDER...\n"
    "Runs the mouse through each maze without keys: exploration, optimum path, return and\n"
    "one fast run there and back. A maze file is a 256-byte .MAZ, a text maze or a cell\n"
    "list; a folder stands for the files in it, in the order of their names.\n"
    "Prints a table, one JSON line (--json) or one CSV row (--csv) per maze, and a summary\n"
    "on standard error, after a progress bar when standard error is a terminal.\n"
    "Times are the simulated milliseconds of each phase at the speed: 10 per\n"
    "slide frame, 20 per turning frame, 750 per optimum-path candidate shown.\n"
    "Costs count 1 per step straight on and 3 per step after a quarter turn, from the start\n"
    "cell facing north; the shortest route is worked out over the true walls.\n"
    "With --mouse COMMAND, runs a mouse program of your own instead (--mouse --help).\n";

int usage() {
    std::cerr << USAGE;
    return EXIT_USAGE;
}

enum class output { table, json, csv };

// The empty maze the mouse starts from, NEWMAZE.DAT, found where the program's data is.
bool read_empty_maze(const char* argv0, Maze& maze) {
    const std::optional<fs::path> folder = find_data_folder(argv0, {"NEWMAZE.DAT"});
    std::string bytes;
    if (!folder || read_whole_file(pc::dos::host_path((*folder / "NEWMAZE.DAT").string()), bytes))
        return false;
    // Read as the program reads it: up to 256 bytes over an empty maze, then repaired.
    maze.fill(0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), maze.size()), maze.begin());
    repair_maze(maze);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (mouse_sim_wanted(argc, argv)) return mouse_sim_main(argc, argv);
    std::int16_t speed = 5;
    output form = output::table;
    std::vector<std::string> args;
    bool operands_only = false; // after "--"
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (operands_only) {
            args.push_back(arg);
        } else if (arg == "--") {
            operands_only = true;
        } else if (arg == "--json" || arg == "--csv") {
            const output wanted = arg == "--json" ? output::json : output::csv;
            if (form != output::table && form != wanted) {
                std::cerr << "quorvan-sim: --json and --csv: choose one\n";
                return EXIT_USAGE;
            }
            form = wanted;
        } else if (arg == "--speed" || arg.rfind("--speed=", 0) == 0) {
            std::string value;
            if (arg == "--speed") {
                if (++i >= argc) return usage();
                value = argv[i];
            } else {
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
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "quorvan-sim: unknown option " << terminal_text(arg) << '\n';
            return usage();
        } else {
            args.push_back(arg);
        }
    }
    if (args.empty()) return usage();

    Maze empty_maze{};
    if (!read_empty_maze(argv[0], empty_maze)) {
        std::cerr << "quorvan-sim: cannot find NEWMAZE.DAT, the empty maze the mouse starts "
                     "from, beside quorvan-sim or in the share/quorvan of its installation\n";
        return EXIT_USAGE;
    }

    bool failed = false;
    const std::vector<std::string> paths = maze_paths(args, failed);
    progress_bar bar;
    bar.enabled = stderr_is_terminal();
    bar.total = static_cast<int>(paths.size());
    if (const int columns = stderr_columns(); columns > 1) bar.width = std::min(79, columns - 1);
    // Rows going to the same terminal must not land on the bar's line.
    const bool rows_on_terminal = bar.enabled && stdout_is_terminal();

    simulation sim;
    sim_summary summary;
    std::string out;
    if (form == output::table) out = table_header();
    if (form == output::csv) out = csv_header();
    std::fwrite(out.data(), 1, out.size(), stdout);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        const std::string name = fs::path(path).filename().string();
        show_progress(bar, static_cast<int>(i), name);
        Maze maze{};
        std::string why;
        bool repaired = false;
        if (!read_sim_maze(path, maze, why, repaired)) {
            hide_progress(bar);
            std::fflush(stdout);
            std::cerr << "quorvan-sim: " << terminal_text(path) << ": " << terminal_text(why)
                      << '\n';
            add_unreadable(summary);
            failed = true;
            continue;
        }
        if (repaired) {
            hide_progress(bar);
            std::fflush(stdout);
            std::cerr << "quorvan-sim: " << terminal_text(path)
                      << ": walls repaired (stray bits, one-sided walls or an open boundary)\n";
        }
        simulate(maze, empty_maze, speed, sim);
        add_run(summary, name, sim);
        out.clear();
        if (form == output::json)
            append_json(out, name, sim);
        else if (form == output::csv)
            append_csv_row(out, name, sim);
        else
            append_table_row(out, name, sim);
        if (rows_on_terminal) hide_progress(bar);
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (rows_on_terminal) std::fflush(stdout);
    }
    hide_progress(bar);
    std::fflush(stdout);
    const std::string totals = format_summary(summary);
    std::fwrite(totals.data(), 1, totals.size(), stderr);
    return failed ? EXIT_FAILED : 0;
}
