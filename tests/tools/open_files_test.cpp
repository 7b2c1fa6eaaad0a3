// Many workers under a low limit of open files: the limit is raised as far as it may be and
// the workers kept to what it allows, so that the batch runs to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/mazes.h"
#include "support/test_support.h"

namespace {

TEST(OpenFiles, ABatchOfManyWorkersRunsToItsEndUnderALowLimit) {
    const std::string dir = test::temp_dir();
    const int mazes = 40;
    std::vector<std::string> args = {
        "-c", "",   "sh",   test::run_dir() + "/quorvan-sim", "--mouse", "sh -c 'sleep 0.2'",
        "-j", "32", "--csv"};
    for (int i = 0; i < mazes; ++i) {
        const std::string name = "M" + std::to_string(i) + ".MAZ";
        std::ofstream(dir + "/" + name, std::ios::binary) << test::maze_fixture("spiral.txt");
        args.push_back(name);
    }
    const struct {
        const char* limits;
        bool fewer; // workers than asked for
    } cases[] = {
        {"ulimit -n 96", true},                    // soft and hard
        {"ulimit -Sn 64; ulimit -Hn 2048", false}, // the soft one can be raised
    };
    for (const auto& c : cases) {
        args[1] = std::string(c.limits) + "; exec \"$@\"";
        const test::ProgramResult r = test::run_program("sh", args, {}, dir);
        EXPECT_EQ(r.exit_code, 0) << c.limits << ": " << r.err;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), mazes + 1) << c.limits;
        EXPECT_EQ(r.err.find("Too many open files"), std::string::npos) << c.limits << r.err;
        EXPECT_EQ(r.err.find(" at a time instead of 32: each holds up to ") != std::string::npos,
                  c.fewer)
            << c.limits << ": " << r.err;
    }
}

} // namespace
