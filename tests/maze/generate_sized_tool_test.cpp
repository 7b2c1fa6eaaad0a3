// quorvan-maze generate --size: contest-style mazes of any size written as text, one file a
// seed, each the maze of its seed and each sound as check sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "maze/contest_generator.h"
#include "maze/maze_formats.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs the built quorvan-maze program as a user would and judges it by exit code, error text and
// the files it leaves. Each test works in a fresh temporary folder, and the relative name "out"
// lands there because the folder is handed to every run. One test generates mazes, compares them
// with the generator called directly and feeds them back to check; the other expects refusals that
// leave no output.
test::ProgramResult maze_tool(const std::vector<std::string>& args, const std::string& dir) {
    return test::run_program(test::run_dir() + "/quorvan-maze", args, {}, dir);
}

} // namespace

TEST(GenerateSizedTool, EachSeedItsOwnSoundMaze) {
    const std::string dir = test::temp_dir();
    auto result = maze_tool(
        {"generate", "--size", "21x13", "--seed", "99999998", "--count", "3", "out"}, dir);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // Names are listed in text order, so the nine-digit seed 100000000 comes before the
    // eight-digit ones. Starting at 99999998 makes a count of 3 cross that change of length.
    EXPECT_EQ(test::entry_names(dir + "/out"),
              (std::vector<std::string>{"21x13-100000000.txt", "21x13-99999998.txt",
                                        "21x13-99999999.txt"}));
    for (const std::uint64_t seed : {99999998u, 99999999u, 100000000u}) {
        const std::string name = "21x13-" + std::to_string(seed) + ".txt";
        EXPECT_EQ(test::read_file(dir + "/out/" + name),
                  format_text_maze(generate_contest_maze(Grid{21, 13}, seed)))
            << name;
    }
    result = maze_tool(
        {"check", "out/21x13-99999998.txt", "out/21x13-99999999.txt", "out/21x13-100000000.txt"},
        dir);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    std::istringstream lines(result.out);
    // Both sides are odd, so the goal is one cell: (21 - 1) / 2 = 10 and (13 - 1) / 2 = 6.
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.find(": ok: sound 21 x 13 maze (text), goal region (10, 6) with 1 entrance"),
                  std::string::npos)
            << line;
}

TEST(GenerateSizedTool, BadSizesAndMixedKindsAreRefused) {
    const std::string dir = test::temp_dir();
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--size", "4x16"}, "--size: a size WxH wanted, each side from 5 to 64"},
        {{"--size", "65x5"}, "--size: a size WxH wanted, each side from 5 to 64"},
        {{"--size", "16"}, "--size: a size WxH wanted, each side from 5 to 64"},
        {{"--size", "16x16", "--junctions", "20"}, "give one of them"},
        {{"--size", "8x8", "--seed", "-3"}, "a seed from 0 to 18446744073709551615 wanted"},
    };
    // Each case ends with the same output name, so a refusal that came after the folder was made
    // would show up here and in the later cases.
    for (const auto& c : cases) {
        std::vector<std::string> args = {"generate"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("out");
        const auto result = maze_tool(args, dir);
        EXPECT_EQ(result.exit_code, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(dir + "/out")) << c.message;
    }
}
