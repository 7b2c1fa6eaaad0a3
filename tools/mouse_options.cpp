// Parsing quorvan-sim's options for a hosted mouse.
#include "tools/mouse_options.h"

#include <charconv>
#include <filesystem>
#include <iostream>

#include "base/command_words.h"
#include "tools/sim_inputs.h"
#include "tools/text_escape.h"

namespace fs = std::filesystem;

namespace {

// Turns quorvan-sim's command line for a hosted mouse into a MouseOptions. One pass over the
// arguments fills in the options and the maze list, with option_value recognising the options that
// take a value and take_batch_option getting what is left. The checks that need the whole command
// line follow the loop, so the order of the options doesn't matter to them. The result is 0 to go
// on, -1 once the help is printed, or EXIT_MOUSE_USAGE after an error.
const char USAGE[] =
    "usage: quorvan-sim --mouse COMMAND [--mouse-dir DIR] [--speed slow|medium|fast]\n"
    "                   [--max-motions N] [--time-limit S] [--silence S] [--reset-after N]\n"
    "                   [--transcript DIR] [--json | --csv] [-j N] [--shard K/N]\n"
    "                   MAZE|FOLDER...\n"
    "       quorvan-sim [--mouse COMMAND ...] --show MAZE\n"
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
    "--mouse.\n"
    "--show animates the run on one maze in Quorvan's window (without --mouse, Quorvan's own\n"
    "mouse with its costs): Space pauses, Esc ends, R presses Reset, 1 2 3 set the speed.\n";

// Returns the exit code so that a caller can print the usage and leave in one statement.
int usage() {
    std::cerr << USAGE;
    return EXIT_MOUSE_USAGE;
}

// Accepts a whole number from 0 up with nothing behind it; an empty text fails in from_chars. The
// value may be changed even when the result is false, as with "12x" or "-5".
bool parse_count(const std::string& text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= 0;
}

bool parse_seconds(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The bounds also refuse "nan", which compares false with everything, and "inf". Fractions and
    // exponents pass: "2.5" or "1e3".
    return error == std::errc() && stop == end && value > 0 && value < 1e9;
}

// Options taking a value: "--name VALUE" or "--name=VALUE".
bool option_value(const std::string& arg, const char* name, int& i, int argc, char** argv,
                  std::string& value, bool& missing) {
    const std::string option = name;
    if (arg == option) {
        // True with missing set means that the option is this one but its value isn't there.
        // Callers must test missing before they use the value.
        if (i + 1 >= argc) {
            missing = true;
            return true;
        }
        // Moves the caller's index on, so the loop doesn't read the value as an argument of its
        // own. The value is taken even if it begins with a dash.
        value = argv[++i];
        return true;
    }
    // The "=" belongs to the match, so "--mouse" doesn't claim "--mouse-dir=bots". Later equals
    // signs stay in the value: "--mouse=run a=b" gives "run a=b".
    if (arg.rfind(option + "=", 0) == 0) {
        value = arg.substr(option.size() + 1);
        return true;
    }
    return false;
}

} // namespace

