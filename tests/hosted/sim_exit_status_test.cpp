// quorvan-sim --mouse's exit status, as a check in CI reads it: 0 only when every maze ran and
// every mouse ended by itself with exit 0 (and, with --require goal, reached the goal), 1
// otherwise, 2 when the command line or the mouse's command cannot be used. Files of a folder
// that hold no maze in any form are passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hosted/hosted_support.h"
#include "support/mazes.h"

using namespace hostedtest;
namespace fs = std::filesystem;

namespace {

class SimExitStatus : public testing::Test {
  protected:
    void SetUp() override {
        dir = test::temp_dir();
        write_maze(dir + "/OPEN.MAZ", test::open_maze());
        fs::create_directories(dir + "/mazes");
        write_maze(dir + "/mazes/OPEN.MAZ", test::open_maze());
        std::ofstream(dir + "/mazes/README.md") << "# The heats\n\nTwo mazes of the spring.\n";
    }
    std::string dir;
};

} // namespace

TEST_F(SimExitStatus, ZeroOnlyWhenEveryRunPassed) {
    const std::string to_goal = replay("two_moves.txt"); // reaches the goal, then exit 0
    const struct {
        const char* what;
        std::string mouse;
        std::vector<std::string> args;
        int exit_code;
    } cases[] = {
        {"to the goal, exit 0", to_goal, {"OPEN.MAZ"}, 0},
        {"a folder with a README beside its maze", to_goal, {"mazes"}, 0},
        {"to the goal on every maze", to_goal, {"--require", "goal", "OPEN.MAZ", "mazes"}, 0},
        {"exit 0 short of the goal", bad_mouse("think"), {"OPEN.MAZ"}, 0},
        {"exit 0 short of the goal, the goal required",
         bad_mouse("think"),
         {"--require=goal", "OPEN.MAZ"},
         1},
        // An interpreter that starts but cannot open its script ends with exit 2.
        {"exit 2", quoted(QUORVAN_PYTHON3) + " no_such_script.py", {"OPEN.MAZ"}, 1},
        {"exit 3", bad_mouse("quit"), {"OPEN.MAZ"}, 1},
        {"a signal", bad_mouse("abort"), {"OPEN.MAZ"}, 1},
        {"the motion limit", bad_mouse("spin"), {"--max-motions", "20", "OPEN.MAZ"}, 1},
        {"one run of two failing", bad_mouse("spin"), {"--max-motions", "20", "mazes"}, 1},
        {"an unreadable file", to_goal, {"OPEN.MAZ", "MISSING.MAZ"}, 1},
        // Named on the command line, a file in no maze form is an error.
        {"a file that is no maze", to_goal, {"OPEN.MAZ", "mazes/README.md"}, 1},
        {"a bad option", to_goal, {"--max-motions", "many", "OPEN.MAZ"}, 2},
        {"a mouse that cannot start", "./no-such-mouse", {"OPEN.MAZ"}, 2},
    };
    for (const auto& c : cases) {
        for (const char* jobs : {"-j1", "-j3"}) {
            std::vector<std::string> args = {"--mouse", c.mouse, "--csv", jobs};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const test::ProgramResult r = sim(args, dir);
            EXPECT_EQ(r.exit_code, c.exit_code) << c.what << " " << jobs << "\n" << r.err;
        }
    }
}

TEST_F(SimExitStatus, FolderFilesInNoMazeFormArePassedOverWithANote) {
    const test::ProgramResult r = sim({"--mouse", replay("two_moves.txt"), "--json", "mazes"}, dir);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(lines_of(r.out).size(), 1u) << r.out;
    EXPECT_EQ(field(r.out, "maze"), "OPEN.MAZ");
    EXPECT_EQ(r.err.rfind("quorvan-sim: mazes/README.md: skipped, no maze in any form\n"
                          "1 file: 1 solved, 0 not solved, 0 could not be read\n",
                          0),
              0u)
        << r.err;

    // A file that cannot be read gets a JSON line, as it gets a CSV row; a maze file that is
    // cut short is a maze that cannot be read, not a file to pass over.
    std::ofstream(dir + "/mazes/CUT.MAZ", std::ios::binary) << std::string(100, '\0');
    const test::ProgramResult cut =
        sim({"--mouse", replay("two_moves.txt"), "--json", "mazes"}, dir);
    EXPECT_EQ(cut.exit_code, 1);
    const std::vector<std::string> lines = lines_of(cut.out);
    ASSERT_EQ(lines.size(), 2u) << cut.out;
    EXPECT_EQ(lines[0], "{\"maze\": \"CUT.MAZ\", \"mouse\": " + std::string("\"") +
                            replay("two_moves.txt") +
                            "\", \"end\": \"unreadable\", \"why\": \"not a maze: 100 bytes; a "
                            "binary maze file has 256\"}");
}

// The summary of CSV rows ends as the batch that wrote them did.
TEST_F(SimExitStatus, TheSummaryOfRowsEndsAsTheirBatch) {
    const struct {
        std::string mouse;
        std::vector<std::string> options;
        int exit_code;
    } cases[] = {
        {replay("two_moves.txt"), {}, 0},
        {bad_mouse("think"), {}, 0},
        {bad_mouse("think"), {"--require", "goal"}, 1},
        {bad_mouse("abort"), {}, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--mouse", c.mouse, "--csv"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("OPEN.MAZ");
        const test::ProgramResult batch = sim(args, dir);
        EXPECT_EQ(batch.exit_code, c.exit_code) << c.mouse;
        std::ofstream(dir + "/rows.csv", std::ios::binary) << batch.out;
        std::vector<std::string> summary = {"--summary"};
        summary.insert(summary.end(), c.options.begin(), c.options.end());
        summary.push_back("rows.csv");
        EXPECT_EQ(sim(summary, dir).exit_code, c.exit_code) << c.mouse;
    }
}

// In the window the run's end counts as in a batch, but a run the watcher ends with Esc is
// no failure of the mouse's.
TEST_F(SimExitStatus, TheWindowEndsAsItsRun) {
    const struct {
        std::string mouse;
        const char* keys;
        int exit_code;
    } cases[] = {
        {replay("two_moves.txt"), "wait:2000 Enter", 0},
        {bad_mouse("quit"), "wait:500 Enter", 1},
        {bad_mouse("spin"), "wait:300 Esc", 0},
    };
    for (const auto& c : cases) {
        const test::ProgramResult r = test::run_program(
            test::run_dir() + "/quorvan-sim", {"--mouse", c.mouse, "--show", "OPEN.MAZ"},
            {std::string("QUORVAN_KEYS=") + c.keys}, dir);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.mouse << "\n" << r.err;
    }
}
