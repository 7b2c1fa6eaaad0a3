// quorvan-sim with a hosted mouse: options, the runs over the mazes and their report.
#include "tools/mouse_sim.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/command_words.h"
#include "hosted/mouse_host.h"
#include "maze/maze.h"
#include "tools/mouse_report.h"
#include "tools/mouse_summary.h"
#include "tools/sim_inputs.h"
#include "tools/sim_progress.h"
#include "tools/sim_terminal.h"
#include "tools/text_escape.h"

namespace fs = std::filesystem;

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

const char USAGE[] =
    "usage: quorvan-sim --mouse COMMAND [--mouse-dir DIR] [--speed slow|medium|fast]\n"
    "                   [--max-motions N] [--time-limit S] [--silence S] [--reset-after N]\n"
    "                   [--transcript DIR] [--json | --csv] MAZE|FOLDER...\n"
    "Runs COMMAND once per maze, from a fresh start, talking the micromouse text protocol\n"
    "on its standard input and output (wallFront, moveForward, turnLeft, setColor, ...).\n"
    "COMMAND is split into words as a shell splits them (quotes kept, nothing else) and\n"
    "started directly in DIR (default: the current folder); its standard error comes out\n"
    "here, each line after the maze's name. A run ends when the mouse ends (exit N,\n"
    "signal NAME), or at motion N+1 (motion limit, default 100000), after S wall seconds\n"
    "(time limit, default 120), after S seconds without a line (silent, default 10), or at\n"
    "a line over 64 KiB (line too long); the mouse's whole process group is then ended.\n"
    "--reset-after N presses Reset after N motions. --transcript DIR writes DIR/NAME.txt\n"
    "per maze: each line received as '> LINE', each reply as '< REPLY'.\n"
    "Prints a table, one JSON line (--json) or one CSV row (--csv) per maze, and a summary\n"
    "on standard error. Times are simulated milliseconds at the speed: a cell and a quarter\n"
    "turn as long as for Quorvan's own mouse.\n";

int usage() {
    std::cerr << USAGE;
    return EXIT_USAGE;
}

enum class output { table, json, csv };

struct options {
    std::string mouse;
    std::string mouse_dir;
    std::string transcript_dir;
    std::int16_t speed = 5;
    output form = output::table;
    hosted::HostOptions host;
    std::vector<std::string> mazes;
};

bool parse_count(const std::string& text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= 0;
}

bool parse_seconds(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value > 0 && value < 1e9;
}

// Options taking a value: "--name VALUE" or "--name=VALUE".
bool option_value(const std::string& arg, const char* name, int& i, int argc, char** argv,
                  std::string& value, bool& missing) {
    const std::string option = name;
    if (arg == option) {
        if (i + 1 >= argc) {
            missing = true;
            return true;
        }
        value = argv[++i];
        return true;
    }
    if (arg.rfind(option + "=", 0) == 0) {
        value = arg.substr(option.size() + 1);
        return true;
    }
    return false;
}

// 0 when the options are good; otherwise the exit code.
int parse_options(int argc, char** argv, options& opt) {
    bool operands_only = false; // after "--"
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        bool missing = false;
        const auto bad = [&](const char* what) {
            std::cerr << "quorvan-sim: " << terminal_text(arg) << ": " << what << '\n';
            return EXIT_USAGE;
        };
        if (operands_only) {
            opt.mazes.push_back(arg);
        } else if (arg == "--") {
            operands_only = true;
        } else if (arg == "--json" || arg == "--csv") {
            const output wanted = arg == "--json" ? output::json : output::csv;
            if (opt.form != output::table && opt.form != wanted) {
                std::cerr << "quorvan-sim: --json and --csv: choose one\n";
                return EXIT_USAGE;
            }
            opt.form = wanted;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return -1;
        } else if (option_value(arg, "--mouse", i, argc, argv, value, missing)) {
            if (missing) return usage();
            opt.mouse = value;
        } else if (option_value(arg, "--mouse-dir", i, argc, argv, value, missing)) {
            if (missing) return usage();
            opt.mouse_dir = value;
        } else if (option_value(arg, "--transcript", i, argc, argv, value, missing)) {
            if (missing) return usage();
            opt.transcript_dir = value;
        } else if (option_value(arg, "--speed", i, argc, argv, value, missing)) {
            if (missing) return usage();
            if (!parse_speed(value, opt.speed)) {
                std::cerr << "quorvan-sim: unknown speed '" << terminal_text(value)
                          << "' (slow, medium or fast)\n";
                return EXIT_USAGE;
            }
        } else if (option_value(arg, "--max-motions", i, argc, argv, value, missing)) {
            if (missing) return usage();
            if (!parse_count(value, opt.host.max_motions)) return bad("a whole number wanted");
        } else if (option_value(arg, "--reset-after", i, argc, argv, value, missing)) {
            if (missing) return usage();
            if (!parse_count(value, opt.host.reset_after) || opt.host.reset_after == 0)
                return bad("a whole number above 0 wanted");
        } else if (option_value(arg, "--time-limit", i, argc, argv, value, missing)) {
            if (missing) return usage();
            if (!parse_seconds(value, opt.host.time_limit_s)) return bad("seconds above 0 wanted");
        } else if (option_value(arg, "--silence", i, argc, argv, value, missing)) {
            if (missing) return usage();
            if (!parse_seconds(value, opt.host.silence_s)) return bad("seconds above 0 wanted");
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "quorvan-sim: unknown option " << terminal_text(arg) << '\n';
            return usage();
        } else {
            opt.mazes.push_back(arg);
        }
    }
    if (opt.mazes.empty()) return usage();
    const base::CommandWords words = base::split_command(opt.mouse);
    if (words.error) {
        std::cerr << "quorvan-sim: --mouse '" << terminal_text(opt.mouse) << "': " << *words.error
                  << '\n';
        return EXIT_USAGE;
    }
    opt.host.words = words.words;
    if (!opt.mouse_dir.empty()) {
        std::error_code ec;
        if (!fs::is_directory(opt.mouse_dir, ec)) {
            std::cerr << "quorvan-sim: --mouse-dir " << terminal_text(opt.mouse_dir)
                      << ": no such folder\n";
            return EXIT_USAGE;
        }
    }
    if (!opt.transcript_dir.empty()) {
        std::error_code ec;
        fs::create_directories(opt.transcript_dir, ec);
        if (!fs::is_directory(opt.transcript_dir, ec)) {
            std::cerr << "quorvan-sim: --transcript " << terminal_text(opt.transcript_dir)
                      << ": cannot make the folder\n";
            return EXIT_USAGE;
        }
    }
    opt.host.folder = opt.mouse_dir;
    opt.host.speed = opt.speed;
    return 0;
}