// Fills opt as it goes, so after a result other than 0 it may be half filled and isn't meant for
// use.
int parse_mouse_options(int argc, char** argv, MouseOptions& opt) {
    bool operands_only = false; // after "--"
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        bool missing = false;
        // Names the option as typed: arg is a copy taken before option_value moves the index on.
        const auto bad = [&](const char* what) {
            std::cerr << "quorvan-sim: " << terminal_text(arg) << ": " << what << '\n';
            return EXIT_MOUSE_USAGE;
        };
        if (operands_only) {
            // After "--" even a name that begins with a dash is a maze.
            opt.mazes.push_back(arg);
        } else if (arg == "--") {
            operands_only = true;
        } else if (arg == "--json" || arg == "--csv") {
            const MouseOutput wanted = arg == "--json" ? MouseOutput::json : MouseOutput::csv;
            // Repeating the same form is fine; asking for both is an error, whichever comes first.
            if (opt.form != MouseOutput::table && opt.form != wanted) {
                std::cerr << "quorvan-sim: --json and --csv: choose one\n";
                return EXIT_MOUSE_USAGE;
            }
            opt.form = wanted;
        } else if (arg == "--show") {
            opt.show = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            // Help ends the parse at once, so arguments after it are not looked at. The -1 lets
            // the caller tell this from both success and an error.
            return -1;
        } else if (option_value(arg, "--mouse", i, argc, argv, value, missing)) {
            if (missing) return usage();
            opt.mouse = value;
            // Records that the option was given, which an empty command text couldn't show.
            opt.has_mouse = true;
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
                return EXIT_MOUSE_USAGE;
            }
        } else if (option_value(arg, "--max-motions", i, argc, argv, value, missing)) {
            if (missing) return usage();
            if (!parse_count(value, opt.host.max_motions)) return bad("a whole number wanted");
        } else if (option_value(arg, "--reset-after", i, argc, argv, value, missing)) {
            if (missing) return usage();
            // parse_count lets 0 through, so it is refused here; --max-motions above does accept
            // 0.
            if (!parse_count(value, opt.host.reset_after) || opt.host.reset_after == 0)
                return bad("a whole number above 0 wanted");
        } else if (option_value(arg, "--time-limit", i, argc, argv, value, missing)) {
            if (missing) return usage();
            if (!parse_seconds(value, opt.host.time_limit_s)) return bad("seconds above 0 wanted");
        } else if (option_value(arg, "--silence", i, argc, argv, value, missing)) {
            if (missing) return usage();
            if (!parse_seconds(value, opt.host.silence_s)) return bad("seconds above 0 wanted");
        } else if (const int taken = take_batch_option(i, argc, argv, opt.batch); taken != 0) {
            // 0 means the argument isn't a batch option, so the chain goes on; below 0 is an
            // error, and above 0 means it was taken. This must come before the next branch, which
            // would call such an option unknown.
            if (taken < 0) return EXIT_MOUSE_USAGE;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "quorvan-sim: unknown option " << terminal_text(arg) << '\n';
            return usage();
        } else {
            // A lone "-" ends up here as a maze, being too short for the branch above.
            opt.mazes.push_back(arg);
        }
    }
    // At least one maze is needed, also with --show.
    if (opt.mazes.empty()) return usage();
    if (opt.show && opt.mazes.size() != 1) {
        std::cerr << "quorvan-sim: --show takes one maze file\n";
        return EXIT_MOUSE_USAGE;
    }
    // Without --mouse, --show runs Quorvan's own mouse.
    if (opt.has_mouse || !opt.show) {
        // The command is split here, so a quoting mistake is reported before any maze is run. With
        // --mouse given this happens under --show too, even for an empty command.
        const base::CommandWords words = base::split_command(opt.mouse);
        if (words.error) {
            std::cerr << "quorvan-sim: --mouse '" << terminal_text(opt.mouse)
                      << "': " << *words.error << '\n';
            return EXIT_MOUSE_USAGE;
        }
        opt.host.words = words.words;
    }
    if (!opt.mouse_dir.empty()) {
        std::error_code ec;
        // The form taking an error code doesn't throw; a folder that can't be examined counts as
        // missing. An empty value, as in "--mouse-dir=", skips the check like an absent option.
        if (!fs::is_directory(opt.mouse_dir, ec)) {
            std::cerr << "quorvan-sim: --mouse-dir " << terminal_text(opt.mouse_dir)
                      << ": no such folder\n";
            return EXIT_MOUSE_USAGE;
        }
    }
    if (!opt.transcript_dir.empty()) {
        std::error_code ec;
        fs::create_directories(opt.transcript_dir, ec);
        // This test decides, not the error of the call before it: a folder that was already there
        // is fine, while a plain file of that name is refused. It comes after the other checks, so
        // a command line they refuse leaves no new folder behind.
        if (!fs::is_directory(opt.transcript_dir, ec)) {
            std::cerr << "quorvan-sim: --transcript " << terminal_text(opt.transcript_dir)
                      << ": cannot make the folder\n";
            return EXIT_MOUSE_USAGE;
        }
    }
    // The host options get their own copy of the folder and speed, made once the loop is over so
    // that the last value given counts.
    opt.host.folder = opt.mouse_dir;
    opt.host.speed = opt.speed;
    return 0;
}
