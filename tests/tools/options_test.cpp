// quorvan-sim's one table of options: the forms a value takes, the mode the options choose,
// what each mode refuses and with which exit code, and --help in its place among the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tools/companion/options.h"

namespace {

struct Parsed {
    std::optional<int> code;
    std::string out, err;
    SimOptions options;
};

Parsed parse(const std::vector<std::string>& args) {
    Parsed p;
    std::ostringstream out, err;
    p.code = parse_sim_options(args, p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

std::string label(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += "[" + arg + "]";
    return text;
}

} // namespace

TEST(SimOptions, ValuesJoinedSeparateOrAfterAnEqualsSign) {
    const struct {
        std::vector<std::string> args;
        std::int16_t speed;
        int jobs;
        std::size_t part, parts;
        OutputForm form;
        std::vector<std::string> operands;
    } cases[] = {
        {{"m"}, 5, 0, 1, 1, OutputForm::table, {"m"}},
        {{"--speed", "slow", "-j", "3", "m"}, 1, 3, 1, 1, OutputForm::table, {"m"}},
        {{"--speed=fast", "-j7", "--shard=2/5", "a", "b"},
         25,
         7,
         2,
         5,
         OutputForm::table,
         {"a", "b"}},
        {{"-j=4", "--jobs", "9", "--shard", "5/5", "--csv", "m"},
         5,
         9,
         5,
         5,
         OutputForm::csv,
         {"m"}},
        {{"--jobs=2", "--json", "--json", "m"}, 5, 2, 1, 1, OutputForm::json, {"m"}},
        // After "--" every argument is a file; "-" alone always is.
        {{"-", "--", "--json", "-x", "--"},
         5,
         0,
         1,
         1,
         OutputForm::table,
         {"-", "--json", "-x", "--"}},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        const std::string where = label(c.args);
        EXPECT_FALSE(p.code) << where << ": " << p.err;
        EXPECT_EQ(p.options.mode, SimMode::own) << where;
        EXPECT_EQ(p.options.speed, c.speed) << where;
        EXPECT_EQ(p.options.batch.jobs, c.jobs) << where;
        EXPECT_EQ(p.options.batch.part.part, c.part) << where;
        EXPECT_EQ(p.options.batch.part.parts, c.parts) << where;
        EXPECT_EQ(p.options.form, c.form) << where;
        EXPECT_EQ(p.options.operands, c.operands) << where;
        EXPECT_EQ(p.err, "") << where;
    }
}

TEST(SimOptions, HostedMouseOptionsFillTheHostsSettings) {
    const Parsed p =
        parse({"--max-motions=50", "--mouse", "'./my mouse' fast", "--reset-after", "8",
               "--time-limit", "2.5", "--silence=4", "--speed", "slow", "-j2", "--csv", "A.MAZ"});
    ASSERT_FALSE(p.code) << p.err;
    EXPECT_EQ(p.options.mode, SimMode::hosted);
    EXPECT_EQ(p.options.mouse, "'./my mouse' fast");
    EXPECT_EQ(p.options.host.words, (std::vector<std::string>{"./my mouse", "fast"}));
    EXPECT_EQ(p.options.host.max_motions, 50);
    EXPECT_EQ(p.options.host.reset_after, 8);
    EXPECT_EQ(p.options.host.time_limit_s, 2.5);
    EXPECT_TRUE(p.options.time_limit_given);
    EXPECT_EQ(p.options.host.silence_s, 4);
    EXPECT_EQ(p.options.host.speed, 1);
    EXPECT_EQ(p.options.batch.jobs, 2);
    EXPECT_EQ(p.options.form, OutputForm::csv);
    EXPECT_EQ(p.options.operands, std::vector<std::string>{"A.MAZ"});
    EXPECT_TRUE(p.options.pin); // each mouse on its worker's CPU unless --no-pin
    const Parsed free = parse({"--mouse", "m", "--no-pin", "A.MAZ"});
    ASSERT_FALSE(free.code) << free.err;
    EXPECT_FALSE(free.options.pin);
    EXPECT_EQ(parse({"--no-pin", "A.MAZ"}).code, 2) << "taken without a mouse";

    // --show alone is the window with Quorvan's own mouse: no command to split.
    const Parsed show = parse({"--show", "A.MAZ"});
    ASSERT_FALSE(show.code) << show.err;
    EXPECT_EQ(show.options.mode, SimMode::hosted);
    EXPECT_TRUE(show.options.show);
    EXPECT_FALSE(show.options.mouse);
    EXPECT_FALSE(show.options.time_limit_given);
    EXPECT_TRUE(show.options.host.words.empty());

    // The value of --mouse is taken whole, even when it looks like an option.
    const Parsed dashed = parse({"--mouse", "--fast", "A.MAZ"});
    ASSERT_FALSE(dashed.code) << dashed.err;
    EXPECT_EQ(dashed.options.host.words, std::vector<std::string>{"--fast"});

    const Parsed required = parse({"--mouse", "x", "--require", "goal", "A.MAZ"});
    ASSERT_FALSE(required.code) << required.err;
    EXPECT_TRUE(required.options.require_goal);
    EXPECT_FALSE(parse({"--mouse", "x", "A.MAZ"}).options.require_goal);
}

TEST(SimOptions, SummaryTakesOnlyFiles) {
    const Parsed p = parse({"--summary", "a.csv", "--summary", "--", "--b.csv"});
    ASSERT_FALSE(p.code) << p.err;
    EXPECT_EQ(p.options.mode, SimMode::summary);
    EXPECT_EQ(p.options.operands, (std::vector<std::string>{"a.csv", "--b.csv"}));
    // The summary's exit code can ask for the goal as the batch's did.
    EXPECT_TRUE(parse({"--summary", "--require=goal", "a.csv"}).options.require_goal);
}

// Each mode refuses with exit code 2: a bad value with its reason, an option of another mode
// as unknown with that mode's usage (a hosted mouse's as needing --mouse), a missing value
// with what it wants, and nothing on standard output.
TEST(SimOptions, RefusalsSayWhyAndExitWithTwo) {
    const std::string own_usage = "usage: quorvan-sim [--speed";
    const std::string hosted_usage = "usage: quorvan-sim --mouse COMMAND";
    const struct {
        std::vector<std::string> args;
        std::string err; // how standard error begins
    } cases[] = {
        {{}, own_usage},
        {{"--speed", "warp", "m"}, "quorvan-sim: unknown speed 'warp' (slow, medium or fast)\n"},
        {{"--speed=", "m"}, "quorvan-sim: unknown speed '' (slow, medium or fast)\n"},
        {{"m", "--speed"}, "quorvan-sim: --speed: slow, medium or fast wanted\n"},
        {{"--json", "--csv", "m"}, "quorvan-sim: --json and --csv: choose one\n"},
        {{"-x", "m"}, "quorvan-sim: unknown option -x\n" + own_usage},
        {{"--json=1", "m"}, "quorvan-sim: unknown option --json=1\n" + own_usage},
        // A hosted mouse's options without --mouse, and --summary beside --mouse.
        {{"--max-motions", "5", "m"}, "quorvan-sim: --max-motions needs --mouse\n"},
        {{"--time-limit=5", "m"}, "quorvan-sim: --time-limit needs --mouse\n"},
        {{"m", "--transcript", "talk"}, "quorvan-sim: --transcript needs --mouse\n"},
        {{"--require", "goal", "m"}, "quorvan-sim: --require needs --mouse\n"},
        {{"--mouse", "x", "--summary", "a.csv"},
         "quorvan-sim: unknown option --summary\n" + hosted_usage},
        {{"-j", "0", "m"}, "quorvan-sim: -j: the number of jobs, 1 to 1024, wanted\n"},
        {{"--jobs=1025", "m"}, "quorvan-sim: --jobs=1025: the number of jobs, 1 to 1024, wanted\n"},
        {{"m", "-j"}, "quorvan-sim: -j: the number of jobs, 1 to 1024, wanted\n"},
        {{"--shard", "4/3", "m"},
         "quorvan-sim: --shard: K/N wanted, part K of N parts, 1 <= K <= N\n"},
        {{"m", "--shard"}, "quorvan-sim: --shard: K/N wanted, part K of N parts, 1 <= K <= N\n"},
        {{"--mouse"}, "quorvan-sim: --mouse: the command that starts the mouse wanted\n"},
        {{"--mouse", "x", "m", "--mouse-dir"},
         "quorvan-sim: --mouse-dir: the folder to start the mouse in wanted\n"},
        {{"--mouse", "x", "--require", "everything", "m"},
         "quorvan-sim: --require: 'goal' wanted: each run must reach the goal\n"},
        {{"--mouse", "x", "m", "--require"}, "quorvan-sim: --require: 'goal' wanted\n"},
        {{"--mouse", "x"}, hosted_usage},
        {{"--mouse", "x", "--max-motions", "-1", "m"},
         "quorvan-sim: --max-motions: a whole number wanted\n"},
        {{"--mouse", "x", "--reset-after=0", "m"},
         "quorvan-sim: --reset-after=0: a whole number above 0 wanted\n"},
        {{"--mouse", "x", "--time-limit", "0", "m"},
         "quorvan-sim: --time-limit: seconds above 0 wanted\n"},
        {{"--mouse", "x", "--silence=soon", "m"},
         "quorvan-sim: --silence=soon: seconds above 0 wanted\n"},
        {{"--mouse", "x", "--show", "a", "b"}, "quorvan-sim: --show takes one maze file\n"},
        {{"--mouse", "", "m"}, "quorvan-sim: --mouse '': no command\n"},
        {{"--mouse", "x", "--mouse-dir", "/nowhere/at/all", "m"},
         "quorvan-sim: --mouse-dir /nowhere/at/all: no such folder\n"},
        {{"--summary", "-j", "3", "a.csv"}, "quorvan-sim: -j: --summary takes only CSV files\n"},
        {{"--summary", "--help"}, "quorvan-sim: --help: --summary takes only CSV files\n"},
        {{"--summary"},
         "usage: quorvan-sim --summary [--list-not-shortest] [--require goal] FILE.csv...\n"},
        {{"--rules", "fide", "m"}, "quorvan-sim: unknown rules 'fide' (apec, uk or japan)\n"},
        {{"--mouse", "x", "--rules=APEC", "m"},
         "quorvan-sim: unknown rules 'APEC' (apec, uk or japan)\n"},
        {{"m", "--rules"}, "quorvan-sim: --rules: apec, uk or japan wanted\n"},
        {{"--profile", "quick", "m"},
         "quorvan-sim: --profile quick: no such profile (classic, half) or file\n"},
        {{"m", "--profile"}, "quorvan-sim: --profile: classic, half or a profile file wanted\n"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        const std::string where = label(c.args);
        EXPECT_EQ(p.code, 2) << where;
        EXPECT_EQ(p.err.rfind(c.err, 0), 0u) << where << ": " << p.err;
        EXPECT_EQ(p.out, "") << where;
    }
}

// --help shows the usage of the mode on standard output and ends the parse where it stands:
// what comes before it is still read, what comes after is not.
// --profile takes a built-in name or a profile file, whose faults are named by their line;
// --rules one of the three rule sets; both go to either kind of mouse and to the window.
TEST(SimOptions, ProfileAndRules) {
    const std::string dir = test::temp_dir();
    const std::string good = dir + "/mine.txt", bad = dir + "/bad.txt";
    std::string figures;
    for (const char* line :
         {"search_speed = 300", "search_turn_ms = 287", "search_turn_speed = 266",
          "spin90_ms = 200", "spin180_ms = 290", "straight_accel = 4200", "straight_speed = 1500",
          "diagonal_accel = 3600", "diagonal_speed = 1200", "turn45_ms = 257", "turn45_speed = 412",
          "turn90_ms = 375", "turn90_speed = 422", "turn135_ms = 465", "turn135_speed = 354",
          "turn180_ms = 563", "turn180_speed = 412", "diagonal90_ms = 388",
          "diagonal90_speed = 290"})
        figures += std::string(line) + '\n';
    std::ofstream(good) << figures;
    // The last figure not a number, on line 21 after a comment, a blank line and 18 figures.
    std::ofstream(bad) << "# mine\n\n"
                       << figures.substr(0, figures.find("diagonal90_speed"))
                       << "diagonal90_speed = fast\n";
    const struct {
        std::vector<std::string> args;
        SimMode mode;
        const char* profile; // "" for none: by the maze's size
        sim::ContestRules rules;
    } cases[] = {
        {{"m"}, SimMode::own, "", sim::ContestRules::apec},
        {{"--profile", "half", "--rules", "uk", "m"}, SimMode::own, "half", sim::ContestRules::uk},
        {{"--mouse", "x", "--profile=classic", "--rules=japan", "m"},
         SimMode::hosted,
         "classic",
         sim::ContestRules::japan},
        {{"--show", "--profile", good, "m"}, SimMode::hosted, "mine", sim::ContestRules::apec},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        const std::string where = label(c.args);
        ASSERT_FALSE(p.code) << where << ": " << p.err;
        EXPECT_EQ(p.options.mode, c.mode) << where;
        EXPECT_EQ(p.options.contest.profile ? p.options.contest.profile->name : "", c.profile)
            << where;
        EXPECT_EQ(p.options.contest.rules, c.rules) << where;
    }
    const Parsed refused = parse({"--profile", bad, "m"});
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.err, "quorvan-sim: --profile " + bad +
                               ": line 21: diagonal90_speed: not a positive number: 'fast'\n");
}

TEST(SimOptions, HelpInItsPlace) {
    const struct {
        std::vector<std::string> args;
        std::optional<int> code;
        std::string out;
    } cases[] = {
        {{"--help"}, 0, "usage: quorvan-sim [--speed"},
        {{"-h", "--speed", "warp"}, 0, "usage: quorvan-sim [--speed"},
        {{"--speed", "warp", "-h"}, 2, ""},
        {{"--mouse", "x", "-h"}, 0, "usage: quorvan-sim --mouse COMMAND"},
        // --mouse --help asks for the usage of a mouse of one's own, as the usage says.
        {{"--mouse", "--help"}, 0, "usage: quorvan-sim --mouse COMMAND"},
        {{"--mouse=-h", "m"}, 0, "usage: quorvan-sim --mouse COMMAND"},
        {{"--show", "--help", "a", "b"}, 0, "usage: quorvan-sim --mouse COMMAND"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        const std::string where = label(c.args);
        EXPECT_EQ(p.code, c.code) << where;
        EXPECT_EQ(p.out.rfind(c.out, 0), 0u) << where << ": " << p.out;
        if (c.code == 0) {
            EXPECT_EQ(p.err, "") << where;
        }
    }
}

TEST(SimOptions, TranscriptFolderIsMadeAndAFileInItsPlaceRefused) {
    const std::string dir = test::temp_dir();
    Parsed p = parse({"--mouse", "x", "--transcript", dir + "/talk/deep", "m"});
    EXPECT_FALSE(p.code) << p.err;
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/talk/deep"));
    std::ofstream(dir + "/file") << "x";
    p = parse({"--mouse", "x", "--transcript", dir + "/file", "m"});
    EXPECT_EQ(p.code, 2);
    EXPECT_NE(p.err.find(": cannot make the folder\n"), std::string::npos) << p.err;
}

// The window program reads the same table as a hosted mouse's command line, --mouse or not.
TEST(SimOptions, WindowReadsTheHostedOptions) {
    SimOptions options;
    std::ostringstream out, err;
    EXPECT_FALSE(parse_show_options({"--time-limit=3", "--show", "A.MAZ"}, options, out, err))
        << err.str();
    EXPECT_EQ(options.mode, SimMode::hosted);
    EXPECT_TRUE(options.time_limit_given);
    EXPECT_EQ(options.host.time_limit_s, 3);
    SimOptions summary;
    EXPECT_EQ(parse_show_options({"--summary", "--show", "A.MAZ"}, summary, out, err), 2);
    EXPECT_NE(err.str().find("unknown option --summary\n"), std::string::npos) << err.str();
}
