// The table of quorvan-sim's options and the one parse over it.
#include "tools/companion/options.h"

#include <charconv>
#include <filesystem>
#include <ostream>

#include "base/command_words.h"
#include "sim/contest_rules.h"
#include "sim/mouse_profile.h"
#include "tools/companion/exit_codes.h"
#include "tools/companion/text_escape.h"

namespace fs = std::filesystem;

namespace {

// Printed by parse_in_mode in own mode: on out with exit 0 for --help, on err with EXIT_USAGE when
// there is no operand or an option is unknown. It is plain text that nothing derives from OPTIONS,
// so a new option or a changed default has to be written in here by hand.
const char OWN_USAGE[] =
    "usage: quorvan-sim [--speed slow|medium|fast] [--json | --csv] [-j N] [--shard K/N]\n"
    "                   [--list-not-shortest] [--profile NAME|FILE] [--rules apec|uk|japan]\n"
    "                   MAZE|FOLDER...\n"
    "       quorvan-sim --summary [--list-not-shortest] FILE.csv...\n"
    "Runs the mouse through each maze without keys: exploration, optimum path, return and\n"
    "one fast run there and back. A maze file is a 256-byte .MAZ, a text maze or a cell\n"
    "list; a folder stands for the files in it, in the order of their names, those in no\n"
    "maze form passed over. Two files of one name are named by as much of their paths as\n"
    "tells them apart.\n"
    "Prints a table, one JSON line (--json) or one CSV row (--csv) per maze, and a summary\n"
    "on standard error, after a progress bar when standard error is a terminal.\n"
    "Times are the simulated milliseconds of each phase at the speed: 10 per\n"
    "slide frame, 20 per turning frame, 750 per optimum-path candidate shown.\n"
    "Costs count 1 per step straight on and 3 per step after a quarter turn, from the start\n"
    "cell facing north; the shortest route is worked out over the true walls;\n"
    "--list-not-shortest names the mazes where the optimum path is none after the summary.\n"
    "The mouse's moves are also counted as a mouse of your own's: motions, the statistics\n"
    "of getStat and the crashes, under the same names (--mouse --help).\n"
    "Every run is timed on the contest clock too, as a mouse of the profile would make it\n"
    "(--profile classic, half or a file of name = value lines; by default classic up to\n"
    "16 x 16 cells, half for larger mazes), scored by --rules apec (the default), uk or\n"
    "japan, and set against the fastest run the maze allows the profile.\n"
    "-j N runs N mazes at a time (default: one per core); the output is the same, in the\n"
    "same order. --shard K/N runs only the K-th of N near-equal parts of the list, in order,\n"
    "for runs over several machines: the parts' --json or --csv outputs (only part 1 writes\n"
    "the CSV header) put together in order are the whole run's. --summary prints the summary\n"
    "of the CSV outputs given, as the whole run prints it.\n"
    "With --mouse COMMAND, runs a mouse program of your own instead (--mouse --help).\n";

// The counterpart for hosted mode, which parse_show_options prints as well, since it fixes that
// mode. Besides the plain --help, "--mouse --help" ends here.
const char HOSTED_USAGE[] =
    "usage: quorvan-sim --mouse COMMAND [--mouse-dir DIR] [--speed slow|medium|fast]\n"
    "                   [--max-motions N] [--time-limit S] [--silence S] [--reset-after N]\n"
    "                   [--transcript DIR [--transcript-limit BYTES]] [--mouse-log DIR|-]\n"
    "                   [--require goal] [--no-pin] [--json | --csv] [-j N] [--shard K/N]\n"
    "                   [--profile NAME|FILE] [--rules apec|uk|japan] MAZE|FOLDER...\n"
    "       quorvan-sim [--mouse COMMAND ...] --show MAZE\n"
    "Runs COMMAND once per maze, from a fresh start, talking the micromouse text protocol\n"
    "on its standard input and output (wallFront, moveForward, turnLeft, setColor, ...).\n"
    "COMMAND is split into words as a shell splits them (quotes kept, nothing else) and\n"
    "started directly in DIR (default: the current folder). Its standard error goes into the\n"
    "transcript as '# LINE'; for one maze it comes out here, each line after the maze's name\n"
    "(up to 1 MiB per maze); for many, how many lines each wrote is said, and --mouse-log DIR\n"
    "keeps them in DIR/NAME.log, --mouse-log - shows them here. A run ends when the mouse\n"
    "ends (exit N, signal NAME), or at motion N+1 (motion limit, default 100000), after S\n"
    "wall seconds (time limit, default 120), after S seconds without a line (silent, default\n"
    "10), or at a line over 64 KiB (line too long); the mouse and every process it started\n"
    "are then ended.\n"
    "--reset-after N presses Reset after N motions. --transcript DIR writes DIR/NAME.txt\n"
    "per maze (NAME.MAZ.txt for NAME.MAZ): each line received as '> LINE', each reply as\n"
    "'< REPLY'; past BYTES of them (default 64 MiB), as past BYTES of a mouse's log, a last\n"
    "line says where it was cut, and the run goes on. Exits with 0 only when every maze ran\n"
    "and every mouse ended by itself with exit 0 (--require goal: and reached the goal), else\n"
    "with 1; 2 for a command line or a mouse that cannot be used.\n"
    "Prints a table, one JSON line (--json) or one CSV row (--csv) per maze, and a summary\n"
    "on standard error. Times are simulated milliseconds at the speed: a cell and a quarter\n"
    "turn as long as for Quorvan's own mouse. -j N runs N mice at a time (default: one per\n"
    "core), each its own process, on the CPU of its worker while it runs (--no-pin leaves\n"
    "them free, for a mouse with threads of its own); --shard K/N runs one of N parts of the\n"
    "list, as without --mouse.\n"
    "Every run is timed on the contest clock too, as a mouse of the profile would make it\n"
    "(--profile classic, half or a file of name = value lines; by default classic up to\n"
    "16 x 16 cells, half for larger mazes), scored by --rules apec (the default), uk or\n"
    "japan, and set against the fastest run the maze allows the profile.\n"
    "--show animates the run on one maze in Quorvan's window (without --mouse, Quorvan's own\n"
    "mouse with its costs): Space pauses, Esc ends, R presses Reset, 1 2 3 set the speed.\n";

// Reached only when --summary is given without a file: an option that does not belong to this
// mode, --help among them, is answered by a message of its own.
const char SUMMARY_USAGE[] =
    "usage: quorvan-sim --summary [--list-not-shortest] [--require goal] FILE.csv...\n";

// The modes an option belongs to, as bits.
constexpr unsigned OWN = 1, HOSTED = 2, SUMMARY = 4, BATCH = OWN | HOSTED;

// Turns the one mode chosen for the command line into the bit that is tested against
// Option::modes.
unsigned bit_of(SimMode mode) {
    switch (mode) {
    case SimMode::own:
        return OWN;
    case SimMode::hosted:
        return HOSTED;
    case SimMode::summary:
        break;
    }
    // Summary leaves the switch by break, so every path ends in a return without a default label,
    // and a compiler can still warn when a new mode has no case.
    return SUMMARY;
}

// How an option takes its value: matches goes by it when reading the arguments, parse_in_mode when
// deciding who reports a missing value.
enum class Value {
    none,    // a flag, matched whole
    needed,  // "--name VALUE" or "--name=VALUE"; without a value, what it wants is said
    checked, // the same, but a missing value is refused by the option itself
};

// One option on the command line: as written ("--speed", "--speed=fast", "-j7"), its value.
struct Given {
    // Kept as typed for the messages: "--speed=fast" stays whole, while for "--speed fast" it is
    // only "--speed".
    std::string arg;
    std::string value;
    // Set only when the option was the last argument. "--speed=" gives an empty value that is not
    // missing, and is left to the option's take to judge.
    bool missing = false;
};

// What parse_in_mode does next: go on to the next token, print the usage and return 0, or print
// why and return EXIT_USAGE.
enum class Verdict { taken, help, refused };

// Takes the option into the options; when refused, why (after "quorvan-sim: ").
using Take = Verdict (*)(SimOptions&, const Given&, std::string& why);

// A row of OPTIONS. matches uses the names and the kind of value, mode_of uses selects, and
// parse_in_mode uses modes, wanted and take, so a new option is normally one new row and its line
// in the usage text.
struct Option {
    const char* name;
    const char* letter; // a short form, or null
    Value value;
    unsigned modes;   // where the option is known
    unsigned selects; // the mode its presence chooses, or 0
    Take take;
    // Printed between "OPTION: " and " wanted", so it must read well there; that is why the phrase
    // of --mouse-log ends in a comma.
    const char* wanted = "a value"; // what a needed value is, when it is missing
};

// Refuses only a change from one form to the other: --json twice is fine, --json then --csv is
// not, in either order.
Verdict choose_form(SimOptions& o, OutputForm wanted, std::string& why) {
    if (o.form != OutputForm::table && o.form != wanted) {
        why = "--json and --csv: choose one";
        return Verdict::refused;
    }
    o.form = wanted;
    return Verdict::taken;
}

// Reads a whole number from 0 up that fills the text. from_chars skips no blanks and takes no plus
// sign, so " 5" and "+5" fail, as do "" and anything beyond 64 bits; "12x" fails because reading
// stops before the end. The value may be written even when the result is false, so callers must
// not use it then.
bool parse_count(const std::string& text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= 0;
}

// Takes fractions and exponents too: "0.5" is half a second and "1e3" a thousand. from_chars also
// reads "inf" and "nan"; the upper bound turns away the first, and the second fails every
// comparison.
bool parse_seconds(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value > 0 && value < 1e9;
}

// Puts the option as typed before the complaint, passed through terminal_text because it comes
// from the command line.
Verdict refuse(const Given& g, const char* what, std::string& why) {
    why = terminal_text(g.arg) + ": " + what;
    return Verdict::refused;
}

// For options whose whole check is one condition. The condition is worked out by the caller first,
// so the option's field may already hold the refused value; the parse ends there, and the caller
// gets an exit code.
Verdict taken_if(bool good, const Given& g, const char* what, std::string& why) {
    return good ? Verdict::taken : refuse(g, what, why);
}

// Searched from the top by tokens_of, first match taken. Long names match whole or up to "=", so
// --mouse does not catch --mouse-dir. A letter that takes a value matches any argument starting
// with it, so no other option may begin with "-j".
const Option OPTIONS[] = {
    {"--json", nullptr, Value::none, BATCH, 0,
     [](SimOptions& o, const Given&, std::string& why) {
         return choose_form(o, OutputForm::json, why);
     }},
    {"--csv", nullptr, Value::none, BATCH, 0,
     [](SimOptions& o, const Given&, std::string& why) {
         return choose_form(o, OutputForm::csv, why);
     }},
    {"--show", nullptr, Value::none, HOSTED, HOSTED,
     [](SimOptions& o, const Given&, std::string&) {
         // The row selects hosted mode as well, so --show works without --mouse; finish_hosted
         // then asks for exactly one operand.
         o.show = true;
         return Verdict::taken;
     }},
    {"--help", "-h", Value::none, BATCH, 0,
     [](SimOptions&, const Given&, std::string&) { return Verdict::help; }},
    {"--mouse", nullptr, Value::needed, HOSTED, HOSTED,
     [](SimOptions& o, const Given& g, std::string&) {
         // Kept as one string and split into words by finish_hosted, once everything is read.
         // Given twice, the later command replaces the earlier.
         o.mouse = g.value;
         return Verdict::taken;
     },
     "the command that starts the mouse"},
    {"--mouse-dir", nullptr, Value::needed, HOSTED, 0,
     [](SimOptions& o, const Given& g, std::string&) {
         o.mouse_dir = g.value;
         return Verdict::taken;
     },
     "the folder to start the mouse in"},
    {"--no-pin", nullptr, Value::none, HOSTED, 0,
     [](SimOptions& o, const Given&, std::string&) {
         o.pin = false;
         return Verdict::taken;
     }},
    {"--transcript", nullptr, Value::needed, HOSTED, 0,
     [](SimOptions& o, const Given& g, std::string&) {
         o.transcript_dir = g.value;
         return Verdict::taken;
     },
     "a folder for the transcripts"},
    {"--transcript-limit", nullptr, Value::needed, HOSTED, 0,
     [](SimOptions& o, const Given& g, std::string& why) {
         // parse_count lets 0 through, so the bound above 0 is checked here.
         return taken_if(parse_count(g.value, o.transcript_limit) && o.transcript_limit > 0, g,
                         "a number of bytes above 0 wanted", why);
     },
     "a number of bytes"},
    {"--mouse-log", nullptr, Value::needed, HOSTED, 0,
     [](SimOptions& o, const Given& g, std::string& why) {
         o.mouse_log = g.value;
         // An empty folder is refused because finish_hosted reads an empty mouse_log as no log
         // folder wanted.
         return taken_if(!g.value.empty(), g, "a folder, or - for standard error, wanted", why);
     },
     "a folder, or - for standard error,"},
    {"--speed", nullptr, Value::needed, BATCH, 0,
     [](SimOptions& o, const Given& g, std::string& why) {
         if (parse_speed(g.value, o.speed)) return Verdict::taken;
         why = "unknown speed '" + terminal_text(g.value) + "' (slow, medium or fast)";
         return Verdict::refused;
     },
     "slow, medium or fast"},
    {"--max-motions", nullptr, Value::needed, HOSTED, 0,
     [](SimOptions& o, const Given& g, std::string& why) {
         // Unlike --reset-after, 0 is accepted here.
         return taken_if(parse_count(g.value, o.host.max_motions), g, "a whole number wanted", why);
     },
     "a whole number"},
    {"--reset-after", nullptr, Value::needed, HOSTED, 0,
     [](SimOptions& o, const Given& g, std::string& why) {
         return taken_if(parse_count(g.value, o.host.reset_after) && o.host.reset_after != 0, g,
                         "a whole number above 0 wanted", why);
     },
     "a whole number above 0"},
    {"--time-limit", nullptr, Value::needed, HOSTED, 0,
     [](SimOptions& o, const Given& g, std::string& why) {
         // Recorded apart from the value, since a limit typed equal to the default could not
         // otherwise be told from none given.
         o.time_limit_given = true;
         return taken_if(parse_seconds(g.value, o.host.time_limit_s), g, "seconds above 0 wanted",
                         why);
     },
     "seconds above 0"},
    {"--silence", nullptr, Value::needed, HOSTED, 0,
     [](SimOptions& o, const Given& g, std::string& why) {
         return taken_if(parse_seconds(g.value, o.host.silence_s), g, "seconds above 0 wanted",
                         why);
     },
     "seconds above 0"},
    {"--require", nullptr, Value::needed, HOSTED | SUMMARY, 0,
     [](SimOptions& o, const Given& g, std::string& why) {
         // "goal" is the only word known; any other clears the flag and is refused at once.
         o.require_goal = g.value == "goal";
         return taken_if(o.require_goal, g, "'goal' wanted: each run must reach the goal", why);
     },
     "'goal'"},
    {"--jobs", "-j", Value::checked, BATCH, 0,
     [](SimOptions& o, const Given& g, std::string& why) {
         // A Value::checked option is called even without a value, so missing has to be tested
         // before the value is parsed.
         if (!g.missing && parse_jobs(g.value, o.batch.jobs)) return Verdict::taken;
         // Built here rather than through refuse, which takes a fixed text, because the upper
         // bound comes from MAX_JOBS.
         why = terminal_text(g.arg) + ": the number of jobs, 1 to " + std::to_string(MAX_JOBS) +
               ", wanted";
         return Verdict::refused;
     }},
    {"--shard", nullptr, Value::checked, BATCH, 0,
     [](SimOptions& o, const Given& g, std::string& why) {
         // With no value, parse_shard is not called, and the same message covers a missing and a
         // malformed part.
         return taken_if(!g.missing && parse_shard(g.value, o.batch.part), g,
                         "K/N wanted, part K of N parts, 1 <= K <= N", why);
     }},
    {"--list-not-shortest", nullptr, Value::none, OWN | SUMMARY, 0,
     [](SimOptions& o, const Given&, std::string&) {
         o.batch.list_not_shortest = true;
         return Verdict::taken;
     }},
    {"--profile", nullptr, Value::needed, BATCH, 0,
     [](SimOptions& o, const Given& g, std::string& why) {
         // The profile is looked up during the parse, so a bad name or file ends the command line
         // here, before any maze is run.
         sim::ProfileRead read = sim::find_profile(g.value);
         if (read.profile) {
             o.contest.profile = std::move(read.profile);
             return Verdict::taken;
         }
         why = "--profile " + terminal_text(read.error);
         return Verdict::refused;
     },
     "classic, half or a profile file"},
    {"--rules", nullptr, Value::needed, BATCH, 0,
     [](SimOptions& o, const Given& g, std::string& why) {
         if (const std::optional<sim::ContestRules> rules = sim::contest_rules_named(g.value)) {
             o.contest.rules = *rules;
             return Verdict::taken;
         }
         why = "unknown rules '" + terminal_text(g.value) + "' (apec, uk or japan)";
         return Verdict::refused;
     },
     "apec, uk or japan"},
    {"--summary", nullptr, Value::none, SUMMARY, SUMMARY,
     [](SimOptions&, const Given&, std::string&) { return Verdict::taken; }},
};

// One argument read by the table: an operand, an option of the table, or an unknown option.
struct Token {
    // For an operand the text is in given.arg, and option stays null.
    bool operand = false;
    // Points into OPTIONS, which lasts as long as the program. Null in a token that is no operand
    // means an unknown option, which is reported only once the mode is known.
    const Option* option = nullptr;
    Given given;
};

// Whether arg is the option, moving i past a value taken from the next argument.
bool matches(const Option& option, const std::vector<std::string>& args, std::size_t& i,
             Given& given) {
    const std::string& arg = args[i];
    given.arg = arg;
    // A flag takes no value, so "--json=1" matches nothing and ends as an unknown option.
    if (option.value == Value::none)
        return arg == option.name || (option.letter && arg == option.letter);
    for (const char* name : {option.name, option.letter}) {
        if (!name) continue;
        const std::string form = name;
        if (arg == form) {
            // The next argument is taken whatever it looks like: "--speed --json" gives the value
            // "--json". That is also how "--mouse --help" arrives as one token.
            given.missing = i + 1 >= args.size();
            // Moving i here makes the loop in tokens_of go on after the value: with "--speed fast
            // a.maz", i goes from 0 to 1, and the next round reads a.maz.
            if (!given.missing) given.value = args[++i];
            return true;
        }
        // Tested before the joined letter form, so that "-j=8" gives "8" and not "=8".
        if (arg.rfind(form + "=", 0) == 0) {
            given.value = arg.substr(form.size() + 1);
            return true;
        }
        // A letter takes its value joined to it too: -j8.
        if (name == option.letter && arg.size() > form.size() && arg.rfind(form, 0) == 0) {
            given.value = arg.substr(form.size());
            return true;
        }
    }
    return false;
}

// Cuts the arguments into tokens without judging them, as the mode is not known yet. An option
// takes its value even if the mode will refuse it: in "--summary -j 4 a.csv" the 4 belongs to -j
// and is no file.
std::vector<Token> tokens_of(const std::vector<std::string>& args) {
    std::vector<Token> tokens;
    bool operands_only = false; // after "--"
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        Token token;
        // An empty argument and a lone "-" are operands, as is everything after "--", so a maze
        // file whose name starts with a dash can be given there.
        if (operands_only || arg.size() < 2 || arg[0] != '-') {
            token.operand = true;
            token.given.arg = arg;
        } else if (arg == "--") {
            operands_only = true;
            continue;
        } else {
            token.given.arg = arg;
            for (const Option& option : OPTIONS) {
                // A fresh one for each row, since matches writes into it even when the row does
                // not fit. i moves only on a match, so a failed try leaves the position alone.
                Given given;
                if (matches(option, args, i, given)) {
                    token.option = &option;
                    token.given = given;
                    break;
                }
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Looks at all tokens before any is acted on, so options may come before the one that selects
// their mode, as in "--max-motions 5 --mouse CMD". Hosted wins over summary: with both --mouse and
// --summary, the latter is then refused as an unknown option.
SimMode mode_of(const std::vector<Token>& tokens) {
    unsigned selected = 0;
    for (const Token& token : tokens)
        if (token.option) selected |= token.option->selects;
    if (selected & HOSTED) return SimMode::hosted;
    if (selected & SUMMARY) return SimMode::summary;
    return SimMode::own;
}

const char* usage_of(SimMode mode) {
    switch (mode) {
    case SimMode::own:
        return OWN_USAGE;
    case SimMode::hosted:
        return HOSTED_USAGE;
    case SimMode::summary:
        break;
    }
    return SUMMARY_USAGE;
}

// The checks of a hosted mouse's options once all are read; the folders it names.
std::optional<int> finish_hosted(SimOptions& o, std::ostream& err) {
    // Operands are only counted; whether the one given is a file is not looked at here.
    if (o.show && o.operands.size() != 1) {
        err << "quorvan-sim: --show takes one maze file\n";
        return EXIT_USAGE;
    }
    // Without --mouse, --show runs Quorvan's own mouse.
    if (o.mouse || !o.show) {
        // A missing command is split as an empty string, so it goes through the same error path as
        // one that cannot be split.
        const base::CommandWords words = base::split_command(o.mouse.value_or(""));
        if (words.error) {
            err << "quorvan-sim: --mouse '" << terminal_text(o.mouse.value_or(""))
                << "': " << *words.error << '\n';
            return EXIT_USAGE;
        }
        // With --show alone this is not reached, and host.words stays as it was.
        o.host.words = words.words;
    }
    if (!o.mouse_dir.empty()) {
        std::error_code ec;
        // The overload with an error code does not throw; a path that cannot be looked up counts
        // as no folder and gets the same message.
        if (!fs::is_directory(o.mouse_dir, ec)) {
            err << "quorvan-sim: --mouse-dir " << terminal_text(o.mouse_dir)
                << ": no such folder\n";
            return EXIT_USAGE;
        }
    }
    // A "-" for --mouse-log means standard error, so it becomes an empty folder and is skipped
    // below instead of making a folder of that name.
    const struct {
        const char* option;
        std::string folder;
    } folders[] = {{"--transcript", o.transcript_dir},
                   {"--mouse-log", o.mouse_log == "-" ? std::string() : o.mouse_log}};
    for (const auto& [option, folder] : folders) {
        if (folder.empty()) continue;
        std::error_code ec;
        // Its result is left aside, and the check after it decides: a folder that was already
        // there passes, a regular file of that name does not. The folders are made only after the
        // command and --mouse-dir have passed, so a refusal of those leaves nothing on disk.
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec)) {
            err << "quorvan-sim: " << option << ' ' << terminal_text(folder)
                << ": cannot make the folder\n";
            return EXIT_USAGE;
        }
    }
    // Copied only now, when all tokens are read, so it makes no difference whether --speed or
    // --mouse-dir came before or after --mouse.
    o.host.folder = o.mouse_dir;
    o.host.speed = o.speed;
    return std::nullopt;
}

// Acts on the tokens in order and stops at the first that ends the run: "--help --bogus" prints
// the usage and returns 0, "--bogus --help" returns EXIT_USAGE. An empty result means go on; a
// number is the exit code, and the options may then be only partly filled.
std::optional<int> parse_in_mode(const std::vector<Token>& tokens, SimMode mode, SimOptions& o,
                                 std::ostream& out, std::ostream& err) {
    o.mode = mode;
    const char* usage = usage_of(mode);
    for (const Token& token : tokens) {
        const std::string& arg = token.given.arg;
        if (token.operand) {
            o.operands.push_back(arg);
            continue;
        }
        // Catches both an option that is in no row and one that is known but not in this mode;
        // bit_of gives the bit to test.
        if (!token.option || !(token.option->modes & bit_of(mode))) {
            // Summary mode has one answer for both. In own mode an option that hosted mode knows,
            // such as --max-motions, is said to need --mouse; the rest are unknown.
            if (mode == SimMode::summary)
                err << "quorvan-sim: " << terminal_text(arg)
                    << ": --summary takes only CSV files\n";
            else if (token.option && (token.option->modes & HOSTED) && mode == SimMode::own)
                err << "quorvan-sim: " << token.option->name << " needs --mouse\n";
            else
                err << "quorvan-sim: unknown option " << terminal_text(arg) << '\n' << usage;
            return EXIT_USAGE;
        }
        // Done before take, so the takes of Value::needed options need not look at missing; the
        // Value::checked ones, --jobs and --shard, pass by and report it themselves.
        if (token.given.missing && token.option->value == Value::needed) {
            err << "quorvan-sim: " << terminal_text(arg) << ": " << token.option->wanted
                << " wanted\n";
            return EXIT_USAGE;
        }
        // "--mouse --help" asks for the usage of a mouse of one's own.
        if (token.option->selects == HOSTED && token.option->value == Value::needed &&
            (token.given.value == "--help" || token.given.value == "-h")) {
            // This is the hosted usage: an option that selects HOSTED has already made mode_of
            // choose that mode, and parse_show_options fixes it.
            out << usage;
            return 0;
        }
        std::string why;
        switch (token.option->take(o, token.given, why)) {
        case Verdict::taken:
            break;
        case Verdict::help:
            out << usage;
            return 0;
        case Verdict::refused:
            err << "quorvan-sim: " << why << '\n';
            return EXIT_USAGE;
        }
    }
    // Checked after the loop, so a faulty option is reported before a missing maze or file.
    if (o.operands.empty()) {
        err << usage;
        return EXIT_USAGE;
    }
    if (mode == SimMode::hosted) return finish_hosted(o, err);
    return std::nullopt;
}

} // namespace

// The mode is settled from all the tokens first, then each is taken in that mode. The caller goes
// on only when the result is empty, and otherwise exits with the number.
std::optional<int> parse_sim_options(const std::vector<std::string>& args, SimOptions& options,
                                     std::ostream& out, std::ostream& err) {
    const std::vector<Token> tokens = tokens_of(args);
    return parse_in_mode(tokens, mode_of(tokens), options, out, err);
}

std::optional<int> parse_show_options(const std::vector<std::string>& args, SimOptions& options,
                                      std::ostream& out, std::ostream& err) {
    // With the mode fixed, hosted options are known even without --mouse, and --summary is
    // unknown. Show is not set here: the rule of one operand holds only if --show or the caller
    // has set it.
    return parse_in_mode(tokens_of(args), SimMode::hosted, options, out, err);
}

// Matches the lower-case names exactly. For any other name speed keeps its value, so a caller can
// pass the field that holds its default.
bool parse_speed(const std::string& name, std::int16_t& speed) {
    if (name == "slow")
        speed = sim::SLOW_SPEED;
    else if (name == "medium")
        speed = sim::MEDIUM_SPEED;
    else if (name == "fast")
        speed = sim::FAST_SPEED;
    else
        return false;
    return true;
}
