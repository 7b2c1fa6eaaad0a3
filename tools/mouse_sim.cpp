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
#include "tools/error_spool.h"
#include "tools/mouse_report.h"
#include "tools/mouse_summary.h"
#include "tools/sim_batch.h"
#include "tools/sim_inputs.h"
#include "tools/sim_jobs.h"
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
    "                   [--transcript DIR] [--json | --csv] [-j N] [--shard K/N]\n"
    "                   MAZE|FOLDER...\n"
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
    "turn as long as for Quorvan's own mouse. -j N runs N mice at a time (default: one per\n"
    "core), each its own process; --shard K/N runs one of N parts of the list, as without\n"
    "--mouse.\n";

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
    batch_settings batch;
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
        } else if (const int taken = take_batch_option(i, argc, argv, opt.batch); taken != 0) {
            if (taken < 0) return EXIT_USAGE;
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

// What one maze gives: made by a worker, printed in the order of the list.
struct mouse_outcome {
    std::string name;
    error_spool errors; // on a worker of many; with one, the lines are written at once
    bool readable = false;
    mouse_result result;
    std::string row;
    int fatal = 0;               // the exit code that ends the whole run here
    std::string transcript;      // on a worker of many, the transcript is written beside its
    std::string transcript_part; // place and moved there in turn
};

// At most this many results per worker wait for the runs before them.
constexpr std::size_t MOUSE_RESULTS_AHEAD = 4;

mouse_outcome run_mouse_maze(const std::string& path, const std::string& name, const options& opt,
                             bool many, std::size_t index) {
    mouse_outcome run;
    run.name = name;
    const auto say = [&](const std::string& text) {
        if (many) {
            run.errors.line(text);
        } else {
            opt.host.before_stderr();
            std::fwrite(text.data(), 1, text.size(), stderr);
        }
    };
    Maze maze{};
    std::string why;
    bool repaired = false;
    if (!read_sim_maze(path, maze, why, repaired)) {
        say("quorvan-sim: " + terminal_text(path) + ": " + terminal_text(why) + '\n');
        if (opt.form == output::csv) append_mouse_csv_unreadable_row(run.row, name, opt.mouse);
        return run;
    }
    if (repaired)
        say("quorvan-sim: " + terminal_text(path) +
            ": walls repaired (stray bits, one-sided walls or an open boundary)\n");
    file_handle transcript;
    if (!opt.transcript_dir.empty()) {
        run.transcript = (fs::path(opt.transcript_dir) / (name + ".txt")).string();
        // Two mazes of the same name: the later one's transcript is kept, as with one worker.
        if (many)
            run.transcript_part = (fs::path(opt.transcript_dir) /
                                   ("." + name + ".txt." + std::to_string(index) + ".part"))
                                      .string();
        const std::string& file = many ? run.transcript_part : run.transcript;
        transcript.reset(std::fopen(file.c_str(), "wb"));
        if (!transcript) {
            say("quorvan-sim: " + terminal_text(run.transcript) +
                ": cannot write the transcript\n");
            run.fatal = EXIT_FAILED;
            return run;
        }
        std::setvbuf(transcript.get(), nullptr, _IOFBF, 1 << 20);
    }
    hosted::HostOptions host_options = opt.host;
    host_options.maze_name = terminal_text(name);
    host_options.transcript = transcript.get();
    if (many) host_options.errors = &run.errors;
    hosted::MouseHost host(maze, host_options);
    if (!host.start(why)) {
        say("quorvan-sim: cannot start '" + opt.host.words[0] + "': " + why + '\n');
        run.fatal = EXIT_USAGE;
        if (!run.transcript_part.empty()) {
            transcript.reset();
            std::remove(run.transcript_part.c_str());
        }
        return run;
    }
    host.run();
    run.readable = true;
    mouse_result& result = run.result;
    result.end = host.end();
    result.motions = host.session().motions();
    result.lines = host.lines();
    result.cells_visited = host.session().cells_visited();
    result.goal_reached_at = host.session().goal_reached_at();
    result.stats = host.session().stats();
    result.ms = host.ms();
    if (opt.form == output::json)
        append_mouse_json(run.row, name, opt.mouse, result);
    else if (opt.form == output::csv)
        append_mouse_csv_row(run.row, name, opt.mouse, result);
    else
        append_mouse_table_row(run.row, name, result);
    return run;
}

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
    const auto [first, last] = shard_range(paths.size(), opt.batch.part);
    const std::size_t count = last - first;
    const int jobs = jobs_for(opt.batch, count);
    progress_bar bar;
    bar.enabled = stderr_is_terminal();
    bar.total = static_cast<int>(count);
    if (const int columns = stderr_columns(); columns > 1) bar.width = std::min(79, columns - 1);
    if (jobs > 1) bar.min_interval_ms = PARALLEL_BAR_INTERVAL_MS;
    const bool rows_on_terminal = bar.enabled && stdout_is_terminal();
    opt.host.before_stderr = [&bar] {
        hide_progress(bar);
        std::fflush(stdout);
    };
    const auto write_errors = [&](std::string_view text) {
        opt.host.before_stderr();
        std::fwrite(text.data(), 1, text.size(), stderr);
    };

    std::set<std::string> reported;
    opt.host.reported = &reported;
    mouse_summary summary;
    std::string out;
    if (opt.batch.part.part == 1) {
        if (opt.form == output::table) out = mouse_table_header();
        if (opt.form == output::csv) out = mouse_csv_header();
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    const auto name_of = [&](std::size_t k) {
        return fs::path(paths[first + k]).filename().string();
    };
    int fatal = 0;
    run_in_order<mouse_outcome>(
        count, jobs, MOUSE_RESULTS_AHEAD * static_cast<std::size_t>(jobs),
        [&](std::size_t k) { show_progress(bar, static_cast<int>(k), name_of(k)); },
        [&](std::size_t k) {
            return run_mouse_maze(paths[first + k], name_of(k), opt, jobs > 1, first + k);
        },
        [&](std::size_t, mouse_outcome& run) {
            // The lines of a run on a worker of many: the kinds of lines without a reply
            // reported here, in the order of the runs, as one worker reports them.
            run.errors.replay(write_errors, [&](const std::string& kind, const std::string& text) {
                const hosted::IgnoredVerdict verdict = hosted::admit_ignored(reported, kind);
                if (verdict == hosted::IgnoredVerdict::report)
                    write_errors(hosted::host_report_line(terminal_text(run.name), text));
                if (verdict == hosted::IgnoredVerdict::last)
                    write_errors(hosted::host_report_line(terminal_text(run.name),
                                                          hosted::NO_MORE_REPORTED));
            });
            if (run.fatal) {
                fatal = run.fatal;
                return false;
            }
            if (!run.transcript_part.empty()) {
                std::error_code ec;
                fs::rename(run.transcript_part, run.transcript, ec);
            }
            if (!run.readable) {
                ++summary.unreadable;
                failed = true;
            } else {
                add_mouse_run(summary, run.name, run.result);
            }
            if (run.row.empty()) return true;
            if (rows_on_terminal) hide_progress(bar);
            std::fwrite(run.row.data(), 1, run.row.size(), stdout);
            if (rows_on_terminal) std::fflush(stdout);
            return true;
        });
    if (fatal) return fatal;
    hide_progress(bar);
    std::fflush(stdout);
    const std::string totals = format_mouse_summary(summary);
    std::fwrite(totals.data(), 1, totals.size(), stderr);
    return failed ? EXIT_FAILED : 0;
}
