// quorvan-maze generate against Generate Maze and Save in the program's menus, on clocks
// whose seeds are known: the same 256 bytes for the same seed and number of junctions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "session.h"
#include "support/test_support.h"

namespace {

using session::FINISH;
using session::START;

std::string maze_name(int junctions, long seed) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d%05ld.MAZ", junctions, seed);
    return name;
}

// A maze made in the menus: Generate Maze with the junctions, then saved as GEN.MAZ. A 5 is
// refused first: its bell tells the virtual time at which the number is entered.
struct MenuMaze {
    std::string bytes;
    std::int64_t bell_ms = -1;
};

MenuMaze menu_maze(int junctions, std::int64_t clock_s) {
    const session::Run r =
        session::run(START + " Enter 2 5 Enter Backspace \"" + std::to_string(junctions) +
                         "\" Enter x Enter \"GEN\" Enter " + FINISH,
                     {"QUORVAN_CLOCK=" + std::to_string(clock_s)});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    MenuMaze made{test::read_file(r.dir + "/MAZ/GEN.MAZ")};
    for (const std::string& line : r.tones) {
        std::istringstream in(line);
        std::string start, frequency;
        in >> start >> frequency;
        if (frequency == "bell") made.bell_ms = std::stoll(start);
    }
    return made;
}

test::ProgramResult generate(std::vector<std::string> args, const std::string& dir) {
    args.insert(args.begin(), "generate");
    return test::run_program(test::run_dir() + "/quorvan-maze", args, {}, dir);
}

TEST(MazeGenerateTool, TheProgramsOwnMazesForTheSameSeeds) {
    // The seed is the low 16 bits of the clock in seconds when the number is entered, right
    // after the bell: far enough from the next second for the keys after it.
    const MenuMaze first = menu_maze(57, 1000000);
    ASSERT_EQ(first.bytes.size(), 256u);
    ASSERT_GE(first.bell_ms, 0);
    ASSERT_LT(first.bell_ms % 1000, 900);
    const std::int64_t elapsed_s = first.bell_ms / 1000;
    const long seed_57 = (1000000 + elapsed_s) & 0xFFFF;

    // The highest seed and the lowest, on clocks whose upper bits are set.
    const MenuMaze at_top = menu_maze(10, 0x12340000 + 0xFFFF - elapsed_s);
    const MenuMaze at_zero = menu_maze(100, std::int64_t{0x7FFF0000} + 0x10000 - elapsed_s);
    EXPECT_EQ(at_top.bell_ms, first.bell_ms);
    EXPECT_EQ(at_zero.bell_ms, first.bell_ms);

    const std::string dir = test::temp_dir();
    const test::ProgramResult one =
        generate({"--junctions", "57", "--seed", std::to_string(seed_57), "single"}, dir);
    ASSERT_EQ(one.exit_code, 0) << one.err;
    EXPECT_EQ(one.err, "");
    EXPECT_TRUE(test::read_file(dir + "/single/" + maze_name(57, seed_57)) == first.bytes);

    // Every count from 10 to 100 and two seeds, 65535 and then 0, on one worker and on three.
    for (const char* jobs : {"1", "3"}) {
        const std::string folder = std::string("range") + jobs;
        const test::ProgramResult range = generate(
            {"--junctions=10-100", "--seed", "65535", "--count", "2", "-j", jobs, folder}, dir);
        ASSERT_EQ(range.exit_code, 0) << range.err;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir + "/" + folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), 182u);
        EXPECT_EQ(names.front(), maze_name(10, 0));
        EXPECT_EQ(names[1], maze_name(10, 65535));
        EXPECT_EQ(names.back(), maze_name(100, 65535));
        EXPECT_TRUE(test::read_file(dir + "/" + folder + "/" + maze_name(10, 65535)) ==
                    at_top.bytes);
        EXPECT_TRUE(test::read_file(dir + "/" + folder + "/" + maze_name(100, 0)) == at_zero.bytes);
        // Another count with the same seed is another maze.
        EXPECT_FALSE(test::read_file(dir + "/" + folder + "/" + maze_name(11, 65535)) ==
                     at_top.bytes);
    }
    for (const std::string& name : {maze_name(10, 0), maze_name(57, 1234), maze_name(100, 65535)})
        EXPECT_TRUE(test::read_file(dir + "/range1/" + name) ==
                    test::read_file(dir + "/range3/" + name))
            << name;
}

TEST(MazeGenerateTool, BadRequestsAndTheClocksSeed) {
    const std::string dir = test::temp_dir();
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--junctions", "9", "out"},
             {"--junctions", "101", "out"},
             {"--junctions", "60-50", "out"},
             {"--junctions", "10-", "out"},
             {"--seed", "65536", "out"},
             {"--seed", "-1", "out"},
             {"--count", "0", "out"},
             {"--count", "65537", "out"},
             {"--colour", "out"},
             {"out", "more"},
             {"--seed", "5"},
         }) {
        const test::ProgramResult r = generate(bad, dir);
        EXPECT_EQ(r.exit_code, 2) << bad[0] << " " << bad[1];
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/out"));

    // No seed given: the clock's, said on standard error and in the name.
    const test::ProgramResult clock = generate({"--junctions", "42", "now"}, dir);
    ASSERT_EQ(clock.exit_code, 0) << clock.err;
    ASSERT_EQ(clock.err.rfind("quorvan-maze: seed ", 0), 0u) << clock.err;
    const long seed = std::stol(clock.err.substr(19));
    EXPECT_TRUE(std::filesystem::exists(dir + "/now/" + maze_name(42, seed)));

    // A link in the way is refused, never written through.
    std::ofstream(dir + "/kept.txt") << "kept";
    std::filesystem::create_directories(dir + "/links");
    std::filesystem::create_symlink(dir + "/kept.txt", dir + "/links/" + maze_name(42, 7));
    const test::ProgramResult linked = generate({"--junctions", "42", "--seed", "7", "links"}, dir);
    EXPECT_EQ(linked.exit_code, 1);
    EXPECT_NE(linked.err.find(maze_name(42, 7) + ": cannot write the file"), std::string::npos)
        << linked.err;
    EXPECT_EQ(test::read_file(dir + "/kept.txt"), "kept");
}

} // namespace