struct file_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using file_handle = std::unique_ptr<std::FILE, file_closer>;

} // namespace

bool mouse_sim_wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") break;
        if (arg == "--mouse" || arg.rfind("--mouse=", 0) == 0) return true;
    }
    return false;
}

int mouse_sim_main(int argc, char** argv) {
    options opt;
    if (const int code = parse_options(argc, argv, opt)) return code < 0 ? 0 : code;

    bool failed = false;
    const std::vector<std::string> paths = maze_paths(opt.mazes, failed);
    progress_bar bar;
    bar.enabled = stderr_is_terminal();
    bar.total = static_cast<int>(paths.size());
    if (const int columns = stderr_columns(); columns > 1) bar.width = std::min(79, columns - 1);
    const bool rows_on_terminal = bar.enabled && stdout_is_terminal();
    opt.host.before_stderr = [&bar] {
        hide_progress(bar);
        std::fflush(stdout);
    };

    std::set<std::string> reported;
    opt.host.reported = &reported;
    mouse_summary summary;
    std::string out;
    if (opt.form == output::table) out = mouse_table_header();
    if (opt.form == output::csv) out = mouse_csv_header();
    std::fwrite(out.data(), 1, out.size(), stdout);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        const std::string name = fs::path(path).filename().string();
        show_progress(bar, static_cast<int>(i), name);
        Maze maze{};
        std::string why;
        bool repaired = false;
        if (!read_sim_maze(path, maze, why, repaired)) {
            opt.host.before_stderr();
            std::cerr << "quorvan-sim: " << terminal_text(path) << ": " << terminal_text(why)
                      << '\n';
            ++summary.unreadable;
            failed = true;
            continue;
        }
        if (repaired) {
            opt.host.before_stderr();
            std::cerr << "quorvan-sim: " << terminal_text(path)
                      << ": walls repaired (stray bits, one-sided walls or an open boundary)\n";
        }
        file_handle transcript;
        if (!opt.transcript_dir.empty()) {
            const std::string file = (fs::path(opt.transcript_dir) / (name + ".txt")).string();
            transcript.reset(std::fopen(file.c_str(), "wb"));
            if (!transcript) {
                opt.host.before_stderr();
                std::cerr << "quorvan-sim: " << terminal_text(file)
                          << ": cannot write the transcript\n";
                return EXIT_FAILED;
            }
            std::setvbuf(transcript.get(), nullptr, _IOFBF, 1 << 20);
        }
        hosted::HostOptions host_options = opt.host;
        host_options.maze_name = terminal_text(name);
        host_options.transcript = transcript.get();
        hosted::MouseHost host(maze, host_options);
        if (!host.start(why)) {
            opt.host.before_stderr();
            std::cerr << "quorvan-sim: cannot start '" << opt.host.words[0] << "': " << why << '\n';
            return EXIT_USAGE;
        }
        host.run();
        mouse_result run;
        run.end = host.end();
        run.motions = host.session().motions();
        run.lines = host.lines();
        run.cells_visited = host.session().cells_visited();
        run.goal_reached_at = host.session().goal_reached_at();
        run.stats = host.session().stats();
        run.ms = host.ms();
        add_mouse_run(summary, name, run);
        out.clear();
        if (opt.form == output::json)
            append_mouse_json(out, name, opt.mouse, run);
        else if (opt.form == output::csv)
            append_mouse_csv_row(out, name, opt.mouse, run);
        else
            append_mouse_table_row(out, name, run);
        if (rows_on_terminal) hide_progress(bar);
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (rows_on_terminal) std::fflush(stdout);
    }
    hide_progress(bar);
    std::fflush(stdout);
    const std::string totals = format_mouse_summary(summary);
    std::fwrite(totals.data(), 1, totals.size(), stderr);
    return failed ? EXIT_FAILED : 0;
}
